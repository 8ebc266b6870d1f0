#include "NumericBox.h"

#include "GeneralFunc.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {

constexpr QChar MinusSign(0x2212);

int untaken(const QString& text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return !NumericBox::Takes(c); }));
}

// The characters a key filter drops that stand for a decimal point.
bool decimalComma(const QString& typed) { return typed == QLatin1String(","); }

// What a change put into the text (before the cursor, after what it kept of the
// start) is tidied as a number copied from elsewhere: a minus sign is "-", and
// blanks and line ends around it are no part of it. Keys bring no blanks, so
// only a pasted or dropped text is trimmed.
void tidyInsertion(const QString& before, QString& input, int& pos)
{
    const int tail = int(input.size()) - pos;
    if (pos < 0 || tail < 0 || tail > before.size() || !before.endsWith(QStringView(input).right(tail))) return;
    const int headLimit = std::min(pos, int(before.size()) - tail);
    int head = 0;
    while (head < headLimit && before.at(head) == input.at(head)) ++head;
    QString piece = input.mid(head, pos - head);
    if (piece.isEmpty()) return;
    piece.replace(MinusSign, QLatin1Char('-'));
    piece = piece.trimmed();
    input = input.left(head) + piece + input.mid(pos);
    pos = head + int(piece.size());
}

// A change may not bring in a character that the key filter drops. What the box
// held before is judged by the change alone, so a display of something odd stays
// editable.
class TakenCharacters : public QValidator {
public:
    TakenCharacters(const QString& before, QString& refused, QObject* parent)
        : QValidator(parent), before_(before), refused_(refused)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        tidyInsertion(before_, input, pos);
        if (untaken(input) <= untaken(before_)) return Acceptable;
        refused_ = input;
        return Invalid;
    }

private:
    const QString& before_;
    QString& refused_;
};

}  // namespace

NumericBox::NumericBox(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TakenCharacters(before_, refused_, this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    connect(this, &QLineEdit::inputRejected, this, [this] { refuse(); });
}

bool NumericBox::Takes(QChar c)
{
    const int KeyAscii = c.unicode();
    return KeyAscii >= 32 && NumericKeyFilter(KeyAscii) != 0;
}

QString NumericBox::RefusalText(const QString& text)
{
    QString refused;
    for (QChar c : text)
        if (!Takes(c) && !refused.contains(c)) refused += c;
    QString message = QStringLiteral("The text was not taken: this box takes only the digits 0 to 9, \".\" and \"-\", "
                                     "not \"%1\".")
                          .arg(refused);
    if (refused.contains(QLatin1Char(','))) message += QStringLiteral("\nWrite the decimal point as \".\".");
    return message;
}

QString NumericBox::EmptyBoxText(const QString& caption)
{
    return QStringLiteral("\"%1\" is empty: type its value first.").arg(caption);
}

void NumericBox::refuse()
{
    const QString text = refused_;
    refused_.clear();
    // Rejected for its length, not its characters: nothing to tell.
    if (text.isEmpty() || !Refused) return;
    // Told once the box has put its old text back; a text that the program itself
    // wrote stays and is nothing to tell.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (this->text() != text && Refused) Refused(RefusalText(text));
        },
        Qt::QueuedConnection);
}

void NumericBox::tellLater(const QString& message)
{
    if (!Refused) return;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (Refused) Refused(message);
        },
        Qt::QueuedConnection);
}

void NumericBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        int KeyAscii = 13;
        if (NumericKeyFilter(KeyAscii) == 13 && Commit) Commit();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString typed = text;
    // On German, Russian or Turkish keyboards the number pad's decimal key types a
    // comma: it is the decimal key, so it types the point.
    if ((event->modifiers() & Qt::KeypadModifier) && decimalComma(typed)) typed = QStringLiteral(".");
    typed.replace(MinusSign, QLatin1Char('-'));
    if (typed.size() != 1 || NumericKeyFilter(typed.at(0).unicode()) == 0) {
        event->accept();
        // The comma of the letter keys is a decimal point in much of the world and
        // a thousands separator in the rest: refused as a pasted one is, never
        // dropped from between the digits that it separates.
        if (decimalComma(typed)) tellLater(RefusalText(typed));
        return;
    }
    if (typed == text) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent key(event->type(), Qt::Key(typed.at(0).unicode()), event->modifiers(), typed, event->isAutoRepeat(),
                  ushort(event->count()));
    QLineEdit::keyPressEvent(&key);
    event->setAccepted(key.isAccepted());
}

void NumericBox::inputMethodEvent(QInputMethodEvent* event)
{
    // One character from an input method is a typed key and goes through the key
    // filter as its key would; a longer text arrives in one piece, as a paste does.
    QString committed = event->commitString();
    if (committed.toUcs4().size() != 1) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    committed.replace(MinusSign, QLatin1Char('-'));
    const bool taken = Takes(committed.at(0));
    QInputMethodEvent key(event->preeditString(), event->attributes());
    key.setCommitString(taken ? committed : QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&key);
    event->setAccepted(key.isAccepted());
    if (!taken && decimalComma(committed)) tellLater(RefusalText(committed));
}

void NumericBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Not when a popup or another window (a message box of the commit itself)
    // takes the focus, nor when the box is being switched off.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (!isEnabled() || !isVisible()) return;
    if (Commit) Commit();
}
