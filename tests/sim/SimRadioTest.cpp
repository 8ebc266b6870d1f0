/*
 * Drives an in-process SimModem over its radio link, one byte or one frame at a time through
 * RadioExchange. It checks the echo, the byte stuffing, each command's reply and the effect on the
 * radio state that SimModem exposes. Frames start with ESC and end with CR, and a checksum is the
 * XOR of the unstuffed bytes taken before stuffing, so 01 78 03 carries 7A. Every fixture modem is
 * built from twoRadios, whose version, status and memory bytes are the values the expected replies
 * read back. Noise, strict pacing and the transmitter state are driven by changing the profile or
 * calling the modem directly.
 */
#include "SimModem.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

using namespace simtest;
using namespace std::string_literals;

namespace {

using Radio = SimModem::Radio;

// A full-duplex modem with a Moskar transmit radio and a Lumbrel receive radio.
SimProfile twoRadios()
{
    SimProfile p = SimProfile::Default();
    // After the modem's memory changes, FixCheckWord must run so that the check word matches it
    // again.
    p.Memory[0xFA] = 0x02;
    p.FixCheckWord();
    p.TxRadio.Family = "moskar";
    // 0x23 is what the version command answers, as 00 23.
    p.TxRadio.Version = 0x23;
    // 0x20 is the second byte of every synthesiser load reply.
    p.TxRadio.LoadStatus = 0x20;
    // 0x78 to 0x7A hold 31 20 01, which the read in TheLinksOwnExamplesOnTheWire returns.
    p.TxRadio.Memory[0x78] = 0x31;
    p.TxRadio.Memory[0x79] = 0x20;
    p.TxRadio.Memory[0x7A] = 0x01;
    // 0x7F holds 12, which is checked again after the malformed commands.
    p.TxRadio.Memory[0x7F] = 12;
    p.RxRadio.Family = "lumbrel";
    p.RxRadio.Version = 0x14;
    p.RxRadio.LoadStatus = 0x01;
    p.RxRadio.Memory[0x7F] = 39;
    return p;
}

class SimRadioTest : public ::testing::Test {
protected:
    void Enter()
    {
        // Here a single CR follows the code.
        ASSERT_EQ(Exchange(modem, AccessCode + "\r"), "OK\r");
    }
    // Sends one frame at the radio link's rate; what comes back after its echo.
    std::string Command(const Bytes& command)
    {
        const std::string frame = RadioFrame(command);
        const std::string got = RadioExchange(modem, frame);
        const std::string echo = EchoOf(frame);
        EXPECT_EQ(got.substr(0, echo.size()), echo);
        // Strips the echo and returns the reply, or an empty string when nothing followed.
        return got.size() > echo.size() ? got.substr(echo.size()) : std::string();
    }

    // Each test gets a fresh modem built from twoRadios.
    SimModem modem{twoRadios()};
};

TEST_F(SimRadioTest, EveryByteIsEchoedAtOnceAndEscWithCr)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // After 0x1B the bytes 0x1C to 0xFF fall into an open frame, but none of them is CR, so
        // that frame never ends and no reply mixes with the echoes.
        const std::string expected = b == 0x1B ? "\x1B\r" : std::string(1, char(b));
        EXPECT_EQ(RadioExchange(modem, std::string(1, char(b))), expected);
    }
}

TEST_F(SimRadioTest, TheLinksOwnExamplesOnTheWire)
{
    // Version: 1B 00 00 0D; reading 3 bytes at 0x78: 1B 01 78 03 7A 0D; writing 0x0D to
    // 0x4E: 1B 02 4E 10 0E 41 0D, the data byte stuffed and its checksum taken before.
    EXPECT_EQ(RadioExchange(modem, "\x1B\x00\x00\r"s), "\x1B\r\x00\x00\r\x00\x23\x23\r"s);
    EXPECT_EQ(RadioExchange(modem, "\x1B\x01\x78\x03\x7A\r"s),
              "\x1B\r\x01\x78\x03\x7A\r\x01\x00\x31\x20\x01\x11\r"s);
    EXPECT_EQ(RadioExchange(modem, "\x1B\x02\x4E\x10\x0E\x41\r"s), "\x1B\r\x02\x4E\x10\x0E\x41\r\x02\x00\x02\r"s);
    // The stuffed pair 10 0E was stored as 0D.
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x4E), 0x0D);
}

