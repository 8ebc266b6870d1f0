// The record of a write as the driver keeps it: made before the first location,
// ended only by the modem's acceptance of the check word; the repair of an old
// modem's type kept the same way.
#include "KarsidFixture.h"
#include "WriteJournal.h"

#include <memory>

namespace {

// Each write the driver begins, with how many commands the modem had had then.
class RecordingJournal : public WriteJournal {
public:
    struct Write {
        Scope scope;
        size_t commandsBefore;
        bool accepted = false;
    };

    explicit RecordingJournal(const SimModem& modem) : modem_(modem) {}

    std::unique_ptr<Entry> Begin(const QString&, Scope scope) override
    {
        writes.push_back(std::make_shared<Write>(Write{scope, modem_.CommandLog().size()}));
        if (refuse) return nullptr;
        return std::make_unique<Recorded>(writes.back());
    }

    std::vector<std::shared_ptr<Write>> writes;
    bool refuse = false;

private:
    class Recorded : public Entry {
    public:
        explicit Recorded(std::shared_ptr<Write> write) : write_(std::move(write)) {}
        void Accepted() override { write_->accepted = true; }

    private:
        std::shared_ptr<Write> write_;
    };
    const SimModem& modem_;
};

class KarsidJournalTest : public KarsidFixture {
protected:
    KarsidJournalTest() { context.Journal = &journal; }

    ModemSetting Start(const char* profile)
    {
        UseProfile(profile);
        Create(6, 6);
        ModemSetting setting = ReadAll();
        setting.PTTTimeout = 20;
        prompt.Clear();
        journal.writes.clear();
        return setting;
    }

    RecordingJournal journal{modem};
};

TEST_F(KarsidJournalTest, TheRecordIsMadeBeforeTheFirstLocationAndEndedByTheAcceptedCheck)
{
    ModemSetting setting = Start("default");
    const size_t before = Logged();
    ASSERT_TRUE(driver.WriteModemSetting(port, setting)) << Dump();
    ASSERT_EQ(journal.writes.size(), 1u);
    EXPECT_EQ(journal.writes[0]->scope, WriteJournal::Scope::Whole);
    EXPECT_TRUE(WritesToSince(-1, before).size() > 0);
    EXPECT_TRUE(WritesToSince(-1, journal.writes[0]->commandsBefore).size() == WritesToSince(-1, before).size())
        << "every location written after the record was made";
    EXPECT_TRUE(journal.writes[0]->accepted);
}

// A check word that the modem does not take, or an error for an answer: the
// write stays recorded.
class KarsidCheckFailsTest : public KarsidJournalTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(KarsidCheckFailsTest, TheRecordStays)
{
    ModemSetting setting = Start("default");
    modem.Profile().SetFault(GetParam().first, GetParam().second);
    EXPECT_FALSE(driver.WriteModemSetting(port, setting));
    ASSERT_EQ(journal.writes.size(), 1u);
    EXPECT_FALSE(journal.writes[0]->accepted);
}

INSTANTIATE_TEST_SUITE_P(EachFault, KarsidCheckFailsTest,
                         ::testing::Values(std::pair("check_stuck", "1234"), std::pair("er_on", "CR")));

TEST_F(KarsidJournalTest, AWriteWithoutItsRecordDoesNotGoAhead)
{
    ModemSetting setting = Start("default");
    journal.refuse = true;
    const size_t before = Logged();
    EXPECT_FALSE(driver.WriteModemSetting(port, setting));
    EXPECT_TRUE(WritesToSince(-1, before).empty());
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << Dump();
    EXPECT_FALSE(port.PortOpen());
}

// Old firmware that did not keep its type has it stored as a repair of its own:
// recorded before the location, ended once the modem takes the check word;
// without a record the type is derived and the modem left alone.
TEST_F(KarsidJournalTest, TheTypeRepairIsRecorded)
{
    struct Case {
        const char* fault;
        bool refuse;
        bool stored;
        bool accepted;
    };
    for (const Case& c : {Case{"", false, true, true}, Case{"check_stuck", false, true, false},
                          Case{"", true, false, false}}) {
        journal.writes.clear();
        journal.refuse = c.refuse;
        UseProfile("old-firmware");
        if (*c.fault) modem.Profile().SetFault(c.fault, "1234");
        const size_t before = Logged();
        try {
            EXPECT_EQ(commands.ReadModemType(port), 6);
        } catch (const RuntimeError&) {
            EXPECT_FALSE(c.accepted) << "only a failed check raises";
        }
        ASSERT_EQ(journal.writes.size(), 1u) << c.fault;
        EXPECT_EQ(journal.writes[0]->scope, WriteJournal::Scope::Repair);
        EXPECT_EQ(WritesToSince(0x85, before).size(), c.stored ? 1u : 0u) << c.fault;
        EXPECT_EQ(WritesToSince(0x85, journal.writes[0]->commandsBefore).size(), c.stored ? 1u : 0u);
        EXPECT_EQ(journal.writes[0]->accepted, c.accepted) << c.fault;
        modem.Profile().Faults = {};
    }
}

}  // namespace
