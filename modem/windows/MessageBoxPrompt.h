#pragma once

#include "Prompt.h"

class HeldEvents;
class QWidget;

// Message boxes on the screen; once events are held, on the standard error.
class MessageBoxPrompt : public Prompt {
public:
    explicit MessageBoxPrompt(const HeldEvents& events, QWidget* parent = nullptr) : events_(events), parent_(parent) {}
    MsgResult Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    MsgResult ShowCautious(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;

private:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon, bool cautious);

    const HeldEvents& events_;
    QWidget* parent_;
};
