/*
 * Records each message box in order and answers it from the queued results, falling back to a
 * default chosen by the button set.
 */
#include "ScriptedPrompt.h"

MsgResult ScriptedPrompt::Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    boxes_.append({text, title, buttons, icon});
    // The hook sees the box after it is recorded but before an answer is taken from the queue.
    if (WhileShown) WhileShown(boxes_.last());
    if (!answers_.empty()) {
        const MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    // With the queue empty, YesNo sets get Yes, RetryCancel gets Retry, and any other set gets OK.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::OK;
    }
}

MsgResult ScriptedPrompt::ShowCautious(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    const MsgResult result = Show(text, title, buttons, icon);
    // Set after Show returns, because Show appended the box that last() now names.
    boxes_.last().Cautious = true;
    return result;
}

QStringList ScriptedPrompt::Texts() const
{
    QStringList texts;
    for (const Box& b : boxes_) texts << b.Text;
    return texts;
}
