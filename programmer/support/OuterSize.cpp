#include "OuterSize.h"

#include "FontScale.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

QSize windowFrame(const QWidget& window)
{
    if (!window.isVisible()) return QSize(0, 0);
    if (const QWindow* handle = window.windowHandle()) {
        // Read from a frame the window manager has made but not yet sized, a side
        // comes out negative; the sum alone could hide it.
        const QMargins m = handle->frameMargins();
        if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QSize(-1, -1);
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    return window.frameGeometry().size() - window.geometry().size();
}

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

OuterSize::FrameSource& frameSource()
{
    static OuterSize::FrameSource source = windowFrame;
    return source;
}

OuterSize::AreaSource& areaSource()
{
    static OuterSize::AreaSource source = availableArea;
    return source;
}

// The last plausible frame any window was given: the windows of one desktop
// share their decorations.
QSize& lastFrame()
{
    static QSize frame(0, 0);
    return frame;
}

// How often, and for how long, a shown window looks for its frame.
constexpr int FrameCheckMs = 50;
constexpr int FrameChecks = 100;

// Until the window manager has framed the window, room is kept for a title bar:
// desktops draw it in their own font, about two of its lines high.
QSize frameForRoom(QSize known)
{
    if (!known.isNull()) return known;
    return QSize(0, 2 * QFontMetrics(QApplication::font()).height());
}

}  // namespace

OuterSize::OuterSize(QWidget* window, QSize designed, Growth growth)
    : QObject(window), window_(window), designed_(designed), growth_(growth), frameWatch_(new QTimer(this))
{
    frameWatch_->setInterval(FrameCheckMs);
    connect(frameWatch_, &QTimer::timeout, this, [this] { watchForFrame(); });
    window_->installEventFilter(this);
    Apply();
}

bool OuterSize::Plausible(QSize frame, QRect area)
{
    if (frame.width() < 0 || frame.height() < 0) return false;
    return area.isEmpty() || (frame.width() < area.width() / 4 && frame.height() < area.height() / 4);
}

std::optional<QSize> OuterSize::reportedFrame() const
{
    const QSize reported = frameSource()(*window_);
    if (reported.isNull() || !Plausible(reported, areaSource()(*window_))) return std::nullopt;
    return reported;
}

QSize OuterSize::frame() const
{
    if (const std::optional<QSize> reported = reportedFrame()) return lastFrame() = *reported;
    if (window_->windowFlags() & Qt::FramelessWindowHint) return QSize(0, 0);
    return lastFrame();
}

void OuterSize::watchForFrame()
{
    const bool known = reportedFrame().has_value();
    Apply();
    if (known && placedAt_) {
        // Placed before its frame was known, a window can land with its client
        // where its frame was meant to be, a title bar lower than a later opening.
        if (framePosition() != *placedAt_) {
            const QMargins m = window_->windowHandle()->frameMargins();
            window_->windowHandle()->setPosition(*placedAt_ + QPoint(m.left(), m.top()));
        }
        placedAt_.reset();
    }
    if (known || !window_->isVisible() || ++frameChecks_ >= FrameChecks) frameWatch_->stop();
}

QPoint OuterSize::framePosition() const
{
    const QWindow* handle = window_->windowHandle();
    if (!handle) return window_->pos();
    const QMargins m = handle->frameMargins();
    return window_->geometry().topLeft() - QPoint(std::max(m.left(), 0), std::max(m.top(), 0));
}

