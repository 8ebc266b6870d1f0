/*
 * Waits for the modem to be powered up: ShowModal opens the dialog modally and polls the port
 * every 100 ms, accepting as soon as bytes are waiting; Cancel, Escape and the close box all end
 * it as cancelled. The answer is CancelRead, true when the wait was given up.
 */
#include "WaitScreen.h"

#include "HeldEvents.h"
#include "SerialPort.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WaitScreen::WaitScreen(const QString& programTitle, const HeldEvents& events, QWidget* parent)
    : QDialog(parent), programTitle_(programTitle), events_(events), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("WaitScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Please connect the modem to the computer and apply power to reboot the modem"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &WaitScreen::Timer1_Timer);
    connect(cancel, &QPushButton::clicked, this, &WaitScreen::Cancel_Click);
}

void WaitScreen::Form_Load()
{
    setWindowTitle(programTitle_);
    // Reset on each showing so that an earlier Cancel does not carry over.
    CancelRead = false;
}

bool WaitScreen::ShowModal(SerialPort& port)
{
    // With nobody there to power the modem up, the wait is given up at once.
    if (events_.Held()) return true;
    Form_Load();
    Port = &port;
    timer_->start();
    exec();
    timer_->stop();
    Port = nullptr;
    return CancelRead;
}

void WaitScreen::Timer1_Timer()
{
    // Port is set only while ShowModal runs; outside it a stray tick does nothing.
    if (Port && Port->InBufferCount() != 0) {
        CancelRead = false;
        accept();
    }
}

void WaitScreen::Cancel_Click()
{
    CancelRead = true;
    // The base reject is called directly: reject is overridden to come here, so calling it would
    // loop.
    QDialog::reject();
}

void WaitScreen::reject() { Cancel_Click(); }
