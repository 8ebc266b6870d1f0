#pragma once

#include "OuterSize.h"

#include <QApplication>
#include <QFont>
#include <QRect>
#include <QSize>

// For as long as it lives: the application's font, a screen that leaves windows
// the area given, and a window manager whose frames are the frame given, known
// once a window is shown.
class ScreenRoom {
public:
    ScreenRoom(const QFont& font, QRect area, QSize frame) : saved_(QApplication::font())
    {
        QApplication::setFont(font);
        OuterSize::SetFrameSource([frame](const QWidget& w) { return w.isVisible() ? frame : QSize(0, 0); });
        OuterSize::SetAreaSource([area](const QWidget&) { return area; });
    }
    ~ScreenRoom()
    {
        OuterSize::SetAreaSource({});
        OuterSize::SetFrameSource({});
        QApplication::setFont(saved_);
    }
    ScreenRoom(const ScreenRoom&) = delete;
    ScreenRoom& operator=(const ScreenRoom&) = delete;

private:
    QFont saved_;
};
