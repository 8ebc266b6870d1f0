#include "LibraryContext.h"

#include "Clock.h"

#include <algorithm>

const QString LibraryContext::DefaultTitle = QStringLiteral("Radio Modem");

LibraryContext::LibraryContext(Clock& clock, Prompt& prompt, ProgressView& progress, HeldEvents* events)
    : clock_(clock), prompt_(prompt), progress_(progress), events_(events ? events : &ownEvents_)
{
}

MsgResult LibraryContext::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) const
{
    return prompt_.Show(text, title.isEmpty() ? DefaultTitle : title, buttons, icon);
}

void LibraryContext::WaitWithEvents(int ms) const
{
    const int64_t deadline = clock_.NowMs() + ms;
    do {
        const int left = int(deadline - clock_.NowMs());
        // Once held, the display may be gone and whatever ended the program would
        // strike again from inside the loop. The wait ends only past its time.
        if (events_->Held()) clock_.Sleep(std::max(left, 1));
        else clock_.ProcessEvents(left);
    } while (clock_.NowMs() <= deadline);
}
