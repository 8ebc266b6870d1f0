/*
 * Looks up the main window's controls by object name once, when a test builds this object, and
 * keeps typed pointers to them. Each single field's initializer calls find, which searches the
 * window and records a non-fatal gtest failure when the name is missing, leaving that pointer
 * null. The window reference is declared before every pointer, so it is bound before those
 * initializers run. The indexed arrays start zeroed and are filled in the constructor body, after
 * all single fields.
 */
#pragma once

#include "DataControl.h"
#include "NumericBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

// The main window's controls that tests reach, found by the names the window
// gives them; a name the window does not carry fails the test.
class MainControls {
    // First: the members below are found through it as they are made.
    const QObject& window_;

public:
    explicit MainControls(const QObject& window) : window_(window)
    {
        // These names carry the index in parentheses, so i = 3 looks for "Menu_Comm(3)"; all 17
        // slots, 0 through 16, are looked up.
        for (int i = 0; i <= 16; ++i) Menu_Comm[i] = find<QAction>(QStringLiteral("Menu_Comm(%1)").arg(i));
        // These names append the index with no parentheses, "Menu_FileName1" to "Menu_FileName4";
        // slot 0 is never looked up and stays null.
        for (int i = 1; i <= 4; ++i) Menu_FileName[i] = find<QAction>(QStringLiteral("Menu_FileName%1").arg(i));
        for (int i = 1; i <= 5; ++i) StatusBar1[i] = find<QLabel>(QStringLiteral("StatusBar1(%1)").arg(i));
    }

    DataControl* VersionData = find<DataControl>("VersionData");
    DataControl* PacketData = find<DataControl>("PacketData");

    QAction* Menu_Read = find<QAction>("Menu_Read");
    // Index 0 of the file names and of the status bar is unused, as in the window.
    QAction* Menu_FileName[5] = {};
    QAction* Menu_Comm[17] = {};
    QToolBar* Toolbar1 = find<QToolBar>("Toolbar1");
    QLabel* StatusBar1[6] = {};

    QLabel* DXLabel = find<QLabel>("DXLabel");
    QLabel* TXSerial = find<QLabel>("TXSerial");
    QLabel* RXSerial = find<QLabel>("RXSerial");

    QRadioButton* ACharDef1 = find<QRadioButton>("ACharDef1");
    QRadioButton* ACharCustom = find<QRadioButton>("ACharCustom");
    QRadioButton* APackCustom = find<QRadioButton>("APackCustom");
    QRadioButton* AHandXON = find<QRadioButton>("AHandXON");
    QRadioButton* AHandHard = find<QRadioButton>("AHandHard");
    QPushButton* AChangeChar = find<QPushButton>("AChangeChar");
    QCheckBox* EnablePortB = find<QCheckBox>("EnablePortB");
    QRadioButton* BCharDef1 = find<QRadioButton>("BCharDef1");
    QRadioButton* BCharCustom = find<QRadioButton>("BCharCustom");
    QRadioButton* BPackCustom = find<QRadioButton>("BPackCustom");
    QPushButton* BChangeChar = find<QPushButton>("BChangeChar");
    QPushButton* BChangePack = find<QPushButton>("BChangePack");

    NumericBox* TransFreq = find<NumericBox>("TransFreq");
    QPushButton* TXFreqAdjust = find<QPushButton>("TXFreqAdjust");
    NumericBox* RXFreq = find<NumericBox>("RXFreq");
    QPushButton* RXFreqAdjust = find<QPushButton>("RXFreqAdjust");

    QRadioButton* WriteTxOn = find<QRadioButton>("WriteTxOn");
    QRadioButton* WriteTxOff = find<QRadioButton>("WriteTxOff");
    NumericBox* RSSI = find<NumericBox>("RSSI");
    QPushButton* AutoRSSI = find<QPushButton>("AutoRSSI");
    QPushButton* PowAdjust = find<QPushButton>("PowAdjust");
    NumericBox* TXDelay = find<NumericBox>("TXDelay");

    QRadioButton* SIDON = find<QRadioButton>("SIDON");
    QRadioButton* SIDOFF = find<QRadioButton>("SIDOFF");
    QPushButton* SIDEdit = find<QPushButton>("SIDEdit");
    QRadioButton* SupOff = find<QRadioButton>("SupOff");
    QRadioButton* SupCA = find<QRadioButton>("SupCA");
    QCheckBox* SupEndToEnd = find<QCheckBox>("SupEndToEnd");
    QCheckBox* SupRSSI = find<QCheckBox>("SupRSSI");
    QRadioButton* CPTTData = find<QRadioButton>("CPTTData");
    QRadioButton* CPTTRTS = find<QRadioButton>("CPTTRTS");
    NumericBox* PTTTime = find<NumericBox>("PTTTime");

private:
    template <typename T>
    T* find(const QString& name) const
    {
        // findChild searches all descendants by default and returns null when no object has the
        // name or the one found is not a T, so a control of the wrong type fails like a missing
        // one.
        T* found = window_.findChild<T*>(name);
        // ADD_FAILURE marks the test failed but lets it run on, so every missing name is reported
        // rather than only the first.
        if (!found) ADD_FAILURE() << "the main window has no " << name.toStdString();
        return found;
    }
};
