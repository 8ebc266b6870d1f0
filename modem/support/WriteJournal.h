#pragma once

#include <QString>

#include <memory>

// Told before a write starts changing a modem's memory, so that a write that
// never saw the modem accept its check word (the process killed, the power gone,
// the check failed) can be told about later.
class WriteJournal {
public:
    // What the write covers: the whole configuration, or one location that the
    // control repairs on its own (an earlier unfinished write stays unfinished).
    enum class Scope { Whole, Repair };

    // The record of one write while it runs. Dropped without Accepted, the write
    // stays recorded as unfinished.
    class Entry {
    public:
        virtual ~Entry() = default;
        // The modem has accepted its check word after the write.
        virtual void Accepted() = 0;
    };

    virtual ~WriteJournal() = default;
    // Before the write's first location. Null: the write must not go ahead; for
    // a whole write the user has been told why.
    virtual std::unique_ptr<Entry> Begin(const QString& device, Scope scope) = 0;
};
