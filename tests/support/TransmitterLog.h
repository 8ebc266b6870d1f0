#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The transmit radio as modemsim's log tells it: each frame ("09 03 3F"), the
// time it arrived and the transmitter's state after it ("keyed 3F", "quiet 00",
// "off 00"), and the bytes lost to strict pacing.
class TransmitterLog {
public:
    explicit TransmitterLog(const QStringList& lines);
    static TransmitterLog FromFile(const QString& path);

    const QStringList& Frames() const { return frames_; }
    const QStringList& States() const { return states_; }
    int Lost() const { return lost_; }
    // From the last power setting that kept it keyed to the frame that took the
    // power away (the release's first); -1 when it never was keyed, or still is.
    double KeyedMs() const;
    // The frames from the one that took the power away to the first that switched
    // the transmitter off, both included.
    QStringList Release() const;
    // The log's lines after that off frame, its state line left out: what reached
    // the modem or the radios after the release.
    QStringList AfterRelease() const;

private:
    // The index of the frame that took the power away; -1 when none.
    int releaseStart() const;

    QStringList lines_;
    QStringList frames_;
    QStringList states_;
    QList<double> times_;
    QList<int> lineOf_;  // the log line of each frame's state
    int lost_ = 0;
};
