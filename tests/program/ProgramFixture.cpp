/*
 * Gives each program test its own settings, in which every numbered port points at a nonexistent
 * device, and a main form built by StartModule with fakes wired in through seams: clock, prompt,
 * wait window, loopback port onto the simulated modem, and an end callback. Tests change settings
 * with MapPort, AttachTerminal and SaveStartUp before calling Load, since the form is built from
 * them. The destructor removes the form and any top-level windows that remain.
 */
#include "ProgramFixture.h"

#include "SimProfile.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>


ProgramFixture::ProgramFixture()
{
    {
        QSettings settings(QStringLiteral("ZenvoProgrammer"), QStringLiteral("ZenvoProgrammer"));
        // Clearing first means values from earlier tests or from the user's own settings do not
        // leak into this one.
        settings.clear();
        for (int n = 1; n <= 16; ++n)
            settings.setValue(QStringLiteral("Ports/Port%1").arg(n), QStringLiteral("/nonexistent/ttyTest%1").arg(n));
    }
    seams.clock = &clock;
    seams.prompt = &prompt;
    seams.wait = &wait;
    seams.port = &port;
    seams.dataDir = QFileInfo(QStringLiteral(MODEM_DATABASE_PATH)).path();
    // A program end is recorded in ends instead of ending the process; tests expect ends to stay
    // empty.
    seams.end = [this](int code) { ends.append(code); };
}

ProgramFixture::~ProgramFixture()
{
    form.reset();
    // Windows that outlived the main window (a splash of an ended start-up).
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets()) left.append(w);
    // The pointers are collected first, and a QPointer is null once its widget has gone with
    // another's deletion, so each delete acts at most once.
    for (const QPointer<QWidget>& w : left) delete w.data();
}

bool ProgramFixture::Load()
{
    // Any earlier form is replaced; a null result means start-up ended the program.
    form.reset(StartModule::LoadMainForm(seams));
    return form != nullptr;
}

void ProgramFixture::Play(const std::string& profile)
{
    modem = SimModem(SimProfile::Load(std::string(SIM_PROFILES_DIR "/") + profile + ".profile"));
}

bool ProgramFixture::ReadModem()
{
    form->Menu_Read_Click();
    return form->Editor().VellModem1.Working() && Ui().TransFreq->isEnabled();
}

int ProgramFixture::CommandCount(const std::string& prefix) const
{
    int count = 0;
    // rfind(prefix, 0) == 0 is a starts-with test; an empty prefix counts every command.
    for (const std::string& command : modem.CommandLog()) count += command.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

void ProgramFixture::MapPort(int n, const QString& device)
{
    QSettings settings(QStringLiteral("ZenvoProgrammer"), QStringLiteral("ZenvoProgrammer"));
    settings.setValue(QStringLiteral("Ports/Port%1").arg(n), device);
}

QString ProgramFixture::AttachTerminal(int n)
{
    terminals.push_back(std::make_unique<PseudoTerminal>());
    const QString path = terminals.back()->SlavePath();
    MapPort(n, path);
    return path;
}

void ProgramFixture::SaveStartUp(const QString& key, const QString& value)
{
    QSettings settings(QStringLiteral("ZenvoProgrammer"), QStringLiteral("ZenvoProgrammer"));
    settings.setValue(QStringLiteral("StartUp/") + key, value);
}

QString ProgramFixture::StartUp(const QString& key)
{
    QSettings settings(QStringLiteral("ZenvoProgrammer"), QStringLiteral("ZenvoProgrammer"));
    const QVariant value = settings.value(QStringLiteral("StartUp/") + key);
    // Returns a null QString when the key is missing, unlike a saved empty value.
    return value.isValid() ? value.toString() : QString();
}
