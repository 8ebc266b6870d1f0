#pragma once

#include <QLabel>

class QFontMetrics;

// A status bar panel whose text is a caption and a value ("Serial Number: 1234").
// Where the panel is too narrow for the whole text the caption gives way first,
// cut short and then left out, so that the value stays whole; the pointer
// resting on a cut panel shows the whole text. text() is always the whole text.
class StatusPanel : public QLabel {
public:
    StatusPanel(const QString& name, QWidget* parent = nullptr);

    // The text as shown in the given width.
    static QString Shown(const QString& text, const QFontMetrics& metrics, int width);
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};
