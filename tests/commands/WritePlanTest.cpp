/*
 * Tests a WritePlan that records modem byte writes and radio register frames instead of sending
 * them. Reads of planned locations are answered from the plan, and other locations are read from
 * the simulated modem. A WritePlanning scope routes the writers and the command readers through
 * the plan. Take and TakeRadio hand the recorded steps over, and the writer's Send later replays
 * the modem steps in order, reporting the progress marks set between them. The radio tests check
 * that each radio is selected once per plan, and that a link that fails to open raises Unreached.
 */
#include "ModemFixture.h"
#include "WritePlan.h"
#include "WritePlanning.h"

#include <gtest/gtest.h>

namespace {

class WritePlanTest : public ModemFixture {
protected:
    // Unplanned bytes are read from the modem with RN commands, which need command mode.
    void SetUp() override { EnterCommandMode(); }

    WritePlan plan{links};
};

TEST_F(WritePlanTest, PlannedBytesReadAsPlannedAndTheRestFromTheModem)
{
    SetByte(0xF8, 0x00);
    SetByte(0xF9, 0x10);
    // "11" is a single byte, so only 0xF8 is planned and 0xF9 still comes from the modem.
    plan.Write(0xF8, "11");
    const size_t sent = Commands().size();
    EXPECT_EQ(plan.Read(0xF8, 1, port), 0x11);
    EXPECT_TRUE(CommandsSince(sent).empty()) << "a planned location needs no read";
    // The word mixes both sources: 0x11 from the plan as the high byte and 0x10 from the modem's
    // 0xF9 as the low byte, giving 0x1110, with one read command sent for the span.
    EXPECT_EQ(plan.Read(0xF8, 2, port), 0x1110);
    EXPECT_EQ(CommandsSince(sent), std::vector<std::string>{"RN1F802"});
    EXPECT_EQ(Byte(0xF8), 0x00) << "nothing is sent while planning";
}

TEST_F(WritePlanTest, AWordIsPlannedByteByByte)
{
    // The hex text is split high byte first: 0x0B goes to 0x98 and 0xB8 to 0x99, so a one-byte
    // read at 0x99 gives 0xB8.
    plan.Write(0x98, "0BB8");
    EXPECT_EQ(plan.Read(0x98, 2, port), 0x0BB8);
    EXPECT_EQ(plan.Read(0x99, 1, port), 0xB8);
}

TEST_F(WritePlanTest, TheWritersPlanAndSendInTheirOrderWithTheBarBetween)
{
    SetByte(0xFB, 0x00);
    {
        // Inside this scope the writer's calls land in the plan; the scope ends before Take so the
        // steps are complete.
        WritePlanning planning(links, plan);
        writer.WriteNoOfSlot(6, port);
        // SetProgress sets an absolute mark and AddProgress adds to it (40 + 5 = 45); Send reports
        // each mark before the write that follows it.
        plan.SetProgress(40);
        writer.WriteOptionFBb(2, port);
        plan.AddProgress(5);
        // Reading 0xFB here gives the planned 0x20, not the modem's 0x00, so the result with the
        // top bit set is 0xA0.
        writer.WriteOptionFBc(true, port);  // reads the byte the line before planned
    }
    const WritePlan::Steps steps = plan.Take();
    EXPECT_TRUE(plan.Take().empty()) << "the steps are handed over once";
    // 0xF6 still holds the fixture's 4, not the planned 6.
    EXPECT_EQ(Byte(0xF6), 4) << "nothing sent yet";
    const size_t sent = Commands().size();
    // Starts the progress log at 0 so Values shows only what Send reports after it.
    progress.SetValue(0);

    writer.Send(steps, port);

    EXPECT_EQ(CommandsSince(sent), (std::vector<std::string>{"WN1F606", "WN1FB20", "WN1FBA0"}));
    EXPECT_EQ(progress.Values(), (QList<int>{0, 40, 45}));
    EXPECT_EQ(Byte(0xFB), 0xA0);
}

TEST_F(WritePlanTest, AValueThatDoesNotFitRaisesWhilePlanning)
{
    WritePlanning planning(links, plan);
    // The first value fits and is planned. 256 needs more than the one byte, so it raises before
    // anything is recorded, leaving one step.
    writer.WriteTimePerSlot(10, port);
    EXPECT_EQ(RaisedNumber([&] { writer.WriteNoOfSlot(256, port); }), RuntimeError::Overflow);
    EXPECT_EQ(plan.Take().size(), 1u);
}

}  // namespace

