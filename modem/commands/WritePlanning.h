#pragma once

class ModemLinks;
class WritePlan;

// While alive, the writers of the modem and of the radios put their writes into
// the plan, and every read of the modem's or a radio's memory goes through it.
class WritePlanning {
public:
    WritePlanning(ModemLinks& links, WritePlan& plan);
    ~WritePlanning();
    WritePlanning(const WritePlanning&) = delete;
    WritePlanning& operator=(const WritePlanning&) = delete;

private:
    void set(WritePlan* plan);

    ModemLinks& links_;
    WritePlan* outer_;
};
