/*
 * Sets up a private X desktop for one test and runs programs on it. The constructor checks that
 * the tools, Qt's GTK theme plugin and the font are present. start then writes a GTK font setting
 * and an openbox configuration into a temporary home, launches Xvfb on a free display, launches
 * openbox on it, and waits until openbox has claimed the root window. A failing step leaves its
 * reason in missing_ and stops, so the tests skip instead of failing. Run starts a program with
 * that display, home and scale, and WindowPlace turns the lines such a program prints into named
 * rectangles and a font.
 */
#include "Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// StartMs bounds each wait for a helper process to start, print or end, and also the whole wait
// for openbox to come up; RunMs bounds one program run under Run.
constexpr int StartMs = 10000;
constexpr int RunMs = 60000;

// Asks a running process to terminate and gives it 5 seconds; after that it is killed and waited
// for without a time limit. A process that is not running is left alone.
void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill(), process.waitForFinished();
}

}  // namespace

// Each failed check sets missing_ and returns before start, so no server is ever launched for a
// desktop that could not be set up. The font check looks for the family name anywhere in fc-list's
// output.
Desktop::Desktop(const Setting& setting) : scale_(setting.scale)
{
    for (const char* tool : {"Xvfb", "openbox", "xprop", "fc-list"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing_ = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            return;
        }
    // Run asks Qt for the gtk3 platform theme, and the font written to settings.ini only reaches
    // the program through that plugin.
    const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFile::exists(theme)) {
        missing_ = QStringLiteral("Qt's GTK platform theme is not installed");
        return;
    }
    const QString family = QString::fromLatin1(setting.family);
    if (!query(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family")}).contains(family)) {
        missing_ = QStringLiteral("the font %1 is not installed").arg(family);
        return;
    }
    start(setting);
}

Desktop::~Desktop()
{
    // openbox is ended before Xvfb, because openbox runs on Xvfb's display.
    end(manager_);
    end(server_);
}

void Desktop::start(const Setting& setting)
{
    // Every file goes under home_, a QTemporaryDir, which removes the folder when the Desktop is
    // destroyed.
    const QDir home(home_.path());
    home.mkpath(QStringLiteral("config/gtk-3.0"));
    home.mkpath(QStringLiteral("state"));
    home.mkpath(QStringLiteral("run"));
    // The run folder is passed as XDG_RUNTIME_DIR, and Qt expects that folder to be readable and
    // writable by its owner alone.
    QFile(home.filePath(QStringLiteral("run"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile gtk(home.filePath(QStringLiteral("config/gtk-3.0/settings.ini")));
    if (!gtk.open(QIODevice::WriteOnly)) {
        missing_ = QStringLiteral("no room for the desktop's settings");
        return;
    }
    // For example, family Cantarell at 15 points writes "gtk-font-name=Cantarell 15".
    gtk.write(QStringLiteral("[Settings]\ngtk-font-name=%1 %2\n").arg(QString::fromLatin1(setting.family)).arg(setting.points).toUtf8());
    gtk.close();

    // The window manager's own configuration, with the panel's strip kept free.
    QFile shipped(QStringLiteral("/etc/xdg/openbox/rc.xml"));
    if (!shipped.open(QIODevice::ReadOnly)) {
        missing_ = QStringLiteral("openbox's configuration is not installed");
        return;
    }
    QString rc = QString::fromUtf8(shipped.readAll());
    // With panel 32 the top margin becomes 32, so openbox keeps the top 32 pixels out of the work
    // area. If the shipped file holds no such margins block, the text is left unchanged.
    rc.replace(QRegularExpression(QStringLiteral("<margins>\\s*<top>\\d+</top>")),
               QStringLiteral("<margins><top>%1</top>").arg(setting.panel));
    QFile config(home.filePath(QStringLiteral("rc.xml")));
    if (!config.open(QIODevice::WriteOnly) || config.write(rc.toUtf8()) < 0) {
        missing_ = QStringLiteral("no room for openbox's configuration");
        return;
    }
    config.close();

    // The server picks a free display and writes its number on stdout.
    const QSize size = setting.screen;
    // -displayfd 1 has Xvfb print its display number on stdout once it is ready. For 1024x600 the
    // screen argument is "1024x600x24".
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
    QByteArray number;
    if (server_.waitForStarted(StartMs))
        while (!number.contains('\n') && server_.waitForReadyRead(StartMs)) number += server_.readAllStandardOutput();
    if (number.trimmed().isEmpty()) {
        missing_ = QStringLiteral("Xvfb did not start");
        return;
    }
    // For example, the printed "5\n" becomes the display ":5".
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    manager_.setProcessEnvironment(environment);
    manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"),
                                               config.fileName()});
    // managerReady is only called when openbox did start.
    if (!manager_.waitForStarted(StartMs) || !managerReady()) missing_ = QStringLiteral("openbox did not start");
}

// Polls xprop every 50 ms for up to StartMs while openbox is running. It returns false as soon as
// openbox exits.
bool Desktop::managerReady()
{
    // Up once it has named itself on the root window and published the work area.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < StartMs && manager_.state() == QProcess::Running) {
        const QString root = query(QStringLiteral("xprop"), {QStringLiteral("-display"), display_, QStringLiteral("-root"),
                                                             QStringLiteral("_NET_SUPPORTING_WM_CHECK"),
                                                             QStringLiteral("_NET_WORKAREA")});
        // xprop prints a "window id" once the supporting-window-manager property is set, and the
        // CARDINAL type once the work area has been published; readiness needs both.
        if (root.contains(QStringLiteral("window id")) && root.contains(QStringLiteral("_NET_WORKAREA(CARDINAL)")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Returns the program's stdout. When the program does not finish within StartMs, it is killed and
// an empty string is returned, which the callers treat as "absent": a missing font, or another
// polling round.
QString Desktop::query(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(StartMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// exitCode must point somewhere. A program that failed to start also falls through to end and
// reports -1, and so does one that crashed.
QString Desktop::Run(const QString& program, const QStringList& arguments, int* exitCode)
{
    const QDir home(home_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    // Scaling variables inherited from the test's own environment are dropped so that scale_ alone
    // decides. For example, scale 2 sets QT_SCALE_FACTOR=2.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "GDK_SCALE", "GDK_DPI_SCALE"})
        environment.remove(QString::fromLatin1(name));
    if (scale_ != 1) environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale_));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(RunMs)) {
        end(process);
        *exitCode = -1;
    } else {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // stdout is read even after a kill, so whatever was printed before the timeout is still
    // returned.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A line "FONT x" sets Font to x, and the last such line wins. A line "CONTROL AcceptButon 10 20
// 80 30" gives Rects["CONTROL AcceptButon"] = QRect(10,20,80,30). x and y may be negative; width
// and height may not. A repeated name keeps its last rectangle.
WindowPlace WindowPlace::Parse(const QString& printed)
{
    WindowPlace place;
    static const QRegularExpression rect(QStringLiteral("^(AREA|FRAME|CLIENT|CONTROL \\S+)\\s+(-?\\d+) (-?\\d+) (\\d+) (\\d+)$"));
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("FONT "))) place.Font = line.mid(5);
        const QRegularExpressionMatch m = rect.match(line.trimmed());
        if (m.hasMatch())
            place.Rects[m.captured(1)] = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                               m.captured(5).toInt());
    }
    return place;
}

std::vector<WindowPlace> WindowPlace::ParseAll(const QString& printed)
{
    std::vector<WindowPlace> places;
    // Splits wherever "WINDOW " occurs, so any non-empty text before the first marker also becomes
    // a place.
    for (const QString& report : printed.split(QStringLiteral("WINDOW "), Qt::SkipEmptyParts)) places.push_back(Parse(report));
    return places;
}
