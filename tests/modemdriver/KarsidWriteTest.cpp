/*
 * Checks the driver's write of a modem setting against the simulated modem. A good write sends
 * back what was read. Read-only and gated members are kept out, with their messages in a fixed
 * order. A failed check, a silent link or a failed radio ends the write with one failure message.
 * A value that cannot be stored refuses the whole write before any location or radio frame goes
 * out. Each test calls Start, edits the setting, then calls Write, which marks the command log and
 * transcript so that Sent, RadioWrites and the fixture's WritesToSince see only that write's
 * traffic.
 */
#include "KarsidFixture.h"

#include <algorithm>
#include <functional>

namespace {

// Expected once per write, whatever the number of sides kept out: when a radio's serial number
// differs from the unit that was read, or when an external radio's register cannot hold the trim.
const QString TrimNotWritten = QStringLiteral(
    "The Frequency Trim has not been written to this radio,\r it is only written if you have read this "
    "particular radio first.");
// Expected when the setting carries diagnostics but bit 7 of 0x80 is clear on the modem at the
// time of the write.
const QString NotOverwritten =
    QStringLiteral("\"Orvane Diagnostics Processor settings\" in \"Edit SID\" have not been overwritten.");
// Expected in the opposite case: the modem carries diagnostics but the setting's DiagsEditable is
// false.
const QString NotFromSource = QStringLiteral(
    "The \"Orvane Diagnostics Processor\" setting in \"Edit SID\" are not available from source, please configure "
    "separately.");

// before, transcribed and written are set by each call to Write, so the helpers below look only at
// the last write.
class KarsidWriteTest : public KarsidFixture {
protected:
    // Powers up the profile's modem, creates its drivers and reads it.
    ModemSetting Start(const char* profile, int16_t tx, int16_t rx)
    {
        // Clearing first keeps boxes left from an earlier iteration of a test's loop out of this
        // read.
        prompt.Clear();
        UseProfile(profile);
        Create(tx, rx);
        ModemSetting setting = ReadAll();
        // The bar is reset after the read; tests take progress.Values().size() after Start, so
        // only the write's values are compared.
        progress.SetValue(0);
        return setting;
    }
    // Writes and gives the messages; the link is closed on every path, and the
    // result says what Working says.
    QStringList Write(ModemSetting& setting)
    {
        prompt.Clear();
        // Index into the command log; Sent, CommandsSince and WritesToSince count from here, so
        // the read in Start is not counted.
        before = Logged();
        // Index into the transcript, for RadioWrites, so radio frames of the read are left out.
        transcribed = modem.Transcript().size();
        written = driver.WriteModemSetting(port, setting);
        // Working must agree with the return value on success and on every failure alike.
        EXPECT_EQ(written, driver.Working);
        EXPECT_FALSE(port.PortOpen());
        // Every box a write shows has the default title and only an OK button; only the texts then
        // differ.
        for (const auto& box : prompt.Boxes()) {
            EXPECT_EQ(box.Title, LibraryContext::DefaultTitle) << box.Text.toStdString();
            EXPECT_EQ(box.Buttons, MsgButtons::OK);
        }
        // The texts come back in the order they were shown, and tests compare whole lists, so
        // order is part of what is checked.
        return prompt.Texts();
    }
    // The configuration memory without the check word.
    std::vector<uint8_t> Config() const
    {
        // Bytes 0x80 up to 0xFC; the end is exclusive, so the check word at 0xFD–0xFE is left out
        // of every before/after comparison.
        const auto& memory = modem.Profile().Memory;
        return {memory.begin() + 0x80, memory.begin() + 0xFD};
    }
    bool Sent(const std::string& command) const
    {
        // Matches whole commands only, so Sent("CR") finds the check and not a command that merely
        // contains those letters.
        const auto since = CommandsSince(before);
        return std::find(since.begin(), since.end(), command) != since.end();
    }

    // The frames since the write began that wrote a radio's memory or finished its write.
    std::vector<std::string> RadioWrites() const
    {
        // A radio frame counts if it has a " 02 " field or ends in " 0A". Reads never match, so an
        // empty result means no radio was touched.
        std::vector<std::string> writes;
        const auto& transcript = modem.Transcript();
        for (size_t i = transcribed; i < transcript.size(); ++i) {
            const std::string& line = transcript[i];
            if (line.rfind("radio.", 0) == 0 && (line.find(" 02 ") != std::string::npos || line.ends_with(" 0A")))
                writes.push_back(line);
        }
        return writes;
    }

