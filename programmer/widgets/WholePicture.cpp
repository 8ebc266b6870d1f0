/*
 * Draws a label's pixmap whole at the top left of its contents: a picture that fits keeps its
 * size, a larger one is scaled down into the box with its proportions kept.
 */
#include "WholePicture.h"

#include <QPainter>
#include <QPixmap>

WholePicture::WholePicture(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

QRect WholePicture::Shown(QSize picture, const QRect& box)
{
    if (picture.width() <= box.width() && picture.height() <= box.height()) return QRect(box.topLeft(), picture);
    return QRect(box.topLeft(), picture.scaled(box.size(), Qt::KeepAspectRatio));
}

void WholePicture::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size in device-independent pixels, the units of the box.
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap(Shown(size, contentsRect()), picture);
}
