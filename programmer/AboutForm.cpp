/*
 * Shows the about box: the program's logo, the version line and the database's version, release
 * and creation date, read once from the DataControl handed in, then a note on where to look for
 * updates. OuterSize lays out the box's contents and foot; the grid goes into the contents and the
 * OK button into the foot. A field that cannot be read, or is null, shows as an empty value after
 * its caption.
 */
#include "AboutForm.h"

#include "BrandArt.h"
#include "DataControl.h"
#include "FontScale.h"
#include "OuterSize.h"
#include "RuntimeError.h"
#include "StartModule.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The database's texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A field's value as the label shows it: nothing for a null value, a date in the
// system's short form.
QString fieldText(const DataControl& data, const QString& field)
{
    QVariant value;
    try {
        value = data.Field(field);
    } catch (const RuntimeError&) {
        return QString();
    }
    if (value.isNull()) return QString();
    // The ISO parse is tried for every field but used only for Date; a Date that is not an ISO
    // date is shown as its raw text.
    const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
    if (field == QLatin1String("Date") && date.isValid()) return QLocale::system().toString(date, QLocale::ShortFormat);
    return value.toString();
}

}  // namespace

AboutForm::AboutForm(DataControl& versionData, QWidget* parent) : QDialog(parent), versionData_(versionData)
{
    setObjectName(QStringLiteral("AboutForm"));
    // The box has no caption of its own: window lists and the title bar name the program.
    setWindowTitle(StartModule::ProgramTitle);
    setModal(true);
    const OuterSize::Parts parts = OuterSize::LayOut(this);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 0);
    grid->setHorizontalSpacing(16);
    parts.Contents->addLayout(grid);
    Image = namedLabel(QStringLiteral("Image"), this);
    // A branding flag of 1 picks logo 1; any other value falls back to logo 0.
    Image->setPixmap(BrandArt::Logo(StartModule::BrandingFlag == 1 ? 1 : 0, 72));
    Image->setAlignment(Qt::AlignTop);
    VersionLabel = namedLabel(QStringLiteral("VersionLabel"), this);
    QFont bold = VersionLabel->font();
    bold.setBold(true);
    VersionLabel->setFont(bold);
    DBVersion = namedLabel(QStringLiteral("DBVersion"), this);
    DBRelease = namedLabel(QStringLiteral("DBRelease"), this);
    DBDate = namedLabel(QStringLiteral("DBDate"), this);
    WWWAddress = namedLabel(QStringLiteral("WWWAddress"), this);
    WWWAddress->setWordWrap(true);
    WWWAddress->setText(QStringLiteral("Please check our web page \"www.orvane-sypheral.example\" for most current "
                                       "programmer information"));
    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    // The default button: Enter closes the box.
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });

    // The logo spans the four text rows in column 0; the note spans both columns underneath, and
    // column 1 takes any extra width.
    grid->addWidget(Image, 0, 0, 4, 1);
    grid->addWidget(VersionLabel, 0, 1);
    grid->addWidget(DBVersion, 1, 1);
    grid->addWidget(DBRelease, 2, 1);
    grid->addWidget(DBDate, 3, 1);
    grid->addWidget(WWWAddress, 4, 0, 1, 2);
    // Wide enough that the note wraps to a few lines, not to a column.
    WWWAddress->setMinimumWidth(FontScale::Scaled(380));
    grid->setColumnStretch(1, 1);
    parts.Foot->addStretch();
    parts.Foot->addWidget(OK);
    // Run last, once every label it fills exists.
    Form_Load();
}

void AboutForm::Form_Load()
{
    VersionLabel->setText(QStringLiteral("Version 3.4.5 August 2004"));
    DBVersion->setText(QStringLiteral("Database Version: ") + fieldText(versionData_, QStringLiteral("Version")));
    DBRelease->setText(QStringLiteral("Database Release: ") + fieldText(versionData_, QStringLiteral("Release")));
    DBDate->setText(QStringLiteral("DB Created On: ") + fieldText(versionData_, QStringLiteral("Date")));
}

void AboutForm::OK_Click() { accept(); }