TEST_F(SimRadioTest, StuffingBothWays)
{
    // 02 4E 41 has the checksum 0x0D, which travels as DLE 0E.
    EXPECT_EQ(RadioFrame({0x02, 0x4E, 0x41}), "\x1B\x02\x4E\x41\x10\x0E\r");
    // Goes through Command, so RadioFrame does the stuffing.
    EXPECT_EQ(Command({0x02, 0x4E, 0x41}), RadioReply({0x02, 0x00}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x4E), 0x41);

    // Stuffed command bytes arrive as the bytes they stand for.
    EXPECT_EQ(Command({0x02, 0x50, 0x0D, 0x10, 0x1B}), RadioReply({0x02, 0x00}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x50), 0x0D);
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x51), 0x10);
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x52), 0x1B);

    // Reply data and a reply checksum that need stuffing.
    EXPECT_EQ(Command({0x01, 0x50, 0x03}), "\x01\x00\x10\x0E\x10\x11\x10\x1C\x07\r"s);
    modem.Profile().TxRadio.Version = 0x1B;  // reply 00 1B, checksum 1B
    EXPECT_EQ(Command({0x00}), "\x00\x10\x1C\x10\x1C\r"s);
    // An unknown stand-in after DLE is the byte itself.
    const std::string unknownStandIn = "\x1B\x02\x60\x10\x41\x23\r";
    // The reply still follows because the checksum 02^60^41 = 23 was taken over the byte itself.
    EXPECT_EQ(RadioExchange(modem, unknownStandIn), EchoOf(unknownStandIn) + RadioReply({0x02, 0x00}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x60), 0x41);
}

TEST_F(SimRadioTest, EachCommandsReply)
{
    // Preloaded memory gives the read cases known contents, including 0x7E and 0x7F for a read up
    // to the last address.
    modem.SetRadioMemory(Radio::Tx, 0x40, {0x04, 0x00, 0x29, 0x80});
    modem.SetRadioMemory(Radio::Tx, 0x7E, {0xAA, 12});
    const struct {
        const char* name;
        Bytes command;
        Bytes reply;
    } cases[] = {
        {"version", {0x00}, {0x00, 0x23}},
        {"read one", {0x01, 0x7F, 0x01}, {0x01, 0x00, 12}},
        {"read four", {0x01, 0x40, 0x04}, {0x01, 0x00, 0x04, 0x00, 0x29, 0x80}},
        {"read from 0", {0x01, 0x00, 0x02}, {0x01, 0x00, 0x00, 0x00}},
        {"read to the end", {0x01, 0x7E, 0x02}, {0x01, 0x00, 0xAA, 12}},
        {"write", {0x02, 0x4C, 0x0B}, {0x02, 0x00}},
        {"synthesiser load", {0x03, 0x9C, 0x8D, 0x29, 0x80, 0x14}, {0x03, 0x20}},
        {"load with no words", {0x03}, {0x03, 0x20}},
        {"set output", {0x09, 0x03, 0x3D}, {0x09, 0x00}},
        {"finish", {0x0A}, {0x0A, 0x00}},
        {"unknown 04", {0x04, 0x01}, {0x04, 0xFF}},
        {"unknown FF", {0xFF}, {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reply is compared in framed form, checksum and CR included.
        EXPECT_EQ(Command(c.command), RadioReply(c.reply));
    }
}

TEST_F(SimRadioTest, CommandsDoWhatTheyAnswer)
{
    // A write with three data bytes fills 0x45 to 0x47.
    EXPECT_EQ(Command({0x02, 0x45, 0x01, 0x29, 0x80}), RadioReply({0x02, 0x00}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x45), 0x01);
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x47), 0x80);
    EXPECT_EQ(Command({0x01, 0x45, 0x03}), RadioReply({0x01, 0x00, 0x01, 0x29, 0x80}));
    EXPECT_EQ(modem.RadioMemory(Radio::Rx, 0x45), 0x00) << "the other radio keeps its own memory";

    Command({0x03, 0x9C, 0x8D, 0x29, 0x80, 0x14});
    Command({0x03, 0x9C, 0x89, 0x17, 0xB0, 0x14});
    // Only the most recent load is kept, without its code.
    EXPECT_EQ(modem.LastSynthLoad(Radio::Tx), (Bytes{0x9C, 0x89, 0x17, 0xB0, 0x14}));
    Command({0x09, 0x03, 0x3D});
    EXPECT_EQ(modem.LastSetOutput(Radio::Tx), (Bytes{0x03, 0x3D}));
    EXPECT_EQ(modem.FinishCount(Radio::Tx), 0);
    Command({0x0A});
    Command({0x0A});
    EXPECT_EQ(modem.FinishCount(Radio::Tx), 2);
    // Every command went to the transmit radio, so the receive radio records none.
    EXPECT_TRUE(modem.LastSynthLoad(Radio::Rx).empty());
    EXPECT_EQ(modem.FinishCount(Radio::Rx), 0);
}

