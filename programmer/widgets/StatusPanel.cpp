/*
 * Draws a label whose text is a caption and a value, joined by ": ". Shown picks the text that
 * fits a width, and paintEvent draws it inside textRect. The tooltip shows the whole text when
 * that differs from what is shown, and minimumSizeHint asks room for the value alone.
 */
#include "StatusPanel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

const QString Separator = QStringLiteral(": ");
const QString Ellipsis(QChar(0x2026));

}  // namespace

StatusPanel::StatusPanel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    // Texts from modems are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

QString StatusPanel::Shown(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    const qsizetype split = text.indexOf(Separator);
    const QString value = split < 0 ? QString() : text.mid(split + Separator.size());
    if (value.isEmpty()) return metrics.elidedText(text, Qt::ElideRight, width);
    // The value only as a last resort.
    if (metrics.horizontalAdvance(value) > width) return metrics.elidedText(value, Qt::ElideRight, width);
    // With a width of 100 and the separator and value 60 wide, the caption is cut to fit 40.
    const int room = width - metrics.horizontalAdvance(Separator + value);
    const QString caption = room > 0 ? metrics.elidedText(text.left(split), Qt::ElideRight, room) : QString();
    // A caption with no room left, or cut down to the ellipsis alone, is dropped and the value
    // stands alone.
    if (caption.isEmpty() || caption == Ellipsis) return value;
    return caption + Separator + value;
}

QRect StatusPanel::textRect() const
{
    // A negative indent adds nothing, and the margin insets every side.
    const int m = margin() + (indent() > 0 ? indent() : 0);
    return contentsRect().adjusted(m, m, -m, -m);
}

QString StatusPanel::ShownText() const { return Shown(text(), fontMetrics(), textRect().width()); }

QSize StatusPanel::minimumSizeHint() const
{
    // Room for the value alone; the caption takes what the bar can spare.
    const QString whole = text();
    const qsizetype split = whole.indexOf(Separator);
    const QString least = split < 0 ? whole : whole.mid(split + Separator.size());
    const QSize full = QLabel::minimumSizeHint();
    // The label's width beyond its text, from frame, margins and indent, is kept at zero or more.
    const int chrome = full.width() - fontMetrics().horizontalAdvance(whole);
    return {std::max(chrome, 0) + fontMetrics().horizontalAdvance(least), full.height()};
}

bool StatusPanel::event(QEvent* event)
{
    // Only when no tooltip was set, and only while the shown text is cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (ShownText() != text()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