OuterSize::Parts OuterSize::LayOut(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QStringLiteral("ContentsScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto* contents = new QWidget(scroller);
    auto* inside = new QVBoxLayout(contents);
    inside->setContentsMargins(0, 0, 0, 0);
    scroller->setWidget(contents);
    layout->addWidget(scroller, 1);
    auto* foot = new QHBoxLayout;
    layout->addLayout(foot);
    auto* outer = new OuterSize(window, QSize(), Growth::None);
    outer->toContents_ = true;
    // A change of the contents (a part shown or hidden) is a change of size.
    contents->installEventFilter(outer);
    outer->ScrollWhereTooSmall(scroller);
    return {inside, foot, outer};
}

void OuterSize::SetDesigned(QSize designed)
{
    designed_ = designed;
    Apply();
}

void OuterSize::Place(QWidget* control, QRect designed)
{
    auto same = [control](const auto& placed) { return placed.first == control; };
    if (auto it = std::find_if(placed_.begin(), placed_.end(), same); it != placed_.end()) it->second = designed;
    else placed_.emplace_back(control, designed);
    control->setGeometry(growth_ != Growth::None ? FontScale::Scaled(designed) : designed);
}

QSize OuterSize::Fit(QSize wanted, QSize room, QSize need)
{
    if (room.isValid()) wanted = wanted.boundedTo(room);
    return wanted.expandedTo(need).expandedTo(QSize(1, 1));
}

QSize OuterSize::client() const
{
    const QSize frame = this->frame();
    const QLayout* layout = window_->layout();
    if (toContents_) return Fit(layout->totalSizeHint(), room(), layout->totalMinimumSize());
    QSize wanted = designed_;
    if (growth_ != Growth::None) {
        // Texts widen with the font. Rows that a layout stacks take only the height
        // they need, so a frame's empty space goes before anything is cut.
        wanted.setWidth(FontScale::Scaled(designed_.width()));
        if (!layout || growth_ == Growth::Proportional) wanted.setHeight(FontScale::Scaled(designed_.height()));
    }
    wanted -= frame;
    // A window of placed controls cannot give up any of its room; a laid-out one
    // needs at least its layout's minimum, however wide the font.
    const QSize need = layout ? layout->totalMinimumSize() : wanted;
    return Fit(wanted, room(), need);
}

QSize OuterSize::room() const
{
    const QRect area = areaSource()(*window_);
    return area.isEmpty() ? QSize() : area.size() - frameForRoom(frame());
}

void OuterSize::ScrollWhereTooSmall(QScrollArea* part)
{
    scroller_ = part;
    Apply();
}

void OuterSize::fitScroller()
{
    if (!scroller_ || !scroller_->widget() || !window_->layout()) return;
    QWidget* part = scroller_->widget();
    // Contents that set the window's size show as their layout wants them.
    const QSize whole = toContents_ ? part->sizeHint().expandedTo(part->minimumSizeHint()) : part->minimumSizeHint();
    // What the window needs with the whole part shown.
    const QSize set = scroller_->minimumSize(), hint = scroller_->minimumSizeHint();
    const QSize now(set.width() > 0 ? set.width() : hint.width(), set.height() > 0 ? set.height() : hint.height());
    const QSize need = window_->layout()->totalMinimumSize() - now + whole;
    const QSize room = this->room();
    const QSize excess = room.isValid() ? (need - room).expandedTo(QSize(0, 0)) : QSize(0, 0);
    QSize shown = whole;
    if (!excess.isNull()) {
        // What does not fit scrolls; the bar that scrolls it takes room across.
        const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        shown -= excess;
        if (excess.height() > 0) shown.rwidth() += bar;
        if (excess.width() > 0) shown.rheight() += bar;
        shown = shown.boundedTo(whole + QSize(bar, bar)).expandedTo(QSize(bar, bar));
    }
    if (scroller_->minimumSize() == shown) return;
    scroller_->setMinimumSize(shown);
    window_->layout()->activate();
}

QSize OuterSize::Outer() const
{
    if (designed_.isEmpty() && !toContents_) return window_->frameGeometry().size();
    return client() + frame();
}

void OuterSize::Apply()
{
    for (const auto& [control, designed] : placed_)
        if (control) control->setGeometry(growth_ != Growth::None ? FontScale::Scaled(designed) : designed);
    if (designed_.isEmpty() && !toContents_) return;
    fitScroller();
    const QSize size = client();
    if (window_->size() == size && window_->minimumSize() == size && window_->maximumSize() == size) return;
    const QSize before = window_->size();
    window_->setFixedSize(size);
    if (window_->isVisible() && before != size) keepCentre(QRect(window_->pos(), before + frame()), size);
}

void OuterSize::keepCentre(const QRect& before, QSize client)
{
    // Placed for one size and shown at another, a window would sit off the
    // place a later opening takes, or hang off the screen's edge.
    const QSize outer = client + frame();
    QPoint topLeft = before.center() - QPoint(outer.width() / 2, outer.height() / 2);
    const QRect area = areaSource()(*window_);
    if (!area.isEmpty()) {
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - outer.width())));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - outer.height())));
    }
    if (topLeft == window_->pos()) return;
    const bool placed = window_->testAttribute(Qt::WA_Moved);
    window_->move(topLeft);
    if (placedAt_) placedAt_ = topLeft;
    // A window not yet on the screen is still placed as its kind places it (a
    // dialog over its owner), now for its new size.
    if (!window_->testAttribute(Qt::WA_Mapped)) window_->setAttribute(Qt::WA_Moved, placed);
}

void OuterSize::SetFrameSource(FrameSource source)
{
    frameSource() = source ? std::move(source) : windowFrame;
    lastFrame() = QSize(0, 0);
}

void OuterSize::SetAreaSource(AreaSource source) { areaSource() = source ? std::move(source) : availableArea; }

bool OuterSize::eventFilter(QObject* watched, QEvent* event)
{
    if (toContents_ && event->type() == QEvent::LayoutRequest && (watched == window_ || watched == scroller_->widget()))
        // Once the layouts have taken the change in.
        QTimer::singleShot(0, this, [this] { Apply(); });
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            // The frame comes after the window, and may be told wrong at first.
            frameChecks_ = 0;
            frameWatch_->start();
            Apply();
            break;
        case QEvent::ShowToParent:
            // Placed by the program (a dialog over its owner, or moved) and handed to
            // the window system before any frame of it was known. Where the window
            // manager places a window, its place stands.
            if (!(window_->windowFlags() & Qt::FramelessWindowHint) && window_->windowHandle() &&
                window_->windowHandle()->frameMargins().isNull() &&
                (qobject_cast<QDialog*>(window_) || window_->testAttribute(Qt::WA_Moved)))
                placedAt_ = framePosition();
            break;
        case QEvent::Hide:
            frameWatch_->stop();
            placedAt_.reset();
            break;
        case QEvent::Move:
        case QEvent::WindowActivate:
        case QEvent::ApplicationFontChange:
            Apply();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