TEST_F(SimRadioTest, MalformedCommandsGetNoReplyAndChangeNothing)
{
    const struct {
        const char* name;
        Bytes command;
    } cases[] = {
        {"version with an argument", {0x00, 0x01}},
        {"read without a count", {0x01, 0x7F}},
        {"read of nothing", {0x01, 0x40, 0x00}},
        {"read past 0x7F", {0x01, 0x7F, 0x02}},
        {"read at 0x80", {0x01, 0x80, 0x01}},
        {"read with too much", {0x01, 0x40, 0x01, 0x01}},
        {"write without data", {0x02, 0x4C}},
        {"write without an address", {0x02}},
        {"write past 0x7F", {0x02, 0x7F, 0x01, 0x02}},
        {"write at 0x80", {0x02, 0x80, 0x01}},
        {"set output of one byte", {0x09, 0x03}},
        {"set output of three", {0x09, 0x03, 0x3D, 0x00}},
        {"finish with an argument", {0x0A, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each malformed frame gets neither a reply nor any effect.
        EXPECT_EQ(Command(c.command), "");
    }
    // 0x7F still holds its starting 12 and 0x4C is still 0.
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x7F), 12);
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x4C), 0x00);
    EXPECT_TRUE(modem.LastSetOutput(Radio::Tx).empty());
    EXPECT_EQ(modem.FinishCount(Radio::Tx), 0);
    EXPECT_EQ(modem.RadioCommandLog(Radio::Tx).size(), std::size(cases)) << "each was received";
}

TEST_F(SimRadioTest, AWrongChecksumGetsNoReplyAndIsNotCarriedOut)
{
    const Bytes write{0x02, 0x4C, 0x0B};
    std::string frame = RadioFrame(write);
    // size-2 is the byte before the CR, here the checksum 02^4C^0B = 45, which needs no stuffing;
    // the flip makes it 44.
    frame[frame.size() - 2] ^= 0x01;
    EXPECT_EQ(RadioExchange(modem, frame), EchoOf(frame));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x4C), 0x00);

    const std::string noReply[] = {
        "\x1B\r",                  // nothing between ESC and CR
        "\x1B\x00\r"s,             // a checksum without a code
        "\x1B\x00\x00\x10\r"s,     // ends in a lone DLE
        "\x1B\x00\x10\x0E\r"s,     // version with checksum 0D for 00
    };
    for (const std::string& f : noReply) {
        SCOPED_TRACE(testing::PrintToString(f));
        EXPECT_EQ(RadioExchange(modem, f), EchoOf(f));
    }
    // A good frame afterwards is carried out, so the rejected frames left no state behind.
    EXPECT_EQ(Command(write), RadioReply({0x02, 0x00}));
    EXPECT_EQ(modem.RadioMemory(Radio::Tx, 0x4C), 0x0B);
}

TEST_F(SimRadioTest, TheLogHoldsTheUnstuffedCommandsWithoutChecksum)
{
    Command({0x00});
    Command({0x02, 0x4E, 0x0D});
    std::string bad = RadioFrame({0x01, 0x7F, 0x01});
    // The frame with the wrong checksum still appears in the log below, so the log keeps each
    // command as received.
    bad[bad.size() - 2] ^= 0x40;
    // The bytes before the ESC lie outside any frame and leave no entry.
    RadioExchange(modem, "noise" + bad);
    const std::vector<Bytes> expected{{0x00}, {0x02, 0x4E, 0x0D}, {0x01, 0x7F, 0x01}};
    EXPECT_EQ(modem.RadioCommandLog(Radio::Tx), expected);
    EXPECT_TRUE(modem.RadioCommandLog(Radio::Rx).empty());
    EXPECT_TRUE(modem.CommandLog().empty()) << "no modem command";
}

TEST_F(SimRadioTest, EscRestartsAFrameAndBytesOutsideAFrameAreOnlyEchoed)
{
    // Outside a frame even CR is only echoed.
    EXPECT_EQ(RadioExchange(modem, "abc\r"), "abc\r");
    // The second ESC drops the unfinished 01 7F, so only the version command is answered.
    const std::string restarted = "\x1B\x01\x7F" + RadioFrame({0x00});
    EXPECT_EQ(RadioExchange(modem, restarted), EchoOf(restarted) + RadioReply({0x00, 0x23}));
}

