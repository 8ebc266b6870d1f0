/*
 * Parses modemsim log lines into lists of frames, states and arrival times, which the queries
 * index together. releaseStart finds the first state that is no longer keyed after a keyed one,
 * and KeyedMs, Release and AfterRelease all measure from that index.
 */
#include "TransmitterLog.h"

#include <QFile>

TransmitterLog::TransmitterLog(const QStringList& lines) : lines_(lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QStringList words = line.split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("radio.tx "))) {
            // mid(9) drops the "radio.tx " prefix, leaving the frame bytes.
            frames_ << line.mid(9);
        } else if (line.startsWith(QLatin1String("radio.lost "))) {
            ++lost_;
        } else if (words.size() == 5 && words[0] == QLatin1String("radio.at") && words[2] == QLatin1String("tx")) {
            times_ << words[1].toDouble();
            states_ << words[3] + QLatin1Char(' ') + words[4];
            lineOf_ << i;
        }
    }
}

TransmitterLog TransmitterLog::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return TransmitterLog({});
    // A file that cannot be opened yields an empty log, so every query gives -1 or an empty list.
    return TransmitterLog(QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

int TransmitterLog::releaseStart() const
{
    bool keyed = false;
    for (int i = 0; i < states_.size(); ++i) {
        if (states_[i].startsWith(QLatin1String("keyed"))) keyed = true;
        else if (keyed) return i;
    }
    return -1;
}

double TransmitterLog::KeyedMs() const
{
    const int end = releaseStart();
    if (end < 0) return -1;
    int last = end - 1;
    // The last frame that set a power while keyed.
    while (last > 0 && !frames_[last].startsWith(QLatin1String("09 ")) && states_[last - 1].startsWith("keyed")) --last;
    return times_[end] - times_[last];
}

QStringList TransmitterLog::Release() const
{
    QStringList release;
    for (int i = releaseStart(); i >= 0 && i < frames_.size(); ++i) {
        release << frames_[i];
        if (states_[i].startsWith(QLatin1String("off"))) break;
    }
    return release;
}

QStringList TransmitterLog::AfterRelease() const
{
    const int start = releaseStart();
    for (int i = start; i >= 0 && i < states_.size(); ++i)
        if (states_[i].startsWith(QLatin1String("off"))) return lines_.mid(lineOf_[i] + 1);
    return {};
}
