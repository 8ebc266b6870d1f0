/*
 * Runs the simulator as a separate process through ModemSimRun and talks to it over the
 * pseudo-terminal slave it prints, as a host would. A test starts a run with command-line
 * arguments, often a profile or log held in a TempFile. It opens the slave, usually enters command
 * mode with enterCommandMode, then writes frames and reads replies within time limits. The baud
 * rate set on the slave decides whether bytes go to the framed modem commands at 9600 or to the
 * radio link at 1200. Logs and dumps are read back while the run goes on or after Stop, to check
 * what the process wrote.
 */
#include "ModemSimRun.h"
#include "SimProfile.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace simtest;

namespace {

// A file in /tmp that goes with the test.
class TempFile {
public:
    // mkstemp replaces the six X characters in name and creates the file, so the path is unique.
    // The descriptor is closed straight away and the text is written through an ofstream by path
    // instead; the default text leaves the file empty.
    explicit TempFile(const std::string& text = {})
    {
        char name[] = "/tmp/modemsimXXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
        std::ofstream(path_) << text;
    }
    // The file is removed when the object goes, so the profiles, logs and dumps of each test last
    // exactly as long as its scope.
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }
    // Reads the whole file afresh on each call, so a log can be checked while the simulator is
    // still writing it.
    std::string Text() const
    {
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits for a prompt and gives the access code as the library does.
void enterCommandMode(ModemSimRun& sim)
{
    // A failed ASSERT here returns from this helper only, so the calling test carries on after it.
    ASSERT_EQ(sim.ReadUntil('?', 1000), "?");
    sim.Write(AccessCode + "\r\r");
    // The answer may begin with prompts sent before the code landed, so only its last three bytes
    // must be OK and CR, and every byte before them must be a prompt.
    const std::string answer = sim.ReadUntil('\r', 1000);
    ASSERT_GE(answer.size(), 3u) << answer;
    ASSERT_EQ(answer.substr(answer.size() - 3), "OK\r");
    ASSERT_EQ(answer.find_first_not_of('?'), answer.size() - 3) << "only prompts before the OK";
    sim.ReadFor(50);  // a prompt that crossed the code
}

TEST(ModemSimExecutable, PrintsTheSlavePathAndAnswersAFramedCommand)
{
    TempFile log;
    ModemSimRun sim({"--log", log.Path()});
    // rfind at position 0 is a prefix test: the printed path must start with /dev/pts/.
    ASSERT_EQ(sim.Path().rfind("/dev/pts/", 0), 0u) << sim.Path();
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    sim.Write(Frame("SV"));
    // The full reply written out literally, checksum and CR included; later tests build the same
    // line with Reply.
    EXPECT_EQ(sim.ReadUntil('\r', 1000), "SV:VA3.104\r");
    // Reads two bytes from address E2; the reply gives the address and then each byte.
    sim.Write(Frame("RN1E202"));
    EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("RN:E2,03,C0"));
    // Each command is logged as its frame body, one per line, and the log is read before Stop.
    EXPECT_EQ(log.Text(), "SV\nRN1E202\n") << "flushed at once, while the simulator runs";
    EXPECT_EQ(sim.Stop(), 0);
}

TEST(ModemSimExecutable, TheRateSetOnTheSlaveTellsTheModemLinkFromTheRadioLink)
{
    ModemSimRun sim;
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    // At 1200 baud the SV frame goes to the radio link, so no modem reply arrives within 300 ms.
    sim.SetBaud(1200);
    sim.Write(Frame("SV"));
    EXPECT_EQ(sim.ReadFor(300), "");
    sim.SetBaud(9600);
    sim.Write(Frame("SV"));
    EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("SV:VA3.1"));
}

