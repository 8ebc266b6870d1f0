#pragma once

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <vector>

// A desktop of its own for a program under test: an X server with one screen of
// the given size, the openbox window manager (which frames windows and keeps
// a top panel's strip of the screen from them), and the desktop's font handed to
// Qt as GNOME hands it, through the GTK platform theme.
class Desktop {
public:
    struct Setting {
        QSize screen;
        // Qt's scale factor, as on a high-density screen.
        int scale = 1;
        const char* family;
        int points;
        // The height of a panel along the screen's top edge.
        int panel = 0;
    };

    explicit Desktop(const Setting& setting);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the desktop runs; otherwise what is missing for it.
    const QString& Missing() const { return missing_; }

    // Runs a program on the desktop and returns what it printed on stdout; the
    // exit code, -1 when it did not end in time.
    QString Run(const QString& program, const QStringList& arguments, int* exitCode);

private:
    void start(const Setting& setting);
    bool managerReady();
    QString query(const QString& program, const QStringList& arguments) const;

    QTemporaryDir home_;
    QProcess server_;
    QProcess manager_;
    QString display_;
    QString missing_;
    int scale_ = 1;
};

// What windowfit printed of one window: the rectangles by name ("AREA",
// "FRAME", "CLIENT", "CONTROL AcceptButon"), and the font.
struct WindowPlace {
    static WindowPlace Parse(const QString& printed);
    // One for each window reported, in order.
    static std::vector<WindowPlace> ParseAll(const QString& printed);
    std::map<QString, QRect> Rects;
    QString Font;
};
