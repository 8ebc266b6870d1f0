#pragma once

#include <QPointer>
#include <QWidget>

// Where a window's keyboard focus was, put back when this goes out of scope: a
// control switched off and on again, or a window of its own in between, has moved
// it. Qt moves the focus of a control switched off to the next one that takes it,
// often an option that the user's next arrow key would change.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* window);
    ~FocusReturn() { Restore(); }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // The focus goes back where it was when that control takes it again; otherwise
    // to the window's first text box or button, never to an option or a slider.
    void Restore() const;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> was_;
};