namespace {

using Radio = SimModem::Radio;

class RadioPlanTest : public ModemFixture {
protected:
    void SetUp() override
    {
        EnterCommandMode();
        modem.Profile().TxRadio.Family = "lumbrel";
        modem.Profile().RxRadio.Family = "lumbrel";
    }

    // The plan runs this route when the radio is first reached; it sends the select command for
    // one side.
    WritePlan::Route select(Radio side)
    {
        return [this, side](SerialPort& p) {
            if (side == Radio::Tx)
                comm.SelectTxRadio(p);
            else
                comm.SelectRxRadio(p);
        };
    }
    // Only ST and SR are kept, so the count shows how many times each radio was selected.
    std::vector<std::string> Selects() const
    {
        std::vector<std::string> selects;
        for (const std::string& c : Commands())
            if (c == "ST" || c == "SR") selects.push_back(c);
        return selects;
    }

    WritePlan plan{links};
};

TEST_F(RadioPlanTest, EachRadioIsReachedAndReadOnceAndReadsWhatThePlanWritesAsPlanned)
{
    // The shared byte 0x41 differs per radio so the frames show which radio's value was used.
    modem.SetRadioMemory(Radio::Tx, 0x41, {0xF0});
    modem.SetRadioMemory(Radio::Rx, 0x41, {0x0F});
    WritePlan::RadioFrames txFrames;
    {
        WritePlanning planning(links, plan);
        plan.UseRadio(0, select(Radio::Tx));
        radioWriter.WriteRadioValueD(0x1ABCD, port);
        // D's bit 16 became bit 0 of 0x41 (0xF0 to 0xF1); C's bit 16 now sets bit 1 on the planned
        // 0xF1, giving 0xF3.
        radioWriter.WriteRadioValueC(0x10000, port);  // the shared byte as just planned
        // Taken before switching, so these are the transmit radio's frames only.
        txFrames = plan.TakeRadio();
        plan.UseRadio(1, select(Radio::Rx));
        radioWriter.WriteRadioValueC(0, port);
        // Going back to the transmit radio does not select or read it again, and its shared byte
        // reads as planned (0xF3).
        plan.UseRadio(0, select(Radio::Tx));
        EXPECT_EQ(radioCommands.ReadByte(port, 0x41), 0xF3);
        // Puts the port back on the modem's link settings.
        plan.LeaveRadio(port);
    }
    EXPECT_EQ(Selects(), (std::vector<std::string>{"ST", "SR"}));
    using Frame = std::vector<uint8_t>;
    EXPECT_EQ(modem.RadioCommandLog(Radio::Tx), (std::vector<Frame>{{0x01, 0x41, 0x01}}));
    EXPECT_EQ(modem.RadioCommandLog(Radio::Rx), (std::vector<Frame>{{0x01, 0x41, 0x01}}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x41), 0xF0) << "nothing is sent while planning";

    auto bytes = [](const WritePlan::RadioFrame& f) { return std::make_pair(f.Address, f.Data); };
    ASSERT_EQ(txFrames.size(), 4u);
    EXPECT_EQ(bytes(txFrames[0]), std::make_pair(0x46, QByteArray("\xAB\xCD", 2)));
    EXPECT_EQ(bytes(txFrames[1]), std::make_pair(0x41, QByteArray("\xF1", 1)));
    EXPECT_EQ(bytes(txFrames[2]), std::make_pair(0x44, QByteArray("\x00\x00", 2)));
    EXPECT_EQ(bytes(txFrames[3]), std::make_pair(0x41, QByteArray("\xF3", 1)));
    // On the receive radio, C = 0 clears bit 1 of 0x0F, giving 0x0D.
    const WritePlan::RadioFrames rxFrames = plan.TakeRadio();
    ASSERT_EQ(rxFrames.size(), 2u);
    EXPECT_EQ(bytes(rxFrames[1]), std::make_pair(0x41, QByteArray("\x0D", 1)));
    EXPECT_EQ(port.Settings(), "9600,N,8,1") << "back on the modem's link";
}

TEST_F(RadioPlanTest, ARadioWhoseLinkDoesNotOpenIsUnreached)
{
    WritePlanning planning(links, plan);
    plan.UseRadio(0, select(Radio::Tx));
    // The radio's link fails to open, so the first read raises Unreached, sets an error code and
    // sends nothing to the radio.
    port.FailNextOpen();
    EXPECT_THROW(radioCommands.ReadRadioSerialNo(port), WritePlan::Unreached);
    EXPECT_NE(radio.RadioErrorCode, 0);
    EXPECT_TRUE(modem.RadioCommandLog(Radio::Tx).empty());
}

// Each register of the synthesiser takes a value up to its width; one over, or
// below 0, raises an overflow, also from the writer that reports the errors of
// its exchange itself.
TEST_F(RadioPlanTest, EachRegisterTakesAValueUpToItsWidth)
{
    using Writer = void (RadioWrite::*)(int32_t, SerialPort&);
    const struct {
        const char* name;
        Writer writer;
        int bits;
    } cases[] = {
        {"900 MHz transmit divider", &RadioWrite::WriteRadioValueA, 18},
        {"900 MHz receive divider", &RadioWrite::WriteRadioValueB, 18},
        {"450 MHz receive divider", &RadioWrite::WriteRadioValueC, 17},
        {"450 MHz transmit divider", &RadioWrite::WriteRadioValueD, 17},
        {"200 MHz transmit B counter", &RadioWrite::WriteRadioRegE, 11},
        {"200 MHz receive B counter", &RadioWrite::WriteRadioRegF, 11},
        {"200 MHz receive A counter", &RadioWrite::WriteRadioRegG, 7},
        {"200 MHz transmit A counter", &RadioWrite::WriteRadioRegH, 7},
    };
    WritePlanning planning(links, plan);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The largest value for the width, e.g. 2^18 - 1 = 262143 for 18 bits.
        const int32_t widest = (1 << c.bits) - 1;
        (radioWriter.*c.writer)(widest, port);
        EXPECT_FALSE(plan.TakeRadio().empty());
        for (const int32_t over : {widest + 1, -1}) {
            EXPECT_EQ(RaisedNumber([&] { (radioWriter.*c.writer)(over, port); }), RuntimeError::Overflow) << over;
            EXPECT_TRUE(plan.TakeRadio().empty()) << over;
        }
    }
    // The overflow is raised to the caller, not shown in a message box.
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

}  // namespace

