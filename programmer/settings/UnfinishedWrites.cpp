/*
 * Keeps a journal of writes to the modem that did not finish. Begin reduces a port to its
 * canonical path, then holds a locked WriteRecord for it in the state folder. It hands back an
 * entry whose Accepted removes the record when it should. held_ shares the records this instance
 * already holds, so a second Begin on one device reuses the lock it has. Devices lists the records
 * no instance holds. When no record can be kept, a whole write asks the user whether to go on
 * without one, while a repair is logged and refused.
 */
#include "UnfinishedWrites.h"

#include "ApplicationName.h"
#include "EndingLog.h"
#include "Prompt.h"
#include "WriteRecord.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <fcntl.h>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace {

QString stateFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative state folder does not count: the default is taken instead.
    if (!state.isEmpty() && QDir::isAbsolutePath(state)) return state;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

// A folder filled with would-be records is not read without end.
constexpr int MaxRecords = 1024;

// Owns a share of the record, so the lock stays held while the entry lives, even after held_'s
// weak pointer would have expired.
class HeldEntry : public WriteJournal::Entry {
public:
    HeldEntry(std::shared_ptr<WriteRecord> record, bool removeWhenAccepted)
        : record_(std::move(record)), removeWhenAccepted_(removeWhenAccepted)
    {
    }
    void Accepted() override
    {
        if (removeWhenAccepted_) record_->Remove();
    }

private:
    std::shared_ptr<WriteRecord> record_;
    bool removeWhenAccepted_;
};

// A write that goes ahead without a record, as the user chose.
class NoEntry : public WriteJournal::Entry {
public:
    void Accepted() override {}
};

}  // namespace

UnfinishedWrites::UnfinishedWrites(Prompt& prompt, QString title) : prompt_(prompt), title_(std::move(title)) {}

UnfinishedWrites::~UnfinishedWrites() = default;

// With no absolute XDG_STATE_HOME this comes out as the home folder, then /.local/state/, the
// application name and /unfinished-writes.
QString UnfinishedWrites::Folder() { return stateFolder() + QLatin1Char('/') + ApplicationName + QStringLiteral("/unfinished-writes"); }

QString UnfinishedWrites::Text(const QString& device)
{
    return QStringLiteral("The last write to the modem on %1 did not finish. The modem may hold part of the new "
                          "configuration: write it again before you use it.")
        .arg(device);
}

QByteArray UnfinishedWrites::Canonical(const QString& device)
{
    if (device.isEmpty()) return {};
    // A relative name is first made absolute against the current folder; realpath then resolves
    // links, so every name of one device leads to one record.
    const QByteArray name = QFile::encodeName(QDir(device).absolutePath());
    char resolved[PATH_MAX];
    // A device that is not there (unplugged) keeps the name it was given.
    return ::realpath(name.constData(), resolved) ? QByteArray(resolved) : name;
}

QStringList UnfinishedWrites::Devices()
{
    QString cause;
    const int folder = WriteRecord::OpenFolder(Folder(), false, cause);
    if (folder < 0) return {};
    // fdopendir takes ownership of the descriptor it is given and closedir closes it, so it gets a
    // duplicate; folder stays open for ReadUnheld's openat and is closed on its own.
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    // When fdopendir fails, the duplicate is closed here and the loop never runs, giving an empty
    // list.
    if (!listing && listed >= 0) ::close(listed);
    QStringList devices;
    int opened = 0;
    while (listing && opened < MaxRecords) {
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        if (!WriteRecord::IsRecordName(entry->d_name)) continue;
        ++opened;
        // Records held by a running write, or malformed ones, are skipped but still count toward
        // MaxRecords.
        if (const auto device = WriteRecord::ReadUnheld(folder, entry->d_name)) devices << QFile::decodeName(*device);
    }
    if (listing) ::closedir(listing);
    ::close(folder);
    devices.sort();
    return devices;
}

std::unique_ptr<WriteJournal::Entry> UnfinishedWrites::Begin(const QString& device, Scope scope)
{
    const QByteArray canonical = Canonical(device);
    // A port that is no device (a test's loopback) leaves nothing a later start could name.
    if (canonical.isEmpty()) return std::make_unique<NoEntry>();
    const bool whole = scope == Scope::Whole;
    // The weak pointer locks only while an earlier entry of this instance still lives; the reused
    // record then stays held by both.
    if (const std::shared_ptr<WriteRecord> record = held_[canonical].lock())
        return std::make_unique<HeldEntry>(record, whole);

    bool existed = false;
    WriteRecord::Failure failure;
    const std::shared_ptr<WriteRecord> record = WriteRecord::Hold(Folder(), canonical, existed, failure);
    if (record) {
        held_[canonical] = record;
        // A repair leaves an earlier write that did not finish as unfinished as it was.
        return std::make_unique<HeldEntry>(record, whole || !existed);
    }
    if (!whole) {
        EndingLog::Write(QStringLiteral("The modem on %1 is left unrepaired: the record of unfinished writes cannot "
                                        "be kept in %2: %3")
                             .arg(device, Folder(), failure.cause));
        return nullptr;
    }
    // Only a whole write reaches the prompt; a No, like the repair case above, returns null.
    if (writeWithout(failure.cause)) return std::make_unique<NoEntry>();
    return nullptr;
}

bool UnfinishedWrites::writeWithout(const QString& cause) const
{
    const QString text =
        QStringLiteral("The record of unfinished writes cannot be kept in %1: %2.\n\nShould this write be cut short "
                       "(the program killed, the power lost), the next start could not tell you that the modem holds "
                       "part of a configuration. Write to the modem all the same?")
            .arg(Folder(), cause);
    return prompt_.ShowCautious(text, title_, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;
}
