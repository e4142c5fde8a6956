#include "platform/widgets/TypingRules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace platform {

namespace {

const char *const RuleName = "platform_lineRule";
const char *const GuardedProperty = "platform_altChordGuarded";

bool isInput(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QComboBox *>(o) ||
           qobject_cast<const QAbstractSpinBox *>(o) || qobject_cast<const QPlainTextEdit *>(o) ||
           qobject_cast<const QTextEdit *>(o);
}

// Keeps Alt chords out of the inputs it is installed on. The key press reaches it only when no menu
// and no access key took the key first: Qt offers every key to the shortcuts before the focused
// control. An access key that waits for its key press with a filter of its own on the control
// installs it later than this one, so that filter sees the press first.
class AltChordGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && isAltChord(*static_cast<QKeyEvent *>(event));
    }
};

AltChordGuard *altChordGuard()
{
    static AltChordGuard *guard = new AltChordGuard(qApp);
    return guard;
}

// One code point of a text from position i: one character, or a surrogate pair.
qsizetype pointLength(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// What the user's edits of a one-line box may insert: printable characters the box takes, within its
// typing limit. A typed key has passed the window's key rules already; a paste, a drop, a middle-click
// or a composition is brought to the same rules here, after the box took it.
class LineRule : public QObject {
public:
    explicit LineRule(QLineEdit *box) : QObject(box), m_box(box), m_before(box->text())
    {
        setObjectName(QLatin1String(RuleName));
        // A user's edit is reported before the change is: m_before is still the text it changed.
        connect(box, &QLineEdit::textEdited, this, &LineRule::edited);
        connect(box, &QLineEdit::textChanged, this, [this] { m_before = m_box->text(); });
    }

    std::function<bool(QChar)> accepts;
    int limit = 0;

private:
    void edited(const QString &text)
    {
        // Another handler of the same edit has put a text of its own into the box: that text stays.
        if (m_box->text() != text)
            return;
        const QString before = m_before;
        // The edit replaced the middle of the text: what it left of the start and of the end.
        const qsizetype shorter = std::min(before.size(), text.size());
        qsizetype head = 0;
        while (head < shorter && before.at(head) == text.at(head))
            ++head;
        if (head > 0 && text.at(head - 1).isHighSurrogate())
            --head;
        qsizetype tail = 0;
        while (tail < shorter - head && before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
            ++tail;
        if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
            --tail;
        const QString inserted = text.mid(head, text.size() - head - tail);
        if (inserted.isEmpty())
            return;

        QString kept;
        bool refused = false;
        for (qsizetype i = 0; i < inserted.size();) {
            const qsizetype n = pointLength(inserted, i);
            const QStringView point = QStringView(inserted).mid(i, n);
            i += n;
            if (!QChar::isPrint(point.toUcs4().value(0)))
                continue;
            if (accepts && !std::all_of(point.begin(), point.end(), accepts)) {
                refused = true;
                continue;
            }
            if (limit > 0 && head + tail + kept.size() + n > std::max<qsizetype>(limit, before.size()))
                break;
            kept += point;
        }
        if (kept == inserted)
            return;
        if (refused)
            QApplication::beep();
        // An edit that brought nothing the box takes changes nothing, as a refused key does.
        const QString result = kept.isEmpty() ? before : text.left(head) + kept + text.right(tail);
        m_box->setText(result);
        m_box->setCursorPosition(int(head + kept.size()));
        m_box->setModified(true);
    }

    QLineEdit *m_box;
    QString m_before;
};

LineRule *ruleOf(QLineEdit *box)
{
    if (auto *rule = box->findChild<QObject *>(QLatin1String(RuleName), Qt::FindDirectChildrenOnly))
        return static_cast<LineRule *>(rule);
    return new LineRule(box);
}

void keepTypedTextIfEditable(QComboBox *combo)
{
    if (combo->isEditable() && combo->completer())
        keepTypedText(combo);
}

// Brings an input under the rules: when it is first shown, and again when it gets the keyboard (a
// drop-down may have been made editable since).
void adopt(QObject *o)
{
    if (auto *combo = qobject_cast<QComboBox *>(o))
        keepTypedTextIfEditable(combo);
    else if (auto *owner = qobject_cast<QComboBox *>(o->parent()); owner && qobject_cast<QLineEdit *>(o))
        keepTypedTextIfEditable(owner);
    if (!isInput(o) || o->property(GuardedProperty).isValid())
        return;
    o->setProperty(GuardedProperty, true);
    o->installEventFilter(altChordGuard());
    if (auto *box = qobject_cast<QLineEdit *>(o))
        ruleOf(box);
}

class InputAdoption : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn)
            adopt(watched);
        return false;
    }
};

}  // namespace

// Ctrl+Alt is how some keyboards type AltGr characters, and AltGr itself may come as the group switch.
bool isAltChord(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return false;
    const QString text = key.text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

void installTypingRules()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // Every input is brought under the rules as it is first shown: none is shown before this runs.
    qApp->installEventFilter(new InputAdoption(qApp));
}

void setAcceptedCharacters(QLineEdit *box, std::function<bool(QChar)> accepts)
{
    if (box)
        ruleOf(box)->accepts = std::move(accepts);
}

void setTypingLimit(QLineEdit *box, int characters)
{
    if (box && characters > 0)
        ruleOf(box)->limit = characters;
}

void keepTypedText(QComboBox *combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Return would otherwise pick the item whose name the typed text is when case is ignored.
    combo->setDuplicatesEnabled(true);
    combo->setCompleter(nullptr);
}

}  // namespace platform