TEST(ModemSimExecutable, WhatTheModemSendsWhileTheSlaveIsClosedIsDropped)
{
    // Prompts come every 40 ms, so the 400 ms with the slave closed would hold about ten if they
    // were kept.
    TempFile profile("prompt_interval_ms = 40\n");
    ModemSimRun sim({profile.Path()});
    sleepMs(400);  // before any host: about ten prompts into the void
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(sim.Open());
        // 100 ms of a live line at 40 ms a prompt gives two or three prompts; the upper bound of 4
        // leaves room for timing.
        const std::string got = sim.ReadFor(100);
        // Held prompts would arrive as a burst of ten; a live line gives two or three.
        EXPECT_GE(got.size(), 1u);
        EXPECT_LE(got.size(), 4u) << got;
        EXPECT_EQ(got.find_first_not_of('?'), std::string::npos);
        sim.Close();
        // Each round closes and waits another 400 ms, so the next open meets a fresh backlog that
        // must also be dropped.
        sleepMs(400);
    }
}

TEST(ModemSimExecutable, AReplyLeftUnreadAtCloseDoesNotReachTheNextHost)
{
    ModemSimRun sim;
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    sim.Write(Frame("SV"));
    sleepMs(100);  // the reply is in the slave's buffer, unread
    // Closing the slave must throw away the unread reply.
    sim.Close();
    sleepMs(100);
    ASSERT_TRUE(sim.Open());
    // 200 ms of silence shows that neither the old reply nor any prompt arrives after reopening.
    EXPECT_EQ(sim.ReadFor(200), "");
    sim.Write(Frame("ST"));
    EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("ST")) << "still in command mode";
}

TEST(ModemSimExecutable, SigUsr1PowerCyclesTheModem)
{
    ModemSimRun sim;
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    EXPECT_EQ(sim.ReadFor(300), "") << "no prompts in command mode";
    // SIGUSR1 restarts the modem, so it leaves command mode and prompts again.
    sim.Signal(SIGUSR1);
    EXPECT_EQ(sim.ReadUntil('?', 1000), "?");
    // A frame written while the modem prompts is not taken as a command, so only prompts may
    // follow within 250 ms.
    sim.Write(Frame("SV"));
    const std::string got = sim.ReadFor(250);
    EXPECT_EQ(got.find_first_not_of('?'), std::string::npos) << "no reply while prompting: " << got;
}

TEST(ModemSimExecutable, TheDumpLoadsAgainAsTheSameModem)
{
    TempFile dump;
    TempFile profile("firmware = 2.4\nproduct_version = 3.0;3.4\n");
    {
        // The run is stopped inside this scope, so the dump is complete before it is loaded below.
        ModemSimRun sim({profile.Path(), "--dump", dump.Path()});
        ASSERT_TRUE(sim.Open());
        enterCommandMode(sim);
        // Writes the two bytes 07 and 7F from address F6, as the read at F6 in the second run
        // shows.
        sim.Write(Frame("WN1F6077F"));
        EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("WN"));
        EXPECT_EQ(sim.Stop(), 0);
    }
    // The expected profile is the same text parsed, with only the two written bytes changed.
    SimProfile expected = SimProfile::Parse("firmware = 2.4\nproduct_version = 3.0;3.4\n");
    expected.Memory[0xF6] = 0x07;
    expected.Memory[0xF7] = 0x7F;  // the check word stays as the modem holds it
    EXPECT_EQ(SimProfile::Load(dump.Path()), expected);

    // The dump itself serves as the profile of a second run, which must answer as the first one
    // would.
    ModemSimRun again({dump.Path()});
    ASSERT_TRUE(again.Open());
    enterCommandMode(again);
    again.Write(Frame("RN1F602"));
    EXPECT_EQ(again.ReadUntil('\r', 1000), Reply("RN:F6,07,7F"));
    again.Write(Frame("PV"));
    EXPECT_EQ(again.ReadUntil('\r', 1000), Reply("PV:3.0;3.4"));
    again.Write(Frame("CR"));
    EXPECT_NE(again.ReadUntil('\r', 1000), Reply("CR=F0B8"));
}

