#pragma once

#include "WriteJournal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class Prompt;
class WriteRecord;

// The record of the writes that started changing a modem and never saw the modem
// accept its check word: the program killed, crashed or without power half way,
// or the check failed. One small file a port in the user's state folder
// (XDG_STATE_HOME), away from the settings file, synced to disk before the
// write's first location and locked while the write runs, so that any number of
// instances keep their records apart and none tells of another's running write.
class UnfinishedWrites : public WriteJournal {
public:
    // The question asked when a record cannot be kept goes through the prompt.
    UnfinishedWrites(Prompt& prompt, QString title);
    ~UnfinishedWrites() override;

    std::unique_ptr<Entry> Begin(const QString& device, Scope scope) override;

    // The devices whose last write did not finish, by their canonical paths; a
    // write still running in some instance is not among them.
    static QStringList Devices();
    static QString Folder();
    // What the user is told about such a device.
    static QString Text(const QString& device);
    // The path that names the device's record: one device under any of its names.
    static QByteArray Canonical(const QString& device);

private:
    // True when the user chose to write without a record.
    bool writeWithout(const QString& cause) const;

    Prompt& prompt_;
    QString title_;
    // The records this instance holds, so that a write made again while an earlier
    // one never returned (the program ending) takes its record over.
    std::map<QByteArray, std::weak_ptr<WriteRecord>> held_;
};
