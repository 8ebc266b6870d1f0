/*
 * Remembers which control of a window had the focus and, on Restore, gives the focus back to it
 * while it still takes tab focus, else to the window's first text box, then its first button.
 */
#include "FocusReturn.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

bool takesFocus(const QWidget* w, const QWidget* window)
{
    return w && w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus);
}

template <typename T> QWidget* firstTaking(QWidget* window)
{
    for (T* w : window->findChildren<T*>())
        if (takesFocus(w, window) && w->window() == window) return w;
    return nullptr;
}

}  // namespace

FocusReturn::FocusReturn(QWidget* window) : window_(window), was_(window ? window->focusWidget() : nullptr) {}

void FocusReturn::Restore() const
{
    if (!window_ || !was_) return;
    if (takesFocus(was_, window_)) {
        if (window_->focusWidget() != was_) was_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* safe = firstTaking<QLineEdit>(window_);
    if (!safe) safe = firstTaking<QPushButton>(window_);
    if (safe) safe->setFocus(Qt::OtherFocusReason);
}
