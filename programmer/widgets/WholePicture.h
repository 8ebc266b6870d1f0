#pragma once

#include <QLabel>

// A picture box that shows its whole picture: a box smaller than the picture
// shows it reduced to the box, its proportions kept, rather than cut at the
// box's edges. A box large enough shows it as it is, at its top left.
class WholePicture : public QLabel {
public:
    explicit WholePicture(QWidget* parent = nullptr);

    // Where the picture is drawn in a box of the given size.
    static QRect Shown(QSize picture, const QRect& box);

protected:
    void paintEvent(QPaintEvent* event) override;
};