// Sends a radio frame and returns what follows its echo, up to replyBytes of it.
std::string radioCommand(ModemSimRun& sim, const Bytes& command, size_t replyBytes)
{
    const std::string frame = RadioFrame(command);
    const std::string echo = EchoOf(frame);
    sim.Write(frame);
    // Reads exactly the echo plus replyBytes, or less if 1000 ms pass first.
    const std::string got = sim.ReadCount(echo.size() + replyBytes, 1000);
    EXPECT_EQ(got.substr(0, echo.size()), echo);
    // Returns what followed the echo, or an empty string when no more than the echo arrived.
    return got.size() > echo.size() ? got.substr(echo.size()) : std::string();
}

TEST(ModemSimExecutable, TheRadioLinkReachesTheSelectedRadioAndTheDumpKeepsItsMemory)
{
    // SIM_PROFILES_DIR is a string macro, joined to the file name by literal concatenation.
    const std::string profile = SIM_PROFILES_DIR "/moskar-fdx.profile";
    TempFile dump;
    {
        ModemSimRun sim({profile, "--dump", dump.Path()});
        ASSERT_TRUE(sim.Open());
        enterCommandMode(sim);
        sim.SetBaud(1200);
        // A radio reply carries no ESC: its bytes, an XOR checksum and a CR, so two bytes make 4
        // and the five bytes below make 7.
        EXPECT_EQ(radioCommand(sim, {0x02, 0x4C, 0x0D}, 4), RadioReply({0x02, 0x00})) << "the transmit radio first";
        sim.SetBaud(9600);
        // SR goes to the modem at 9600, between the two radio commands.
        sim.Write(Frame("SR"));
        EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("SR"));
        sim.SetBaud(1200);
        EXPECT_EQ(radioCommand(sim, {0x01, 0x78, 0x03}, 7), RadioReply({0x01, 0x00, 0x31, 0x20, 0x02}));
        sim.SetBaud(9600);
        sim.Write(Frame("SV"));
        EXPECT_EQ(sim.ReadUntil('\r', 1000), Reply("SV:VA3.1"));
        // 50 ms of silence after the last reply.
        EXPECT_EQ(sim.ReadFor(50), "") << "nothing more from either side";
        EXPECT_EQ(sim.Stop(), 0);
    }
    SimProfile expected = SimProfile::Load(profile);
    // Only the write at 0x4C, made before SR, changes the transmit radio's memory.
    expected.TxRadio.Memory[0x4C] = 0x0D;
    const SimProfile dumped = SimProfile::Load(dump.Path());
    EXPECT_EQ(dumped.TxRadio, expected.TxRadio);
    EXPECT_EQ(dumped.RxRadio, expected.RxRadio);
}

// Sends a radio frame a byte at a time, each once the last one's echo is in; what
// follows the echoes, up to its CR.
std::string pacedRadioCommand(ModemSimRun& sim, const Bytes& command)
{
    const std::string frame = RadioFrame(command);
    for (char c : frame) {
        sim.Write(std::string(1, c));
        // Waits for each byte's echo before sending the next; ESC echoes as ESC and CR, so two
        // bytes are read for it.
        sim.ReadCount(c == '\x1B' ? 2 : 1, 1000);
    }
    // The frame's own CR was echoed inside the loop, so the CR read here ends the reply.
    return sim.ReadUntil('\r', 1000);
}

// The lines of a log that start with the prefix.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits the text on newlines, and rfind at 0 keeps only the lines that begin with the prefix.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

// The log's radio.at line as "tx STATE POWER", its time checked and dropped.
std::string stateOf(const std::string& line, double& atMs)
{
    // The line is read as five words: the tag, the time in ms, the side, the state and the power;
    // stod throws if the time is not a number.
    std::istringstream in(line);
    std::string word, at, side, state, power;
    in >> word >> at >> side >> state >> power;
    atMs = std::stod(at);
    return side + ' ' + state + ' ' + power;
}

