// Reading and writing the modem, and the toolbar.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "NumericBox.h"
#include "RuntimeError.h"
#include "EndingTask.h"
#include "StartModule.h"
#include "UnfinishedWrites.h"
#include "VellModem.h"

#include <QAction>
#include <QTimer>
#include <QToolBar>

#include <utility>

void MainForm::ShowError(const RuntimeError& error) { editor_->ShowError(error); }

void MainForm::ShowBusy(bool busy)
{
    // Switched off, the editors lose the focus: it comes back where it was.
    if (busy) busyFocus_.emplace(this);
    // No click may reach the editors while the configuration is with the control.
    centralWidget()->setEnabled(!busy);
    if (busy) centralWidget()->setCursor(Qt::BusyCursor);
    else centralWidget()->unsetCursor();
    if (!busy) busyFocus_.reset();
}

void MainForm::closeControlPort()
{
    editor_->Guarded([this] {
        if (editor_->VellModem1.PortOpen()) editor_->VellModem1.setPortOpen(false);
    });
}

bool MainForm::commandEnabled(const char* key) const
{
    const QAction* action = Toolbar1->findChild<QAction*>(QString::fromLatin1(key));
    return action && action->isEnabled();
}

void MainForm::Redisplay()
{
    // The redisplay switches boxes off and on: the focus stays where the user was.
    const FocusReturn focus(this);
    SetDisplay();
}

void MainForm::ResetAllText()
{
    editor_->StopWrite = false;
    TransFreq_LostFocus();
    if (RXFreq->isEnabledTo(centralWidget())) RXFreq_LostFocus();
    PTTTime_LostFocus();
    TXDelay_LostFocus();
    RSSI_LostFocus();
}

EndingTask& MainForm::writeFinish()
{
    static EndingTask& task = EndingTask::Create();
    return task;
}

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(shown_, true)) return;
    // Told over the window, once it is there.
    QTimer::singleShot(0, this, [this] { tellUnfinishedWrites(); });
}

void MainForm::tellUnfinishedWrites()
{
    for (const QString& device : UnfinishedWrites::Devices()) {
        if (toldUnfinished_.contains(device)) continue;
        toldUnfinished_ << device;
        MsgBox(UnfinishedWrites::Text(device), MsgButtons::OK, StartModule::ProgramTitle);
    }
}

void MainForm::Menu_Read_Click()
{
    if (editor_->Busy()) return;
    tellUnfinishedWrites();
    editor_->setBusy(true);
    bool rejected = true;
    const bool completed = editor_->Guarded([&] {
        int16_t modemType = 0, txRadio = 0, rxRadio = 0;
        editor_->VellModem1.CreatModem(modemType, txRadio, rxRadio);
        editor_->VellModem1.ReadModemSetting(editor_->CurrentModem);
        editor_->FromFile = false;
        bool displayError = false;
        rejected = editor_->VellModem1.QuerySetting(editor_->CurrentModem, displayError);
    });
    if (completed && editor_->VellModem1.Working() && !rejected) {
        configurationRejected_ = false;
        EnableScreen();
        SetDisplay();
        if (!editor_->VellModem1.Working()) closeControlPort();
    } else {
        if (completed)
            MsgBox(QStringLiteral("Unable to read configuration.\n"
                                  "    Check correct comm port is selected and programming cable Tarvik\n"
                                  "    is conneted to Port A of radio modem and power has been cycled."),
                   MsgButtons::OK);
        configurationRejected_ = true;
        DisableScreen();
        // The message asks for another port: the port must be free to change.
        closeControlPort();
    }
    editor_->setBusy(false);
}

bool MainForm::Menu_Write_Click()
{
    if (!editor_->VellModem1.Working() || editor_->Busy()) return false;
    // A configuration that is not shown is not written.
    if (!commandEnabled("TWRadio")) return false;
    tellUnfinishedWrites();
    // The boxes are committed while they can still take the focus that an empty one keeps.
    editor_->MarkBusy(true);
    ResetAllText();
    editor_->MarkBusy(false);
    if (!boxesHoldValues()) return false;
    editor_->setBusy(true);
    bool written = false;
    // An error escaping the control is a failed write as well.
    const auto write = [this, &written] {
        editor_->Guarded(
            [&] { written = editor_->VellModem1.WriteModemSetting(editor_->CurrentModem, editor_->FromFile); });
    };
    if (!editor_->StopWrite) {
        // exit() from inside the write's waits (the display gone) never comes back
        // to it: the write is made again, whole, before the process goes.
        writeFinish().Arm(events_, write);
        write();
        writeFinish().Disarm();
    }
    closeControlPort();
    editor_->setBusy(false);
    return written;
}

void MainForm::Toolbar1_ButtonClick(const QString& Key)
{
    if (Key == QLatin1String("TOpen")) Menu_Open_Click();
    else if (Key == QLatin1String("TSave")) Menu_Save_Click();
    else if (Key == QLatin1String("TRRadio")) Menu_Read_Click();
    else if (Key == QLatin1String("TWizard")) Menu_Wizard_Click();
    else if (Key == QLatin1String("TPrint")) Menu_Print_Click();
    else if (Key == QLatin1String("TWRadio")) Menu_Write_Click();
    else if (Key == QLatin1String("TQuit")) Menu_Quit_Click();
}
