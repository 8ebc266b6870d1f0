/*
 * Shows one of two brand pictures in a frameless splash window and hides the window once
 * Timer1Interval milliseconds have passed. The timing uses the shared Clock rather than a Qt
 * timer. Form_Load records the start time and enables the timer. The caller must then keep calling
 * Poll, which hides the window through Timer1_Timer once no time remains.
 */
#include "Splash.h"

#include "BrandArt.h"
#include "Clock.h"
#include "StartModule.h"

#include <QHBoxLayout>
#include <QLabel>

Splash::Splash(Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), clock_(clock)
{
    setObjectName(QStringLiteral("Splash"));
    // Named in window lists as the program, not as its settings.
    setWindowTitle(StartModule::ProgramTitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PicOrvaneSplash = new QLabel(this);
    PicOrvaneSplash->setObjectName(QStringLiteral("PicOrvaneSplash"));
    PicOrvaneSplash->setPixmap(BrandArt::SplashPicture(0));
    PicQuessarsplash = new QLabel(this);
    PicQuessarsplash->setObjectName(QStringLiteral("PicQuessarsplash"));
    PicQuessarsplash->setPixmap(BrandArt::SplashPicture(1));
    layout->addWidget(PicOrvaneSplash);
    layout->addWidget(PicQuessarsplash);
    Form_Load();
}

void Splash::Form_Load()
{
    // A BrandingFlag other than 0 or 1 leaves both pictures' visibility as it was set.
    if (StartModule::BrandingFlag == 0) {
        PicOrvaneSplash->setVisible(true);
        PicQuessarsplash->setVisible(false);
    } else if (StartModule::BrandingFlag == 1) {
        PicOrvaneSplash->setVisible(false);
        PicQuessarsplash->setVisible(true);
    }
    adjustSize();
    timer1Start_ = clock_.NowMs();
    timer1Enabled_ = true;
}

int Splash::Timer1Remaining() const
{
    if (!timer1Enabled_) return 0;
    // For example, with a start of 1000 and an interval of 2000, a reading of 2500 leaves 500. A
    // reading of 3200 gives a negative value, which is clamped to 0.
    const int64_t left = timer1Start_ + Timer1Interval - clock_.NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

void Splash::Poll()
{
    // The enabled check matters because Timer1Remaining returns 0 once disabled, so without it
    // every later Poll would hide the window again.
    if (timer1Enabled_ && Timer1Remaining() == 0) Timer1_Timer();
}

void Splash::Timer1_Timer()
{
    timer1Enabled_ = false;
    hide();
}