// Strictly paced, a radio takes a byte only once its echo of the last has been
// taken; the bytes sent blind are lost and logged. The log times each frame and
// says what the transmitter does: keyed at a power, quiet at power 0, then off.
TEST(ModemSimExecutable, StrictPacingLosesBlindBytesAndTheLogTimesTheTransmitter)
{
    // The loaded profile is written back as text with one more line appended, and that file
    // becomes this run's profile.
    TempFile profile(SimProfile::Load(SIM_PROFILES_DIR "/lumbrel-fdx.profile").ToText() + "prompt_window_ms = 1\n");
    TempFile log;
    ModemSimRun sim({profile.Path(), "--strict-pacing", "--log", log.Path()});
    // Opens at 1200 without entering command mode, so every byte written goes to the radio link.
    ASSERT_TRUE(sim.Open(1200));
    const Bytes keyed{0x09, 0x03, 0x3F}, quiet{0x09, 0x03, 0x00}, off{0x03, 0x20, 0x6A, 0x08, 0x14};
    EXPECT_EQ(pacedRadioCommand(sim, keyed), RadioReply({0x09, 0x00}));
    // The pause puts the next frame at least 100 ms after the keyed one, as checked below.
    sleepMs(100);
    // Sent at once: the radio echoes the ESC and loses what came before that echo.
    sim.Write(RadioFrame(quiet));
    // Only the ESC was taken, and it was echoed as ESC and CR.
    EXPECT_EQ(sim.ReadFor(200), "\x1B\r");
    EXPECT_EQ(pacedRadioCommand(sim, quiet), RadioReply({0x09, 0x00}));
    EXPECT_EQ(pacedRadioCommand(sim, off), RadioReply({0x03, 0x01}));
    // The run is stopped before the log is read, so no more lines can follow.
    sim.Stop();

    const std::string text = log.Text();
    const std::vector<std::string> frames = linesStarting(text, "radio.tx ");
    // Only the three paced frames are logged as frames; the one sent blind never completed.
    EXPECT_EQ(frames, (std::vector<std::string>{"radio.tx 09 03 3F", "radio.tx 09 03 00", "radio.tx 03 20 6A 08 14"}));
    const std::vector<std::string> states = linesStarting(text, "radio.at ");
    ASSERT_EQ(states.size(), 3u) << text;
    double keyedAt = 0, quietAt = 0, offAt = 0;
    EXPECT_EQ(stateOf(states[0], keyedAt), "tx keyed 3F");
    EXPECT_EQ(stateOf(states[1], quietAt), "tx quiet 00");
    EXPECT_EQ(stateOf(states[2], offAt), "tx off 00");
    EXPECT_GE(quietAt - keyedAt, 100.0) << "the times are the frames' own";
    EXPECT_GE(offAt, quietAt);
    const std::vector<std::string> lost = linesStarting(text, "radio.lost ");
    // Every byte of the blind frame after its ESC is lost, and each is logged on its own line.
    EXPECT_EQ(lost.size(), RadioFrame(quiet).size() - 1) << text;
    if (!lost.empty()) {
        // The last word of a lost line is the byte, and the first byte lost is the code 09 that
        // followed the ESC.
        EXPECT_EQ(lost[0].substr(lost[0].rfind(' ')), " 09");
    }
}

TEST(ModemSimExecutable, RadioFaultFlagsReachTheRadio)
{
    // A window of 1 ms: no prompts get in between the radio's bytes.
    TempFile profile(SimProfile::Load(SIM_PROFILES_DIR "/moskar-fdx.profile").ToText() + "prompt_window_ms = 1\n");
    // The first flag changes how the ESC is echoed; the second cuts the reply off after two bytes.
    ModemSimRun sim({profile.Path(), "--fault", "radio-esc-without-cr", "--fault", "radio_silence_after=2"});
    ASSERT_TRUE(sim.Open(1200));
    const std::string frame = RadioFrame({0x00});
    sim.Write(frame);
    // The ESC is echoed with LF where a CR is usual, the rest of the frame is echoed as sent, and
    // only the first two bytes of the version reply follow.
    EXPECT_EQ(sim.ReadFor(150), "\x1B\n" + frame.substr(1) + RadioReply({0x00, 0x23}).substr(0, 2));
}