TEST_F(SimRadioTest, RadioNoiseTakesThePlaceOfTheReplyUntilTheHostSendsAgain)
{
    Enter();
    ASSERT_EQ(Exchange(modem, Frame("ST"), 0), Reply("ST"));
    modem.Profile().Faults.RadioNoise = true;
    const std::string frame = RadioFrame({0x00});
    EXPECT_EQ(RadioExchange(modem, frame, 1000), EchoOf(frame)) << "the frame is echoed, and no reply follows";
    // The frame went in at 1000 ms, and the first noise byte is due one byte time of 8 ms later.
    EXPECT_EQ(modem.NextEventMs(), 1008);
    // From 1000 to 1800 ms at 8 ms a byte gives 100 noise bytes.
    modem.Advance(1800);
    const std::string noise = modem.TakeOutput();
    EXPECT_EQ(noise.size(), 100u) << "a byte every 8 ms, about 1200 baud";
    EXPECT_EQ(noise.find('\r'), std::string::npos);
    EXPECT_NE(noise.find('\x1B'), std::string::npos) << "the link's special bytes are in it";

    // The next byte from the host ends it; the radio echoes as before.
    EXPECT_EQ(RadioExchange(modem, "\x55", 1800), "\x55");
    modem.Advance(5000);
    EXPECT_FALSE(modem.HasOutput());
    // -1 means nothing is scheduled any more.
    EXPECT_EQ(modem.NextEventMs(), -1);
    EXPECT_EQ(modem.RadioCommandLog(Radio::Tx).size(), 1u) << "the radio took its command";
}

}  // namespace

namespace {

// Strictly paced, each radio byte waits for the host to take the last one's
// echo: bytes sent blind are lost, with their time; a paced frame goes through.
// The transmitter's state follows its frames: keyed at a power, quiet, off.
TEST_F(SimRadioTest, StrictPacingLosesBytesSentBeforeTheEchoWasTaken)
{
    modem.SetStrictPacing(true);
    const std::string frame = RadioFrame({0x09, 0x03, 0x3F});
    // Every byte arrives at 40 ms at the radio rate, and no output is taken between them.
    for (char c : frame) modem.Receive(uint8_t(c), RadioBaud, 40);
    EXPECT_EQ(modem.TakeOutput(), "\x1B\r") << "only the first byte was taken";
    ASSERT_EQ(modem.LostBytes().size(), frame.size() - 1);
    // Each lost byte keeps its time and value; the first is the code that followed the ESC.
    EXPECT_EQ(modem.LostBytes()[0].AtMs, 40);
    EXPECT_EQ(modem.LostBytes()[0].Byte, 0x09);
    EXPECT_TRUE(modem.RadioCommandLog(Radio::Tx).empty());

    // RadioExchange takes the echo after each single byte, so every byte is accepted.
    for (const Bytes& command : {Bytes{0x09, 0x03, 0x3F}, Bytes{0x09, 0x03, 0x00}, Bytes{0x03, 0x20, 0x6A, 0x08, 0x14}})
        for (char c : RadioFrame(command)) RadioExchange(modem, std::string(1, c));
    EXPECT_EQ(modem.LostBytes().size(), frame.size() - 1) << "nothing more lost";
    ASSERT_EQ(modem.RadioCommandLog(Radio::Tx).size(), 3u);
    // The last of the three frames is a load, and it leaves the transmitter off.
    EXPECT_STREQ(modem.TransmitterState(Radio::Tx).Word(), "off");
}

TEST_F(SimRadioTest, TheTransmitterIsKeyedByAPowerAndReleasedByPowerZeroAndOff)
{
    const struct {
        Bytes command;
        const char* state;
    } steps[] = {
        {{0x09, 0x03, 0x3F}, "keyed"},
        {{0x09, 0x03, 0x00}, "quiet"},
        {{0x03, 0x20, 0x6A, 0x08, 0x14}, "off"},
        {{0x09, 0x03, 0x20}, "off"},
        {{0x03, 0x20, 0x68, 0x08, 0x14}, "keyed"},
    };
    EXPECT_STREQ(modem.TransmitterState(Radio::Tx).Word(), "quiet") << "no power set since power-up";
    // A set output with a nonzero power leaves the transmitter off while it is off; the two loads
    // differ only in their third byte, 6A turning it off and 68 keying it.
    for (const auto& step : steps) {
        Command(step.command);
        // On failure the last byte of the command is printed as a number.
        EXPECT_STREQ(modem.TransmitterState(Radio::Tx).Word(), step.state) << int(step.command.back());
    }
}

}  // namespace