    // Zero until the first Write; every test calls Write before it reads these.
    size_t before = 0;
    size_t transcribed = 0;
    // Kept so that tests which do not look at driver.Working can still check the result.
    bool written = false;
};

// For the built-in default profile nothing is selected. For the full-duplex external pair the
// transmit and receive radios are each selected once to read and once to write. For the
// half-duplex profile only the transmit side is selected.
TEST_F(KarsidWriteTest, WritesBackWhatWasReadWithTheBarAtFixedSteps)
{
    using Selects = std::vector<std::string>;
    // The radios are selected for their reads before the first location, then
    // for their writes.
    const struct {
        const char* profile;
        int16_t tx, rx;
        Selects selects;
    } cases[] = {
        {"default", 6, 6, {}},
        {"moskar-fdx", 12, 12, {"ST", "SR", "ST", "SR"}},
        {"lumbrel-hdx", 35, 35, {"ST", "ST"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        ModemSetting setting = Start(c.profile, c.tx, c.rx);
        const std::vector<uint8_t> config = Config();
        // Values recorded before this point belong to the read and to the reset in Start.
        const qsizetype first = progress.Values().size();
        EXPECT_TRUE(Write(setting).isEmpty()) << Dump();
        EXPECT_TRUE(driver.Working);
        EXPECT_EQ(SelectsSince(before), c.selects);
        // Writing back what was read changes no configuration byte, yet the check command is still
        // sent.
        EXPECT_EQ(Config(), config);
        EXPECT_TRUE(Sent("CR")) << "the configuration is checked";
        // The stored check word must equal the one the simulator works out from the memory.
        EXPECT_EQ(modem.Memory(0xFD) << 8 | modem.Memory(0xFE), modem.CorrectCheckWord());

        const QList<int> values = progress.Values().mid(first);
        // The assertion keeps mid(0, 4) from comparing a shorter list.
        ASSERT_GE(values.size(), 4);
        // The first four steps are fixed at 15, 30, 40 and 50. Every later value only has to be
        // above 50, so the count of later steps may differ by profile.
        EXPECT_EQ(values.mid(0, 4), (QList<int>{15, 30, 40, 50}));
        EXPECT_TRUE(std::all_of(values.begin() + 4, values.end(), [](int v) { return v > 50; }));
    }
}

TEST_F(KarsidWriteTest, ReadOnlyMembersAreNotWritten)
{
    // Config is taken right after the read. None of the members changed below reaches memory, so
    // bytes 0x80–0xFC stay as read.
    ModemSetting setting = Start("default", 6, 6);
    const std::vector<uint8_t> config = Config();
    setting.ModemType = 7;
    setting.ModemID = 5;
    setting.Firmware = "2.2";
    setting.SerialNo = "654321";
    setting.HDX = !setting.HDX;
    setting.BaudRate9600 = !setting.BaudRate9600;
    setting.DiagEnable = !setting.DiagEnable;
    setting.RSSI = -60;  // WriteTxPwr is False after a read
    EXPECT_TRUE(Write(setting).isEmpty()) << Dump();
    EXPECT_EQ(Config(), config);
}

TEST_F(KarsidWriteTest, TheThresholdIsWrittenOnlyWithWriteTxPwr)
{
    for (const bool writeTxPwr : {false, true}) {
        SCOPED_TRACE(writeTxPwr);
        ModemSetting setting = Start("default", 6, 6);
        // The threshold byte as read, before any change.
        const int threshold = Byte(0xF2);
        setting.RSSI = -60;
        setting.WriteTxPwr = writeTxPwr;
        // A change that is written whether or not the threshold is, so the write is shown to run
        // in both cases.
        setting.NoOfSlot = 6;
        EXPECT_TRUE(Write(setting).isEmpty()) << Dump();
        EXPECT_EQ(Byte(0xF6), 6) << "the rest is written";
        // A write command to 0xF2 appears only when WriteTxPwr is set.
        EXPECT_EQ(WritesToSince(0xF2, before).empty(), !writeTxPwr);
        if (writeTxPwr) {
            EXPECT_NE(Byte(0xF2), threshold);
            // The stored threshold reads back as the same -60, so the conversion is undone by the
            // read.
            EXPECT_EQ(ReadAll().RSSI, -60);
        } else {
            EXPECT_EQ(Byte(0xF2), threshold);
        }
    }
}

TEST_F(KarsidWriteTest, DiagnosticsAreWrittenOnlyWhenBothSidesCarryThem)
{
    const struct {
        bool modemCarries;  // bit 7 of 0x80 at the time of the write
        bool editable;      // DiagsEditable of the configuration
        bool written;
        QStringList messages;
    } cases[] = {
        {true, true, true, {}},
        {false, true, false, {NotOverwritten}},
        {true, false, false, {NotFromSource}},
        {false, false, false, {}},
    };
    // Only the case where both sides carry diagnostics writes them. The side that lacks them picks
    // the message, and none is shown when both lack them.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modemCarries << c.editable);
        ModemSetting setting = Start("default", 6, 6);
        // Set after the read, so the modem's state at write time can differ from what the setting
        // was read with.
        SetByte(0x80, c.modemCarries ? 0x80 : 0x00);
        setting.DiagsEditable = c.editable;
        setting.DiagSID1 = 0x0A;
        setting.DiagSID2 = 0x0B;
        setting.DiagRepeat = !setting.DiagRepeat;
        setting.SIDCode = !setting.SIDCode;
        // Checked below as 4500 in the word at 0x98–0x99: 45 is stored times 100.
        setting.PTTTimeout = 45;
        // Values as read, to prove that nothing of the diagnostics moved when they are kept out.
        const int sids[] = {Byte(0x88), Byte(0x89)};
        const int repeat = Byte(0xFC);
        const int options = Byte(0xFB);

        EXPECT_EQ(Write(setting), c.messages);
        EXPECT_TRUE(driver.Working);
        EXPECT_EQ(Byte(0x98) << 8 | Byte(0x99), 4500) << "the rest is written";
        if (c.written) {
            EXPECT_TRUE(Sent("WN1880A0B")) << "both SIDs in one write";
            EXPECT_EQ(Byte(0x88), 0x0A);
            EXPECT_EQ(Byte(0x89), 0x0B);
            // Bit 0 of 0xFC holds DiagRepeat and bit 7 of 0xFB holds SIDCode.
            EXPECT_EQ(Byte(0xFC) & 1, setting.DiagRepeat ? 1 : 0);
            EXPECT_EQ(Byte(0xFB) & 0x80, setting.SIDCode ? 0x80 : 0);
        } else {
            EXPECT_TRUE(WritesToSince(0x88, before).empty());
            EXPECT_TRUE(WritesToSince(0x89, before).empty());
            EXPECT_TRUE(WritesToSince(0xFC, before).empty());
            EXPECT_EQ(Byte(0x88), sids[0]);
            EXPECT_EQ(Byte(0x89), sids[1]);
            EXPECT_EQ(Byte(0xFC), repeat);
            // Only bit 7 is compared, because the other bits of 0xFB may be written by other
            // members.
            EXPECT_EQ(Byte(0xFB) & 0x80, options & 0x80);
        }
    }
}

TEST_F(KarsidWriteTest, AnotherUnitsTrimIsKeptOutWithOneMessage)
{
    const struct {
        const char* profile;
        int16_t tx, rx;
        bool txOther, rxOther;
    } cases[] = {
        {"default", 6, 6, true, false},
        {"default", 6, 6, true, true},
        {"moskar-fdx", 12, 12, true, false},
        {"moskar-fdx", 12, 12, false, true},
        {"moskar-fdx", 12, 12, true, true},
    };
    // Every built-in case marks the transmit side as another unit. The external cases cover each
    // side alone and both together.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " tx " << c.txOther << " rx " << c.rxOther);
        ModemSetting setting = Start(c.profile, c.tx, c.rx);
        if (c.txOther) setting.TXRadio.SerialNo = "999999";
        if (c.rxOther) setting.RXRadio.SerialNo = "999998";
        setting.TXRadio.TXFreqTrim += 2;
        setting.RXRadio.RXFreqTrim -= 2;
        setting.TXRadio.TXDelay = 20;
        setting.NoOfSlot = 7;
        // The default profile is created with type 6, its built-in radio. The other profiles have
        // external radios with their own trim at radio address 0x4C.
        const bool external = c.tx != 6;
        const int builtInTrim = Byte(0x86);
        const int txTrim = external ? modem.RadioMemory(SimModem::Radio::Tx, 0x4C) : 0;
        const int rxTrim = external ? modem.RadioMemory(SimModem::Radio::Rx, 0x4C) : 0;

        // One message even when both sides are other units, and the rest of the write still goes
        // through.
        EXPECT_EQ(Write(setting), QStringList{TrimNotWritten});
        EXPECT_TRUE(driver.Working);
        EXPECT_EQ(Byte(0xF6), 7);
        // Cleared so the read-back below adds no boxes to the next iteration.
        prompt.Clear();
        const ModemSetting back = ReadAll();
        EXPECT_EQ(back.TXRadio.TXDelay, 20);
        if (external) {
            // A side's trim register changes exactly when its serial number matched the unit that
            // was read.
            EXPECT_EQ(modem.RadioMemory(SimModem::Radio::Tx, 0x4C) == txTrim, c.txOther);
            EXPECT_EQ(modem.RadioMemory(SimModem::Radio::Rx, 0x4C) == rxTrim, c.rxOther);
        } else {
            // The built-in trim is a single byte at 0x86. With the transmit side another unit in
            // every built-in case, it stays as read.
            EXPECT_EQ(Byte(0x86), builtInTrim);
        }
    }
}

TEST_F(KarsidWriteTest, TheTrimMessageComesBeforeTheDiagnosticsMessage)
{
    ModemSetting setting = Start("default", 6, 6);
    // With bit 7 clear the diagnostics message is due as well; the trim message must still come
    // first.
    SetByte(0x80, 0x00);
    setting.TXRadio.SerialNo = "999999";
    EXPECT_EQ(Write(setting), (QStringList{TrimNotWritten, NotOverwritten}));
}

TEST_F(KarsidWriteTest, ACheckThatNeverPassesEndsTheWriteWithItsCodeAsAFailure)
{
    const QString codeFour = QStringLiteral("Error has occured error code: 4");
    const struct {
        const char* name;
        bool otherUnit;       // the trim message comes first
        bool modemCarries;    // bit 7 of 0x80; clear: the diagnostics message comes first
        QStringList messages;
    } cases[] = {
        {"alone", false, true, {codeFour}},
        {"after the other messages", true, false, {TrimNotWritten, NotOverwritten, codeFour}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSetting setting = Start("default", 6, 6);
        SetByte(0x80, c.modemCarries ? 0x80 : 0x00);
        if (c.otherUnit) setting.TXRadio.SerialNo = "999999";
        setting.NoOfSlot = 8;
        // The simulated modem keeps refusing the check word, so no retry can pass.
        modem.Profile().Faults.CheckStuck = 0x1234;

        EXPECT_EQ(Write(setting), c.messages);
        EXPECT_FALSE(written);
        EXPECT_EQ(Byte(0xF6), 8) << "everything is written before the check";
        const auto since = CommandsSince(before);
        // The driver checks, repairs the check word once with a single write to 0xFD, and checks
        // once more before giving up.
        EXPECT_EQ(std::count(since.begin(), since.end(), "CR"), 2) << "one repair, no third check";
        // That repair is the only write to 0xFD in the whole write.
        EXPECT_EQ(WritesToSince(0xFD, before), std::vector<std::string>{"WN1FD1234"});

        // The next write to a modem that takes its check goes through.
        modem.Profile().Faults.CheckStuck = -1;
        EXPECT_EQ(Write(setting).contains(codeFour), false);
        EXPECT_TRUE(written);
        // The check word left by the failed write is replaced by a correct one.
        EXPECT_EQ(modem.Memory(0xFD) << 8 | modem.Memory(0xFE), modem.CorrectCheckWord());
    }
}

TEST_F(KarsidWriteTest, ALinkFailureMidwayIsUnrecoverableAndSkipsTheOtherMessages)
{
    ModemSetting setting = Start("default", 6, 6);
    SetByte(0x80, 0x00);
    setting.TXRadio.SerialNo = "999999";
    setting.NoOfSlot = 9;
    // The simulated modem stops answering partway through the write.
    modem.Profile().Faults.SilenceAfter = 60;
    const QStringList texts = Write(setting);
    EXPECT_FALSE(driver.Working);
    ASSERT_FALSE(texts.isEmpty());
    // The failure message is the last and only one: the trim and diagnostics messages that were
    // due are not shown.
    EXPECT_EQ(texts.back(), Unrecoverable);
    EXPECT_EQ(texts.count(Unrecoverable), 1) << Dump();
    EXPECT_FALSE(texts.contains(TrimNotWritten));
    EXPECT_FALSE(texts.contains(NotOverwritten));
    // The write never reaches the check.
    EXPECT_FALSE(Sent("CR"));
}

// A value of the configuration that the write cannot store ends the write before
// its first frame: the modem keeps all it held.
TEST_F(KarsidWriteTest, AValueTheWriteCannotStoreEndsItBeforeItsFirstFrame)
{
    const struct {
        const char* name;
        const char* profile;
        int16_t type;
        std::function<void(ModemSetting&)> edit;
    } cases[] = {
        {"a built-in trim over a byte", "default", 6, [](ModemSetting& s) { s.TXRadio.TXFreqTrim = 200; }},
        {"a lead-in over a byte", "default", 6, [](ModemSetting& s) { s.TXRadio.TXDelay = 250; }},
        {"a time-out over its word", "default", 6, [](ModemSetting& s) { s.PTTTimeout = 700; }},
        {"a port B code over a byte", "default", 6, [](ModemSetting& s) { s.PortB.SID2 = 256; }},
        {"a divider over 32 bits", "moskar-fdx", 12, [](ModemSetting& s) { s.RXRadio.RXFreq = 1e9; }},
        {"a power with no setting", "moskar-fdx", 12,
         [](ModemSetting& s) {
             // All three WriteTxPwr flags are set, so the power really takes part in the write.
             s.WriteTxPwr = s.TXRadio.WriteTxPwr = s.RXRadio.WriteTxPwr = true;
             // A transmit power the radio has no setting for.
             s.TXRadio.txpower = -100;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSetting setting = Start(c.profile, c.type, c.type);
        c.edit(setting);
        // Taken after the edit, although these edits change only the setting and not the modem.
        const std::vector<uint8_t> held = Config();
        EXPECT_EQ(Write(setting), QStringList{Unrecoverable});
        EXPECT_FALSE(driver.Working);
        const auto commands = CommandsSince(before);
        // Any "WN" command would be a modem memory write.
        EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("WN", 0) == 0; }),
                  0)
            << "no memory write went out";
        EXPECT_TRUE(RadioWrites().empty()) << "no radio was written either";
        EXPECT_EQ(Config(), held);
    }
}

// The whole memory of both radios.
std::vector<uint8_t> RadioMemories(const SimModem& modem)
{
    // 0x80 bytes per side, transmit first, so the vector always holds 256 bytes.
    std::vector<uint8_t> bytes;
    for (const SimModem::Radio side : {SimModem::Radio::Tx, SimModem::Radio::Rx})
        for (int address = 0; address < 0x80; ++address) bytes.push_back(modem.RadioMemory(side, address));
    return bytes;
}

// A threshold that the modem's own calibration takes past a byte is found before
// anything is sent: the modem keeps its whole configuration and its check word.
TEST_F(KarsidWriteTest, AThresholdTheCalibrationTakesPastAByteRefusesTheWholeWrite)
{
    ModemSetting setting = Start("builtin-high", 6, 6);
    // The same two bytes as the "threshold on the modem's calibration" case below, which bring the
    // modem's calibration into the threshold.
    SetByte(0xF3, 0xFA);
    SetByte(0xFA, Byte(0xFA) | 0x01);
    setting.RSSI = -30;  // (-30 + 134) x 250 / 74 is 351
    setting.WriteTxPwr = setting.TXRadio.WriteTxPwr = true;
    // A change that would be written if the write went ahead, to show that nothing at all goes
    // out.
    setting.CAvoid = 6;
    const std::vector<uint8_t> held = Config();
    // The check word is compared apart from Config, which leaves it out.
    const uint16_t checkWord = uint16_t(Byte(0xFD) << 8 | Byte(0xFE));
    EXPECT_EQ(Write(setting), QStringList{Unrecoverable});
    EXPECT_FALSE(driver.Working);
    // -1 matches a write to any location.
    EXPECT_TRUE(WritesToSince(-1, before).empty()) << "no location written";
    EXPECT_FALSE(Sent("CR"));
    EXPECT_EQ(Config(), held);
    EXPECT_EQ(Byte(0xFD) << 8 | Byte(0xFE), checkWord);
}

// Each value the write works out, at its limits: just inside, the write goes
// through; just outside, the whole write is refused before its first frame and
// neither the modem nor a radio is touched.
TEST_F(KarsidWriteTest, EachValueAtItsLimitsIsWrittenOrRefusesTheWholeWrite)
{
    using Edit = std::function<void(ModemSetting&, bool outside)>;
    const char* const BuiltIn = "builtin-high";
    // Setting all three flags is what lets the threshold and the power take part in a write.
    auto withPower = [](ModemSetting& s) { s.WriteTxPwr = s.TXRadio.WriteTxPwr = s.RXRadio.WriteTxPwr = true; };
    // The 450 and 200 MHz radios' own message has no " for help".
    const QString radioOwn = QStringLiteral("Unrecoverable Error, Contact ") + Contact;
    // The channel step of a side's radio as its write takes it: the 450 MHz radio
    // measures it from its reference divider.
    auto stepOf = [&](SimModem::Radio side) {
        // The side's radio driver supplies the radio's specification.
        const RadioSpec& spec = (side == SimModem::Radio::Tx ? driver.TXRadio() : driver.RXRadio())->Spec();
        // A radio whose byte at 0x7F is not 39 uses its fixed phase frequency. 39 is the type the
        // 450 MHz cases pass.
        if (modem.RadioMemory(side, 0x7F) != 39) return spec.PhaseFreq;
        // The low 12 bits of the big-endian word at 0x42–0x43; for bytes 0x0F,0xFF the divider is
        // 4095.
        return spec.RefCrystal / ((modem.RadioMemory(side, 0x42) << 8 | modem.RadioMemory(side, 0x43)) & 0xFFF);
    };
    // A frequency of the side whose divider is the largest its register holds,
    // or one more.
    auto atWidth = [&](ModemSetting& s, SimModem::Radio side, int bits, bool out) {
        // For 18 bits the divider is 262143 just inside and 262144 just outside.
        const double divider = (1 << bits) - (out ? 0 : 1);
        // The step is in Hz and the frequency in MHz, hence the division by 1000000. The receive
        // frequency adds the receive radio's first IF, so its divider counts from there.
        if (side == SimModem::Radio::Tx)
            s.TXRadio.TXFreq = divider * stepOf(side) / 1000000;
        else
            s.RXRadio.RXFreq = driver.RXRadio()->Spec().FirstIF + divider * stepOf(side) / 1000000;
    };
    const struct {
        const char* name;
        const char* profile;
        int16_t type;
        Edit edit;
        // Cases for the 450 and 200 MHz radios replace the default with that radio driver's own
        // message.
        QString message = Unrecoverable;
    } cases[] = {
        {"port A SID 1", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PortA.SID1 = out ? 256 : 255; }},
        {"port B SID 2", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PortB.SID2 = out ? -1 : 0; }},
        {"port A end of message", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PortA.EOMChar = out ? 256 : 255; }},
        {"port B character timer", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PortB.CharTimer = out ? -1 : 0; }},
        {"port A maximum frame", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PortA.MaxFrame = out ? 256 : 255; }},
        {"slots", BuiltIn, 6, [](ModemSetting& s, bool out) { s.NoOfSlot = out ? 256 : 255; }},
        {"time per slot", BuiltIn, 6, [](ModemSetting& s, bool out) { s.TimePerSlot = out ? -1 : 0; }},
        {"PTT time-out word", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PTTTimeout = out ? 656 : 655; }},
        {"PTT time-out below 0", BuiltIn, 6, [](ModemSetting& s, bool out) { s.PTTTimeout = out ? -1 : 0; }},
        {"diagnostics SID 1", BuiltIn, 6, [](ModemSetting& s, bool out) { s.DiagSID1 = out ? 256 : 255; }},
        {"diagnostics SID 2", BuiltIn, 6, [](ModemSetting& s, bool out) { s.DiagSID2 = out ? -1 : 0; }},
        {"threshold", BuiltIn, 6,
         [&](ModemSetting& s, bool out) {
             withPower(s);
             // -26 is the highest threshold that is stored and -25 the first that is refused.
             s.RSSI = out ? -25 : -26;
         }},
        {"threshold at the floor", BuiltIn, 6,
         [&](ModemSetting& s, bool out) {
             withPower(s);
             // -134 is the lowest threshold that is stored and -135 the first that is refused.
             s.RSSI = out ? -135 : -134;
         }},
        {"threshold on the modem's calibration", BuiltIn, 6,
         [&](ModemSetting& s, bool out) {
             SetByte(0xF3, 0xFA);
             SetByte(0xFA, Byte(0xFA) | 0x01);
             withPower(s);
             // By the formula in the calibration test above, -59 gives 75 × 250 / 74 = 253, while
             // -58 gives 76 × 250 / 74 = 256, past a byte.
             s.RSSI = out ? -58 : -59;
         }},
        {"lead-in at 9600 baud", BuiltIn, 6, [](ModemSetting& s, bool out) { s.TXRadio.TXDelay = out ? 213 : 212; }},
        {"lead-in at 9600 baud in characters of nine bits", BuiltIn, 6,
         [](ModemSetting& s, bool out) {
             s.CAvoid = 6;  // stores 0x10 at 0xF8 before the lead-in is written
             // Counted in nine-bit characters, the limit rises from 212 to 239.
             s.TXRadio.TXDelay = out ? 240 : 239;
         }},
        {"lead-in at 4800 baud", BuiltIn, 6,
         [&](ModemSetting& s, bool out) {
             // Clearing 0xF9 gives the 4800 baud case, where the lead-in may be about twice as
             // long: 425 against 212.
             SetByte(0xF9, 0x00);
             s.TXRadio.TXDelay = out ? 426 : 425;
         }},
        {"lead-in of an external radio", "moskar-fdx", 12,
         [](ModemSetting& s, bool out) { s.TXRadio.TXDelay = out ? 213 : 212; }},
        {"synthesiser main count", BuiltIn, 6,
         [](ModemSetting& s, bool out) { s.TXRadio.TXFreq = (out ? 6553.7 : 6553.5) + 121; }},
        {"synthesiser below 0", BuiltIn, 6, [](ModemSetting& s, bool out) { s.TXRadio.TXFreq = out ? 120.9 : 121; }},
        {"synthesiser reference word", BuiltIn, 6, [&](ModemSetting&, bool out) { SetWord(0xE2, out ? 0 : 1); }},
        {"built-in trim above", BuiltIn, 6, [](ModemSetting& s, bool out) { s.TXRadio.TXFreqTrim = out ? 128 : 127; }},
        {"built-in trim below", BuiltIn, 6,
         [](ModemSetting& s, bool out) { s.TXRadio.TXFreqTrim = out ? -129 : -128; }},
        {"power register of the 900 MHz radio", "moskar-fdx", 12,
         [&](ModemSetting& s, bool out) {
             withPower(s);
             // 0 is the lowest register value; -1 is refused with the default message.
             s.TXRadio.txpower = out ? -1 : 0;
         }},
        {"power register of the 450 MHz radio", "lumbrel-fdx", 39,
         [&](ModemSetting& s, bool out) {
             withPower(s);
             // The same limit on the 450 MHz radio ends with that radio driver's own message.
             s.TXRadio.txpower = out ? -1 : 0;
         },
         radioOwn},
        // Each divider register at its width: 18 bits for the 900 MHz radio, 17
        // for the 450 MHz radio, and for the 200 MHz radio an 11-bit B counter
        // over a 6-bit A.
        {"transmit divider of the 900 MHz radio", "moskar-fdx", 12,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Tx, 18, out); }},
        {"receive divider of the 900 MHz radio", "moskar-fdx", 12,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Rx, 18, out); }},
        {"transmit divider of the 450 MHz radio", "lumbrel-fdx", 39,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Tx, 17, out); }, radioOwn},
        {"receive divider of the 450 MHz radio", "lumbrel-fdx", 39,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Rx, 17, out); }, radioOwn},
        {"transmit counters of the 200 MHz radio", "rudvik-fdx", 62,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Tx, 17, out); }, radioOwn},
        {"receive counters of the 200 MHz radio", "rudvik-fdx", 62,
         [&](ModemSetting& s, bool out) { atWidth(s, SimModem::Radio::Rx, 17, out); }, radioOwn},
    };
    for (const auto& c : cases) {
        for (const bool outside : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (outside ? ", just outside" : ", just inside"));
            // A fresh Start for each half, so that neither the just-inside write nor an edit to
            // modem memory carries over.
            ModemSetting setting = Start(c.profile, c.type, c.type);
            c.edit(setting, outside);
            // Taken after the edit, because some edits, such as SetWord(0xE2), change the modem
            // itself.
            const std::vector<uint8_t> held = Config();
            const std::vector<uint8_t> radios = RadioMemories(modem);
            const QStringList texts = Write(setting);
            if (!outside) {
                EXPECT_TRUE(texts.isEmpty()) << Dump();
                EXPECT_TRUE(driver.Working);
                // Just inside, the write runs to its end and is checked.
                EXPECT_TRUE(Sent("CR"));
                EXPECT_EQ(modem.Memory(0xFD) << 8 | modem.Memory(0xFE), modem.CorrectCheckWord());
                continue;
            }
            // Just outside, exactly one message, with no others before it.
            EXPECT_EQ(texts, QStringList{c.message});
            EXPECT_FALSE(driver.Working);
            EXPECT_TRUE(WritesToSince(-1, before).empty()) << "no location written";
            EXPECT_TRUE(RadioWrites().empty()) << "no radio written";
            EXPECT_FALSE(Sent("CR"));
            EXPECT_EQ(Config(), held);
            EXPECT_EQ(RadioMemories(modem), radios);
        }
    }
}