namespace {

// While a write is planned, the modem commands' own readers (the synthesiser's
// reference word, the calibration, the serial number) read through the plan too.
TEST_F(WritePlanTest, TheCommandsReadersGoThroughThePlanWhilePlanning)
{
    SetWord(0xE2, 0x0400);
    SetByte(0xFA, 0x01);
    SetByte(0xF3, 0x80);
    // Read before planning so the value can be compared with the one read while planning.
    const QString serial = commands.ReadModemSerialNo(port);
    WritePlanning planning(links, plan);
    writer.WriteLocation(0xE2, "0800", port);
    // The byte 0xF3 is planned as 0x90, so the calibration read returns it without going to the
    // modem.
    writer.WriteByte(0xF3, 0x90, port);
    const size_t sent = Commands().size();
    EXPECT_EQ(commands.ReadSynthWordE2(port), 0x0800);
    EXPECT_EQ(commands.ReadCalibration(0xF3, 175, port), 0x90);
    EXPECT_EQ(CommandsSince(sent), std::vector<std::string>{"RN1FA01"}) << "only the byte not planned is read";
    // While planning, the serial number still reads as it did before.
    EXPECT_EQ(commands.ReadModemSerialNo(port), serial);
    EXPECT_EQ(Byte(0xE2) << 8 | Byte(0xE3), 0x0400) << "nothing is sent while planning";
}

}  // namespace
