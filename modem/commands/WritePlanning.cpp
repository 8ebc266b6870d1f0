/*
 * Installs the plan on the four readers and writers while this object is alive, then puts back the
 * plan that was set before, so plannings nest.
 */
#include "WritePlanning.h"

#include "ModemLinks.h"

WritePlanning::WritePlanning(ModemLinks& links, WritePlan& plan) : links_(links), outer_(links.Commands.Plan())
{
    set(&plan);
}

WritePlanning::~WritePlanning() { set(outer_); }

void WritePlanning::set(WritePlan* plan)
{
    links_.Commands.Plan(plan);
    links_.Writer.Plan(plan);
    links_.RadioCmds.Plan(plan);
    links_.RadioWriter.Plan(plan);
}