// A radio's share that cannot be worked out from what the radio or the modem
// holds refuses the whole write before its first location: the modem and both
// radios keep what they held, and the radio driver's own message is the only one.
TEST_F(KarsidWriteTest, ARadiosShareThatCannotBeWorkedOutRefusesTheWholeWriteWithItsMessage)
{
    using Radio = SimModem::Radio;
    // Without " for help", unlike the fixture's Unrecoverable.
    const QString radioOwn = QStringLiteral("Unrecoverable Error, Contact ") + Contact;
    const struct {
        const char* name;
        const char* profile;
        int16_t type;
        std::function<void(ModemSetting&)> edit;
        QStringList messages;
    } cases[] = {
        {"a 450 MHz transmit radio whose reference divider reads 0", "lumbrel-fdx", 39,
         [&](ModemSetting&) { modem.SetRadioMemory(Radio::Tx, 0x42, {0xF0, 0x00}); }, {radioOwn}},
        {"a 450 MHz receive radio whose reference divider reads 0", "lumbrel-fdx", 39,
         [&](ModemSetting&) { modem.SetRadioMemory(Radio::Rx, 0x42, {0x00, 0x00}); }, {radioOwn}},
        // 470 MHz in steps of 3125.76 Hz is 150363, over the register's 17 bits.
        {"a 450 MHz radio's divider of 0xFFF with 470 MHz", "lumbrel-fdx", 39,
         [&](ModemSetting& s) {
             // At 0x0FFF the step is smallest, so 470 MHz needs the largest divider. 150363 is
             // over the 131071 that 17 bits hold.
             modem.SetRadioMemory(Radio::Tx, 0x42, {0x0F, 0xFF});
             s.TXRadio.TXFreq = 470;
         },
         {radioOwn}},
        // The modem answers ER to the read of 0xF8-0xF9 that the lead-in needs.
        {"the lead-in's bytes of a 450 MHz radio that cannot be read", "lumbrel-fdx", 39,
         [&](ModemSetting&) { modem.Profile().Faults.ErOn = "RN1F802"; }, {radioOwn}},
        {"the lead-in's bytes of a 200 MHz radio that cannot be read", "rudvik-fdx", 62,
         [&](ModemSetting&) { modem.Profile().Faults.ErOn = "RN1F802"; }, {radioOwn}},
        {"the lead-in's bytes of a 900 MHz radio that cannot be read", "moskar-fdx", 12,
         [&](ModemSetting&) { modem.Profile().Faults.ErOn = "RN1F802"; }, {Unrecoverable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSetting setting = Start(c.profile, c.type, c.type);
        // Values the write would change, on the modem and on both radios.
        setting.PortA.SID1 = (setting.PortA.SID1 + 1) % 256;
        // Taking the remainder by 17 keeps the slot count between 0 and 16.
        setting.NoOfSlot = (setting.NoOfSlot + 1) % 17;
        // Changes both radios would take, so an untouched radio memory shows that the refusal came
        // first.
        setting.TXRadio.TXDelay += 10;
        // The edit runs after these changes, so the cases that change modem or radio memory are
        // reflected in the snapshots below.
        c.edit(setting);
        const std::vector<uint8_t> held = Config();
        const std::vector<uint8_t> radios = RadioMemories(modem);
        const uint16_t checkWord = uint16_t(Byte(0xFD) << 8 | Byte(0xFE));

        // Only the 900 MHz radio's unreadable lead-in ends with the default message; the other
        // cases end with the radio driver's own.
        EXPECT_EQ(Write(setting), c.messages) << Dump();
        // Cleared at once, so the ER answer affects only this write.
        modem.Profile().Faults.ErOn.clear();
        EXPECT_FALSE(written);
        EXPECT_TRUE(WritesToSince(-1, before).empty()) << "no location written";
        EXPECT_TRUE(RadioWrites().empty()) << "no radio written";
        EXPECT_FALSE(Sent("CR"));
        EXPECT_EQ(Config(), held);
        // The check word is compared apart from Config, which leaves it out.
        EXPECT_EQ(Byte(0xFD) << 8 | Byte(0xFE), checkWord);
        EXPECT_EQ(RadioMemories(modem), radios);
    }
}

// An external radio's trim that its register cannot hold with this radio's base
// is kept out, as another radio's trim is: the write goes to its end.
TEST_F(KarsidWriteTest, ATrimTheRadioCannotHoldIsKeptOutAndTheWriteEnds)
{
    ModemSetting setting = Start("moskar-fdx", 12, 12);
    const int trim = modem.RadioMemory(SimModem::Radio::Tx, 0x4C);
    // Too large for this radio's trim register with its base.
    setting.TXRadio.TXFreqTrim = 400;
    setting.NoOfSlot = 7;
    // The trim is kept out with the same message as another unit's trim, and the rest of the write
    // still goes through.
    EXPECT_EQ(Write(setting), QStringList{TrimNotWritten});
    EXPECT_TRUE(driver.Working);
    EXPECT_TRUE(Sent("CR"));
    EXPECT_EQ(Byte(0xF6), 7);
    // The radio's trim register stays as read.
    EXPECT_EQ(modem.RadioMemory(SimModem::Radio::Tx, 0x4C), trim);
}

TEST_F(KarsidWriteTest, AFailedRadioEndsTheWriteBeforeTheCheck)
{
    const struct {
        const char* name;
        SimModem::Radio missing;
    } cases[] = {{"transmit radio", SimModem::Radio::Tx}, {"receive radio", SimModem::Radio::Rx}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSetting setting = Start("moskar-fdx", 12, 12);
        // The trim message would be due, yet the radio failure shows only its own message.
        setting.TXRadio.SerialNo = "999999";
        (c.missing == SimModem::Radio::Tx ? modem.Profile().TxRadio : modem.Profile().RxRadio).Family = "none";
        const QStringList texts = Write(setting);
        EXPECT_FALSE(driver.Working);
        // The radio driver's own message; no further message follows.
        EXPECT_EQ(texts, QStringList{Unrecoverable});
        EXPECT_FALSE(Sent("CR"));
        // The last select names the missing side: the write stops at the radio that fails.
        EXPECT_EQ(SelectsSince(before).back(), c.missing == SimModem::Radio::Tx ? "ST" : "SR");
    }
}

}  // namespace
