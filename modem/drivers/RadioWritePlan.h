#pragma once

#include "WritePlan.h"

#include <vector>

// What the write of one side of a radio will send, worked out before the whole
// write's first frame.
struct RadioWritePlan {
    // Its share of the modem's memory, with the progress between the writes.
    WritePlan::Steps Modem;
    // Its radio memory writes, by the step of the write that sends them.
    std::vector<WritePlan::RadioFrames> Frames;
    // Whether the trim goes in.
    bool FreqTrimWritten = true;
    // The channel step measured from the radio, Hz; 0 when not measured.
    double PhaseFreq = 0;
};
