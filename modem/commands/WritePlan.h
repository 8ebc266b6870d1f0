#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class ModemLinks;
class SerialPort;

// A write of the modem's configuration memory and of its radios' memories,
// worked out before any of it is sent: the location writes in their order, with
// the steps of the progress bar between them, and the radio frames. Every read
// the write needs goes through the plan, before the write's first location: a
// byte the plan already writes reads as planned, as the modem or the radio will
// hold it once the writes before it have gone.
class WritePlan {
public:
    struct Step {
        int Address = NoLocation;
        QString Data;      // hexadecimal, two digits a byte
        int Percent = 0;   // a progress step: the bar's value, or what is added to it
        bool Added = false;
    };
    using Steps = std::vector<Step>;
    static constexpr int NoLocation = -1;

    // A write of a radio's memory.
    struct RadioFrame {
        int Address = 0;
        QByteArray Data;
        // Its writer shows its own message for an error of the exchange and goes on.
        bool Trapped = false;
    };
    using RadioFrames = std::vector<RadioFrame>;

    // How the modem is made to route its radio link to a radio.
    using Route = std::function<void(SerialPort&)>;

    // A radio that could not be reached for its reads: the link's error code says why.
    struct Unreached {};

    explicit WritePlan(ModemLinks& links);

    // The location's bytes as one big-endian number, as the modem will hold them.
    int32_t Read(int address, int bytes, SerialPort& Comm);
    // The same as the modem gives them: two hexadecimal digits a byte.
    QString ReadDigits(int address, int bytes, SerialPort& Comm);
    void Write(int address, const QString& data);
    void SetProgress(int percent);
    void AddProgress(int percent);
    // The steps planned since the last call.
    Steps Take();

    // The radio that radio reads and writes go to from now on, by number (the
    // same number for the same radio), and how its link is routed when the plan
    // first reaches it. The plan starts on radio 0, reached as the link is routed.
    void UseRadio(int radio, Route route);
    // The radio's memory bytes as it will hold them. The first read of a radio
    // opens its link; Unreached when the link did not open.
    QByteArray ReadRadio(int address, int count, SerialPort& port);
    void WriteRadio(int address, const QByteArray& data, bool trapped);
    // The radio frames planned since the last call.
    RadioFrames TakeRadio();
    // Back on the modem's link, where a radio's link was opened for its reads.
    void LeaveRadio(SerialPort& port);

private:
    struct Radio {
        Route route;
        std::map<int, uint8_t> bytes;  // address: byte, read or planned
    };
    void reachRadio(SerialPort& port);

    ModemLinks& links_;
    std::map<int, int> planned_;  // address: byte
    Steps steps_;
    std::map<int, Radio> radios_;
    int radio_ = 0;
    int open_ = NoRadio;  // the radio whose link the port is on
    static constexpr int NoRadio = -1;
    RadioFrames frames_;
};
