/*
 * Helpers for the display tests. SetUp loads the program and reads the modem, Show changes the
 * read configuration in place and redisplays it, and Checked, Enabled and Text read controls by
 * object name. Show fails the test if displaying changed any setting other than the ports' packet
 * numbers, left SettingPage set, or raised a message box. A reader whose control is missing
 * records a failure and returns false or an empty string, so the test keeps running.
 */
#include "DisplayFixture.h"

#include "SettingFields.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drops both ports' packet lines, because displaying may set Packet to the matching packet row.
QStringList withoutPacketNumbers(QStringList lines)
{
    lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("PortA.Packet=")) || line.startsWith(QLatin1String("PortB.Packet="));
    });
    return lines;
}

}  // namespace

void DisplayFixture::SetUp()
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
    // Cleared so that a test sees only the prompts raised by its own steps.
    prompt.Clear();
}

void DisplayFixture::Show(const std::function<void(ModemSetting&)>& change)
{
    change(form->Editor().CurrentModem);
    // The snapshot is taken after the change, so the comparison includes the change itself.
    const QStringList before = withoutPacketNumbers(SettingFields::Lines(form->Editor().CurrentModem));
    form->SetDisplay();
    EXPECT_EQ(withoutPacketNumbers(SettingFields::Lines(form->Editor().CurrentModem)), before);
    EXPECT_FALSE(form->Editor().SettingPage);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

bool DisplayFixture::Checked(const QString& name) const
{
    auto* button = Find<QAbstractButton>(name);
    EXPECT_NE(button, nullptr) << name.toStdString();
    return button && button->isChecked();
}

void DisplayFixture::ExpectChosen(const QStringList& group, const QString& chosen) const
{
    // Only the chosen option may be checked; every other option must be clear.
    for (const QString& option : group)
        EXPECT_EQ(Checked(option), option == chosen) << option.toStdString() << " where " << chosen.toStdString();
}

bool DisplayFixture::Enabled(const QString& name) const
{
    auto* widget = Find<QWidget>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget && widget->isEnabled();
}

QString DisplayFixture::Text(const QString& name) const
{
    QWidget* widget = Find<QWidget>(name);
    // Tried as a label, then a line edit, then a button; any other kind of control fails.
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return QString();
}