TEST(ModemSimExecutable, FaultFlagsReachTheModem)
{
    ModemSimRun sim({"--fault", "bad-checksum", "--fault", "er_on=RN"});
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    sim.Write(Frame("SV"));
    // bad-checksum flips the low bit of the XOR checksum over the reply text.
    EXPECT_EQ(sim.ReadUntil('\r', 1000), "SV:VA3.1" + Hex2(Xor("SV:VA3.1") ^ 1) + "\r");
    sim.Write(Frame("RN18501"));
    // er_on=RN answers RN with ER, whose checksum is flipped as well.
    EXPECT_EQ(sim.ReadUntil('\r', 1000), "ER" + Hex2(Xor("ER") ^ 1) + "\r");
}

TEST(ModemSimExecutable, AStreamingPeerFillsTheLineWithoutEnd)
{
    ModemSimRun sim({"--fault", "stream=nul"});
    ASSERT_TRUE(sim.Open());
    // The code and the frame are written at once, without waiting for a prompt or an OK.
    sim.Write(AccessCode + "\r\r" + Frame("SV"));
    const std::string got = sim.ReadFor(300);
    // Half of what 300 ms would give at that rate leaves room for scheduling.
    EXPECT_GE(got.size(), 150u) << "about a byte a millisecond";
    EXPECT_EQ(got.find_first_not_of('\0'), std::string::npos) << "NUL bytes and nothing else";
}

TEST(ModemSimExecutable, ThrottledOutputKeepsToTheLineRate)
{
    ModemSimRun sim({"--throttle"});
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    // "RN:80", 32 times ",XX", checksum and CR: 104 bytes of 1.04 ms at 9600 baud.
    const auto start = std::chrono::steady_clock::now();
    // Reads 0x20, that is 32, bytes from address 80.
    sim.Write(Frame("RN18020"));
    const std::string reply = sim.ReadUntil('\r', 2000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(reply.size(), 104u);
    // At 1.04 ms a byte, the 104 bytes take about 108 ms, so anything under 100 ms means the
    // output was not paced; the 400 ms bound leaves slack.
    EXPECT_GE(ms.count(), 100);
    EXPECT_LT(ms.count(), 400);
}

TEST(ModemSimExecutable, IdleCostsNoCpu)
{
    ModemSimRun sim;
    // An empty path would mean the run never started.
    ASSERT_FALSE(sim.Path().empty());
    const long before = sim.CpuTicks();
    sleepMs(500);  // prompting with no host on the line
    ASSERT_TRUE(sim.Open());
    enterCommandMode(sim);
    sleepMs(500);  // command mode, host attached, nothing to do
    // CpuTicks is compared across both half-second idle periods: at most 5 clock ticks in about a
    // second.
    EXPECT_LE(sim.CpuTicks() - before, 5) << "ticks of " << sysconf(_SC_CLK_TCK) << " a second";
}

TEST(ModemSimExecutable, BadArgumentsEndWithAMessage)
{
    TempFile badProfile("firmware = 3.1\nvolume = 11\n");
    // Each case pairs arguments with text that must appear in the error output.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unexpected argument \"--bogus\""},
        {{"a.profile", "b.profile"}, "unexpected argument \"b.profile\""},
        {{"--dump"}, "--dump needs a value"},
        {{"/nonexistent.profile"}, "/nonexistent.profile: cannot be read"},
        {{badProfile.Path()}, badProfile.Path() + ": line 2: unknown key \"volume\""},
        {{"--fault", "loud"}, "--fault loud: unknown key \"loud\""},
        {{"--fault", "silence-after=x"}, "bad value \"x\" for silence_after"},
        {{"--log", "/nonexistent/dir/log"}, "/nonexistent/dir/log: cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ModemSimRun sim(c.arguments);
        // A rejected run prints no slave path and must exit with a nonzero status.
        EXPECT_EQ(sim.Path(), "");
        EXPECT_NE(sim.Wait(), 0);
        // The message only has to occur within the error output.
        EXPECT_NE(sim.Errors().find(c.message), std::string::npos) << sim.Errors();
    }
}

}  // namespace
