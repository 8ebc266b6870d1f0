#pragma once

// The main window after a Read, and its numeric boxes reached through the keyboard.
#include "ProgramFixture.h"
#include "WindowWatch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace numericbox {

// A failing case is told by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The configuration member behind each box, as a number.
inline double member(const ModemSetting& m, const QString& box)
{
    if (box == "TransFreq") return m.TXRadio.TXFreq;
    if (box == "RXFreq") return m.RXRadio.RXFreq;
    if (box == "PTTTime") return m.PTTTimeout;
    if (box == "TXDelay") return m.TXRadio.TXDelay;
    if (box == "RSSI") return m.RSSI;
    ADD_FAILURE() << "no box " << box.toStdString();
    return 0;
}

// What a comma in a box gets, typed or pasted.
inline const char* const CommaRefused =
    "The text was not taken: this box takes only the digits 0 to 9, \".\" and \"-\", not \",\".\n"
    "Write the decimal point as \".\".";

class NumericBoxTest : public ProgramFixture {
protected:
    // The main window after a Read of the profile's modem, with the power and
    // signal settings opened for editing as the answer Yes to overwriting them does.
    void ReadProfile(const std::string& profile = "default")
    {
        Play(profile);
        ASSERT_TRUE(Load());
        ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
        ModemSetting& m = form->Editor().CurrentModem;
        m.WriteTxPwr = m.TXRadio.WriteTxPwr = m.RXRadio.WriteTxPwr = true;
        Ui().WriteTxOn->setChecked(true);
        form->DoEnableWriteTxFrame(true);
        prompt.Clear();
    }
    // Shown and active, so that the boxes can take the focus.
    void ShowActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    NumericBox* Box(const QString& name) const { return Find<NumericBox>(name); }
    double Member(const QString& box) const { return member(form->Editor().CurrentModem, box); }
    // Replaces the box's text through the keyboard and its key filter.
    void Type(NumericBox* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void TypeAndEnter(const QString& box, const QString& text)
    {
        Type(Box(box), text);
        QTest::keyClick(Box(box), Qt::Key_Return);
    }
};

}  // namespace numericbox

using numericbox::CommaRefused;
using numericbox::NumericBoxTest;
