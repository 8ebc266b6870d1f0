/*
 * Loads the named profile into an in-process modem, then drives it through the control: Read fills
 * setting, which StartPowerTest then needs, so Read comes first.
 */
#include "ReplyCount.h"

#include "SimProfile.h"

ReplyCount::ReplyCount(const std::string& profile)
{
    context.DatabasePath = MODEM_DATABASE_PATH;
    modem.Profile() = SimProfile::Load(std::string(SIM_PROFILES_DIR) + "/" + profile + ".profile");
    // Both counters start at Uncounted, so ModemBytes and RadioBytes read the bytes sent as the
    // drop from it.
    modem.Profile().Faults.SilenceAfter = Uncounted;
    modem.Profile().Faults.RadioSilenceAfter = Uncounted;
    modem.PowerCycle(clock.NowMs());
}

void ReplyCount::Read()
{
    int16_t type = 0, tx = 0, rx = 0;
    control.CreatModem(type, tx, rx);
    control.ReadModemSetting(setting);
    bool display = false;
    control.QuerySetting(setting, display);
}

bool ReplyCount::StartPowerTest()
{
    double freq = setting.TXRadio.TXFreq;
    bool select = true;
    if (control.WriteTXFreq(freq, select) == 0) return false;
    bool on = true;
    control.TestPowerMode(on);
    return true;
}
