#include "Warn_Form.h"

#include "FontScale.h"
#include "OuterSize.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The outer size at the designed font; a larger font grows it both ways.
constexpr QSize DesignedOuter(600, 500);

}  // namespace

Warn_Form::Warn_Form(std::function<void()> closeProgram, std::function<double()> random, QWidget* parent)
    : QDialog(parent), closeProgram_(std::move(closeProgram)), random_(std::move(random))
{
    setObjectName(QStringLiteral("Warn_Form"));
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);
    if (!random_) {
        // A generator of its own, seeded from the clock, so the draw differs from start to start.
        random_ = [generator = QRandomGenerator(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))]() mutable {
            return generator.generateDouble();
        };
    }

    auto* outer = new QVBoxLayout(this);
    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(Panel3D1);
    Warning_Box = new QPlainTextEdit(Panel3D1);
    Warning_Box->setObjectName(QStringLiteral("Warning_Box"));
    Warning_Box->setReadOnly(true);
    Warning_Box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panelLayout->addWidget(Warning_Box);
    // The text scrolls where the screen has no room for it; the buttons never go.
    outer->addWidget(Panel3D1, 1);

    AcceptButon = new QPushButton(QStringLiteral("&Accept"), this);
    AcceptButon->setObjectName(QStringLiteral("AcceptButon"));
    CloseButon = new QPushButton(QStringLiteral("&Close"), this);
    CloseButon->setObjectName(QStringLiteral("CloseButon"));
    // Of one width, so that the swap exchanges their places exactly.
    const int width = std::max({FontScale::Scaled(110), AcceptButon->sizeHint().width(), CloseButon->sizeHint().width()});
    for (QPushButton* button : {AcceptButon, CloseButon}) button->setFixedWidth(width);
    // Enter accepts, so that the program can be started from the keyboard alone;
    // on a button that has the focus, Enter presses that button.
    AcceptButon->setDefault(true);
    // Centred at the window's foot, however wide the window is made.
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(FontScale::Scaled(30));
    buttonRow_->addStretch();
    buttonRow_->addWidget(AcceptButon);
    buttonRow_->addWidget(CloseButon);
    buttonRow_->addStretch();
    outer->addLayout(buttonRow_);
    connect(AcceptButon, &QPushButton::clicked, this, [this] { AcceptButon_Click(); });
    connect(CloseButon, &QPushButton::clicked, this, [this] { CloseButon_Click(); });

    new OuterSize(this, DesignedOuter, OuterSize::Growth::Proportional);
    Form_Load();
}

QString Warn_Form::WarningText()
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList paragraphs = {
        QStringLiteral("Improper use of this software may cause the radio product to operate "
                       "in a configuration which contravenes the laws, statutes and "
                       "regulations of the communications governing authority."),
        QStringLiteral("Setting of Transmitter Frequencies, Transmitter Output Power levels "
                       "and any other variable which may cause the radio to cause interference "
                       "to other users is considered by most Communications Authorities as a "
                       "serious offence, and must be avoided at all times."),
        QStringLiteral("This software is an AID to alignment and configuration but is NOT a "
                       "qualified measuring instrument, and must not be used as such."),
        QStringLiteral("All changes to the radio effected by this software MUST be confirmed "
                       "as correct and legal by fully calibrated test equipment operated by "
                       "qualified technical personnel as mandated by the local authorities."),
        QStringLiteral("Further use of this software constitutes an acceptance of the above "
                       "warning and the agreement by the operator of full and complete "
                       "responsibility for installation and operation of the connected radio "
                       "unit in accordance with the appropriate laws."),
    };
    return crlf + QString(24, QLatin1Char(' ')) + QStringLiteral("**** Warning Warning Warning ****") + crlf + crlf +
           paragraphs.join(crlf + crlf);
}

void Warn_Form::Form_Load()
{
    if (random_() > 0.5) {
        // Close takes the place before Accept; each then stands where the other stood.
        buttonRow_->removeWidget(CloseButon);
        buttonRow_->insertWidget(buttonRow_->indexOf(AcceptButon), CloseButon);
    }
    Warning_Box->setPlainText(WarningText());
    layout()->activate();
}

void Warn_Form::AcceptButon_Click()
{
    unloading_ = true;
    accept();
}

void Warn_Form::CloseButon_Click()
{
    // The quit question; OK ends the program there.
    closeProgram_();
    unloading_ = true;
    done(QDialog::Rejected);
}

void Warn_Form::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        QDialog::closeEvent(event);
        return;
    }
    // The close box leaves the way the Close button does.
    event->ignore();
    CloseButon_Click();
}

void Warn_Form::reject()
{
    if (unloading_) {
        QDialog::reject();
        return;
    }
    CloseButon_Click();
}
