#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <QPointer>
#include <QBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// Keeps a fixed-size window at its designed outer size, grown with the font
// (FontScale: a laid-out window in width, and in height as far as its rows
// need), as far as the screen it opens on has room for it with its frame, and
// never below what its layout needs. The window system tells the frame only
// some time after the window is first shown, and may tell a frame it has not
// sized yet: a frame is taken only when it is plausible, and until one is known
// the last one known of any window stands in for it. The client size is worked
// out again whenever the window is shown, moved or activated, and while it is
// shown until its frame is known; a window that changes size on the screen keeps
// its centre, inside the screen's available area.
class OuterSize : public QObject {
public:
    // The frame around a window as its window system reports it.
    using FrameSource = std::function<QSize(const QWidget&)>;
    // The part of its screen a window may take (panels and bars left out).
    using AreaSource = std::function<QRect(const QWidget&)>;

    // Whether the designed size was laid out at the designed font (and grows with
    // the font in use) or for fonts of its own. WithFont widens a window by the
    // font and makes a laid-out one as tall as its rows need; Proportional grows
    // both sides by the font, for a window that a text fills.
    enum class Growth { WithFont, Proportional, None };

    // designed: the outer size in pixels at the designed font; an empty size
    // leaves the window as it is until one is set.
    OuterSize(QWidget* window, QSize designed, Growth growth = Growth::WithFont);

    // A window laid out to fit: its contents in a part that scrolls where the
    // screen has no room for them all, above a row for its buttons that stays in
    // view; the window is kept at the size its contents want, within that room.
    struct Parts {
        QVBoxLayout* Contents;
        QHBoxLayout* Foot;
        OuterSize* Outer;
    };
    static Parts LayOut(QWidget* window);

    void SetDesigned(QSize designed);
    // Keeps a control of a window without a layout at its designed place (pixels
    // at the designed font), grown as the window grows.
    void Place(QWidget* control, QRect designed);
    // The part of the window that scrolls where the screen has no room for the
    // whole window; elsewhere it shows all of its contents.
    void ScrollWhereTooSmall(QScrollArea* part);
    // The outer size the window is kept at now.
    QSize Outer() const;
    // Fixes the client size from the outer size, the frame and the screen known now.
    void Apply();

    // The client size of a window: what its design wants, within the room its
    // screen leaves, never below what its contents need.
    static QSize Fit(QSize wanted, QSize room, QSize need);

    // Whether a frame reported for a window on the given area can be a window
    // manager's: no side negative, none taking a quarter of the area.
    static bool Plausible(QSize frame, QRect area);

    // Tests stand in for a window system whose frame comes late, and for screens.
    // A new source forgets the frames known so far.
    static void SetFrameSource(FrameSource source);
    static void SetAreaSource(AreaSource source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame the window system reports, when it can be a window manager's.
    std::optional<QSize> reportedFrame() const;
    // The frame reckoned with: the reported one, else the last one known.
    QSize frame() const;
    QSize client() const;
    QSize room() const;
    void fitScroller();
    void keepCentre(const QRect& before, QSize client);
    void watchForFrame();
    // The window's top left with its frame, as the window system has it now.
    QPoint framePosition() const;

    QWidget* window_;
    QSize designed_;
    Growth growth_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> placed_;
    QPointer<QScrollArea> scroller_;
    // The designed size is what the contents want.
    bool toContents_ = false;
    QTimer* frameWatch_;
    int frameChecks_ = 0;
    // Where the window was placed, frame included, until its frame is known.
    std::optional<QPoint> placedAt_;
};
