#include "platform/widgets/TypingRules.h"

#include "platform/TextIntake.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/Beep.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {

namespace {

const char *const RuleName = "platform_boxRule";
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

// What the window that owns a box has given it beyond the rules of every box.
class BoxRule : public QObject {
public:
    explicit BoxRule(QWidget *box) : QObject(box) { setObjectName(QLatin1String(RuleName)); }

    std::function<bool(QChar)> accepts;
    int limit = 0;
    std::optional<intake::Kind> kind;
    std::function<bool(const QString &)> takes;
    bool anyCharacters = false;  // the box holds no text of a data file
    bool everyCodePage = false;  // its file holds every character
    std::function<bool(const QString &, bool)> intake;
    bool inIntake = false;
    std::function<bool(bool)> sharedUndo;
};

BoxRule *findRule(const QWidget *box)
{
    return static_cast<BoxRule *>(box->findChild<QObject *>(QLatin1String(RuleName), Qt::FindDirectChildrenOnly));
}

BoxRule *ruleOf(QWidget *box)
{
    if (BoxRule *rule = findRule(box))
        return rule;
    return new BoxRule(box);
}

using intake::codeOf;
using intake::pointLength;
using intake::storedLength;

// A dialog of Qt's own (a file, print, colour or font dialog): its boxes hold names and settings of
// the system, never text of a data file. Every class of this program's windows has a name of its own.
bool isQtsOwnDialog(const QWidget *w)
{
    if (!w->inherits("QDialog"))
        return false;
    const char *name = w->metaObject()->className();
    return name[0] == 'Q' && qstrcmp(name, "QDialog") != 0;
}

// Whether what the box holds goes into a data file, which takes the characters of code page 932
// alone: a box of this program's windows that was not told otherwise.
bool holdsFileText(const QWidget *box)
{
    if (const BoxRule *rule = findRule(box); rule && rule->anyCharacters)
        return false;
    for (const QWidget *w = box; w; w = w->parentWidget())
        if (isQtsOwnDialog(w))
            return false;
    return true;
}

// A text brought into the box, each character as the box keeps it: as the data file holds it where
// the box's text goes into one.
QString asBrought(const QWidget *box, const QString &text)
{
    return holdsFileText(box) ? intake::fileFormOf(text) : text;
}

// Ends the step of a line's undo that its latest edits make, so that the next edit is a step of its
// own. A line ends a step where its caret moves: the caret goes a character aside and back, with the
// selection as it was. (An empty line has no place aside, nor anything a step could give back but
// what went before.)
void endUndoStep(QLineEdit *line)
{
    const int length = int(line->text().size());
    if (length == 0)
        return;
    const QSignalBlocker quiet(line);
    const int caret = line->cursorPosition();
    const int start = line->hasSelectedText() ? line->selectionStart() : -1;
    const int selected = int(line->selectedText().size());
    line->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    if (start < 0)
        line->setCursorPosition(caret);
    else if (caret == start)
        line->setSelection(start + selected, -selected);
    else
        line->setSelection(start, selected);
}

// The text of a box the rules hold: one line, or several in a multi-line box. A multi-line box
// receives its mouse on its viewport.
class Box {
public:
    Box() = default;
    Box(QLineEdit *line) : m_line(line) {}
    Box(QPlainTextEdit *area) : m_area(area) {}

    explicit operator bool() const { return m_line || m_area; }
    QWidget *widget() const { return m_line ? static_cast<QWidget *>(m_line) : m_area; }
    QLineEdit *line() const { return m_line; }
    bool takesLineBreaks() const { return m_area; }
    bool receivesMouseAt(const QObject *o) const { return o == (m_line ? m_line : m_area->viewport()); }
    bool isPartOf(const QObject *o) const { return o == widget() || (m_area && o == m_area->viewport()); }

    qsizetype length() const { return m_line ? m_line->text().size() : storedLength(m_area->toPlainText()); }
    qsizetype selectedLength() const
    {
        return m_line ? m_line->selectedText().size() : storedLength(m_area->textCursor().selectedText());
    }
    qsizetype maxLength() const { return m_line ? m_line->maxLength() : std::numeric_limits<int>::max(); }
    // The box's text and its selection, a line break as "\n".
    intake::Target target() const
    {
        if (m_line) {
            const qsizetype start = m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
            return {m_line->text(), start, m_line->selectedText().size()};
        }
        const QTextCursor cursor = m_area->textCursor();
        return {m_area->toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    bool hasSelection() const { return m_line ? m_line->hasSelectedText() : m_area->textCursor().hasSelection(); }
    qsizetype caret() const { return m_line ? m_line->cursorPosition() : m_area->textCursor().position(); }
    // Selects length UTF-16 units from start, held to the text and widened to whole characters: a
    // range that starts or ends between the two halves of a surrogate pair takes in the whole pair,
    // which is never split.
    void select(qsizetype start, qsizetype length) const
    {
        const QString text = m_line ? m_line->text() : m_area->toPlainText();
        const qsizetype size = text.size();
        start = std::clamp<qsizetype>(start, 0, size);
        qsizetype end = start + std::clamp<qsizetype>(length, 0, size - start);
        const auto insidePair = [&](qsizetype at) {
            return at > 0 && at < size && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
        };
        if (insidePair(start))
            --start;
        if (insidePair(end))
            ++end;
        if (m_line) {
            m_line->setSelection(int(start), int(end - start));
            return;
        }
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        m_area->setTextCursor(cursor);
    }

    // Puts text where the selection is, as one step of the box's undo.
    void insert(const QString &text) const
    {
        if (m_line) {
            // A line's insert goes on with the keys typed before it, and the keys typed after it go on
            // with it: undo would take back the typing with the paste.
            endUndoStep(m_line);
            m_line->insert(text);
            endUndoStep(m_line);
            return;
        }
        // An edit block of its own: text typed just before would otherwise be undone with it.
        QTextCursor cursor = m_area->textCursor();
        cursor.beginEditBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
        // Keys typed straight after the block would go on with it, as they do after an input method's
        // commit, unless the text counts as unchanged: nothing here reads that mark, and the next key
        // sets it again.
        m_area->document()->setModified(false);
        m_area->setTextCursor(cursor);
        m_area->ensureCursorVisible();
    }
    // The caret, with nothing selected, where a point of the widget that receives the mouse is.
    void placeCaretAt(const QPoint &at) const
    {
        if (m_line) {
            m_line->deselect();
            m_line->setCursorPosition(m_line->cursorPositionAt(at));
        } else {
            m_area->setTextCursor(m_area->cursorForPosition(at));
        }
    }
    void deselect() const
    {
        if (m_line) {
            m_line->deselect();
        } else {
            QTextCursor cursor = m_area->textCursor();
            cursor.clearSelection();
            m_area->setTextCursor(cursor);
        }
    }
    QMenu *createStandardContextMenu() const
    {
        return m_line ? m_line->createStandardContextMenu() : m_area->createStandardContextMenu();
    }

private:
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_area = nullptr;
};

// The rule of the value a box holds: what the window gave it, within the box's own maximum length.
intake::Rule valueRule(const Box &box, const BoxRule *rule)
{
    intake::Rule value;
    value.lineBreaks = box.takesLineBreaks();
    value.limit = int(std::min<qsizetype>(box.maxLength(), std::numeric_limits<int>::max()));
    if (value.limit == std::numeric_limits<int>::max())
        value.limit = 0;
    value.fileText = holdsFileText(box.widget());
    if (!rule)
        return value;
    value.everyCodePage = rule->everyCodePage;
    value.accepts = rule->accepts;
    if (rule->limit > 0 && (value.limit <= 0 || rule->limit < value.limit))
        value.limit = rule->limit;
    value.kind = rule->kind.value_or(intake::holdsValue(rule->accepts) ? intake::Kind::Value : intake::Kind::Text);
    value.takes = rule->takes;
    return value;
}

// How many more characters the box takes when `replaced` of its characters give way to them.
qsizetype roomIn(const Box &box, const BoxRule *rule, qsizetype replaced)
{
    qsizetype limit = box.maxLength();
    if (rule && rule->limit > 0)
        limit = std::min<qsizetype>(limit, rule->limit);
    return limit - (box.length() - replaced);
}

enum class Taken { Nothing, Part, Whole };

// The box's rules alone.
Taken putIn(const Box &box, const QString &brought)
{
    const intake::Result kept = intake::bring(brought, valueRule(box, findRule(box.widget())), box.target());
    if (kept.lost)
        platform::beep();
    if (!kept.inserted || kept.inserted->isEmpty())
        return Taken::Nothing;
    box.insert(*kept.inserted);
    return kept.lost ? Taken::Part : Taken::Whole;
}

// Whether the box has an intake that text brought in goes to now. Text the intake brings into the box
// itself is not handed back to it.
bool intakeWaits(const Box &box)
{
    const BoxRule *rule = findRule(box.widget());
    return rule && rule->intake && !rule->inIntake;
}

// True when the box's intake took the text.
bool intakeTook(const Box &box, const QString &brought, bool typed)
{
    if (!intakeWaits(box))
        return false;
    BoxRule *rule = findRule(box.widget());
    const QScopedValueRollback<bool> busy(rule->inIntake, true);
    return rule->intake(brought, typed);
}

Taken bringIn(const Box &box, const QString &brought)
{
    // What an intake did with the text is its own: counted as taken in part, so that a drag's source
    // keeps its text. The text is read as the file holds it only for an intake: the box's own rules
    // read it so themselves, after cutting it to what the box can take.
    if (intakeWaits(box) && intakeTook(box, asBrought(box.widget(), brought), false))
        return Taken::Part;
    return putIn(box, brought);
}

// A typed key that has passed the window's key rules: the intake's, or refused (true), with a beep as
// the window's own refusals have, when it is a character no data file holds or does not fit the typing
// limit or the box's own maximum length. Qt would put the first half of a surrogate pair into the last
// place below its maximum, and drop a key past it without a sound.
bool refuseTypedKey(const Box &box, const QKeyEvent &key)
{
    if (!typesCharacter(key))
        return false;
    const QString text = key.text();
    const BoxRule *rule = findRule(box.widget());
    if (holdsFileText(box.widget()) && !intake::entersFile(text, rule && rule->everyCodePage)) {
        platform::beep();
        return true;
    }
    if (intakeTook(box, text, true))
        return true;
    if (storedLength(text) <= roomIn(box, rule, box.selectedLength()))
        return false;
    platform::beep();
    return true;
}

// The input method's commit goes in as a paste of the same text does: to the box's intake first, and
// else as much of it as the box keeps of a paste. A commit that replaces text around the caret (a
// conversion done again) replaces it as a paste replaces the selection.
void keepOfCommit(const Box &box, QInputMethodEvent *ime)
{
    const QString commit = ime->commitString();
    if (commit.isEmpty())
        return;
    // The commit goes where it is checked: the range it names is selected, held to the text and to
    // whole characters (a range that starts or ends inside a surrogate pair replaces the pair), and
    // never handed on to the box, which would put the commit where the range says, past the end of its
    // text after blanks it adds.
    const bool ranged = ime->replacementLength() > 0 || ime->replacementStart() != 0;
    // Where the caret stood, for a commit refused after its range was selected: the box is left as it
    // was, with no range selected for the next key to replace.
    const qsizetype caret = box.hasSelection() || !ranged ? -1 : box.caret();
    if (caret >= 0)
        box.select(caret + ime->replacementStart(), std::max(ime->replacementLength(), 0));
    const bool replaces = ime->replacementLength() > 0 || (caret >= 0 && box.hasSelection());
    const QString brought = asBrought(box.widget(), commit);
    // A single character committed where nothing is replaced is what an input method types: the
    // intake takes it as a typed key.
    const bool typed = brought.size() == qsizetype(pointLength(brought, 0)) && !replaces;
    const QString before = box.target().text;
    if (intakeTook(box, brought, typed)) {
        // The intake has put the text where it belongs; the event still ends the composition.
        if (caret >= 0 && box.target().text == before)
            box.select(caret, 0);
        ime->setCommitString(QString());
        return;
    }
    const intake::Result kept = intake::bring(brought, valueRule(box, findRule(box.widget())), box.target());
    if (kept.lost)
        platform::beep();
    const QString inserted = kept.inserted.value_or(QString());
    if (inserted.isEmpty() && caret >= 0)
        box.select(caret, 0);
    if (inserted != commit || ranged)
        ime->setCommitString(inserted);
}

// The items of a box's own menu that the rules take over: its paste, which goes by the rules, and its
// undo and redo, which go as their keys go (a window may take those keys, for a value filled into
// several boxes at once). Qt connects an item to the box's own slot (a one-line box's, or that of the
// text control inside a multi-line box); newer Qt versions also name the item.
enum class MenuCommand { Other, Paste, Undo, Redo };

MenuCommand commandOf(QAction *item, const Box &box)
{
    const auto is = [&](const char *name, const char *slot) {
        return item->objectName() == QLatin1String(name) ||
               (box.line() && QObject::disconnect(item, SIGNAL(triggered()), box.line(), slot));
    };
    if (is("edit-paste", SLOT(paste())))
        return MenuCommand::Paste;
    if (is("edit-undo", SLOT(undo())))
        return MenuCommand::Undo;
    if (is("edit-redo", SLOT(redo())))
        return MenuCommand::Redo;
    return MenuCommand::Other;
}

void pressKey(QWidget *widget, QKeySequence::StandardKey command)
{
    const QKeyCombination k = QKeySequence(command)[0];
    QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
    QCoreApplication::sendEvent(widget, &press);
}

bool showMenu(QWidget *owner, const Box &box, const QContextMenuEvent &event)
{
    // A multi-line box's viewport hands the mouse's menu on to the box, under the box's policy.
    if (owner->contextMenuPolicy() != Qt::DefaultContextMenu ||
        (box.takesLineBreaks() && box.widget()->contextMenuPolicy() != Qt::DefaultContextMenu))
        return false;
    QMenu *menu = box.createStandardContextMenu();
    for (QAction *item : menu->actions()) {
        const MenuCommand command = commandOf(item, box);
        if (command == MenuCommand::Other)
            continue;
        const BoxRule *rule = findRule(box.widget());
        if (command != MenuCommand::Paste && rule && rule->sharedUndo)
            item->setEnabled(rule->sharedUndo(command == MenuCommand::Redo));
        QObject::disconnect(item, nullptr, box.widget(), nullptr);
        for (QObject *part : box.widget()->children())
            QObject::disconnect(item, nullptr, part, nullptr);
        QObject::connect(item, &QAction::triggered, box.widget(), [box, command] {
            if (command == MenuCommand::Paste)
                bringIn(box, QGuiApplication::clipboard()->text());
            else
                pressKey(box.widget(), command == MenuCommand::Undo ? QKeySequence::Undo : QKeySequence::Redo);
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
}

bool dropInto(const Box &box, QWidget *target, QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasText())
        return false;
    // Text moved within the box is the box's already.
    if (box.isPartOf(event->source()) && event->dropAction() == Qt::MoveAction)
        return false;
    box.placeCaretAt(event->position().toPoint());
    switch (bringIn(box, data->text())) {
    case Taken::Whole:
        event->acceptProposedAction();
        break;
    case Taken::Part:
        // What was left out stays where it came from.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        break;
    case Taken::Nothing:
        event->ignore();
        break;
    }
    // The box drops the caret it showed while the drag was over it.
    QDragLeaveEvent over;
    QCoreApplication::sendEvent(target, &over);
    return true;
}

// The box an event brings text into: a one-line box, or the box of an editable drop-down, which hands
// its keys, commits and menu on to it. What a spin box's own box takes is its number's business. A
// multi-line box comes under the rules once it is given any (its viewport takes its mouse).
Box boxOf(QObject *o)
{
    if (auto *box = qobject_cast<QLineEdit *>(o))
        return box->isReadOnly() || qobject_cast<QAbstractSpinBox *>(box->parent()) ? Box() : Box(box);
    if (auto *combo = qobject_cast<QComboBox *>(o); combo && combo->lineEdit() && !combo->lineEdit()->isReadOnly())
        return combo->lineEdit();
    auto *area = qobject_cast<QPlainTextEdit *>(o);
    if (auto *owner = qobject_cast<QPlainTextEdit *>(o->parent()); !area && owner && owner->viewport() == o)
        area = owner;
    if (area && !area->isReadOnly() && findRule(area))
        return area;
    return Box();
}

// Brings what the user brings into a box by the rules. It must see a key after the window's own key
// rules, which may refuse it: filters run latest installed first, so this one is installed on each
// widget as it is made, before the window can install any.
class UserText : public QObject {
public:
    using QObject::QObject;

    void watch(QObject *widget)
    {
        if (m_watched.contains(widget))
            return;
        m_watched.insert(widget);
        connect(widget, &QObject::destroyed, this, [this, widget] { m_watched.remove(widget); });
        widget->installEventFilter(this);
    }

    // Ahead of the filters installed on the widget so far.
    void watchFirst(QObject *widget)
    {
        watch(widget);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        const Box box = boxOf(watched);
        if (!box)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                bringIn(box, QGuiApplication::clipboard()->text());
                return true;
            }
            return refuseTypedKey(box, *key);
        }
        case QEvent::InputMethod:
            keepOfCommit(box, static_cast<QInputMethodEvent *>(event));
            return false;
        case QEvent::ContextMenu:
            return showMenu(static_cast<QWidget *>(watched), box, *static_cast<QContextMenuEvent *>(event));
        case QEvent::Drop:
            return box.receivesMouseAt(watched) &&
                   dropInto(box, static_cast<QWidget *>(watched), static_cast<QDropEvent *>(event));
        default: {
            // A middle click pastes the text selected anywhere, where the platform has such a text.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!box.receivesMouseAt(watched) || mouse->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            box.deselect();
            bringIn(box, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        }
    }

private:
    QSet<QObject *> m_watched;
};

UserText *userText()
{
    static UserText *filter = new UserText(qApp);
    return filter;
}

// A text area's own filter on its viewport takes the mouse's menu, drops and clicks there before any
// filter installed earlier: the rules go ahead of it once the area has any.
BoxRule *ruleOf(QPlainTextEdit *area)
{
    userText()->watchFirst(area->viewport());
    return ruleOf(static_cast<QWidget *>(area));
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
}

// A typed key as the box keeps it, before any window's own key rule sees the key: a character the data
// file holds under another code as that one (〜 as ～), where the box's text goes into a file, and a
// full-width digit (or comma, minus sign, letter) typed into a box that holds a value as the
// half-width one the box takes.
bool typedAsKept(QObject *watched, QKeyEvent *key)
{
    if (!typesCharacter(*key))
        return false;
    const Box box = boxOf(watched);
    if (!box)
        return false;
    QString kept = asBrought(box.widget(), key->text());
    const BoxRule *rule = findRule(box.widget());
    if (rule && rule->accepts && valueRule(box, rule).kind != intake::Kind::Text)
        kept = intake::halfWidthFor(kept, rule->accepts);
    if (kept == key->text())
        return false;
    QKeyEvent narrowed(QEvent::KeyPress, key->key(), key->modifiers(), kept, key->isAutoRepeat(),
                       ushort(key->count()));
    QCoreApplication::sendEvent(watched, &narrowed);
    key->setAccepted(narrowed.isAccepted());
    return true;
}

// Ctrl+Y redoes in every box, as Ctrl+Shift+Z does, also where the platform's keys give redo to
// Ctrl+Shift+Z alone: it goes to the box as the platform's redo key, which the box, or a window that
// takes the undo of its boxes, acts on. An editable drop-down and a number box hold the keyboard for
// their box and hand the key on to it: there the key goes to them, as the box's keys do.
bool redoByCtrlY(QObject *watched, QKeyEvent *key)
{
    if (key->key() != Qt::Key_Y || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
        key->matches(QKeySequence::Redo))
        return false;
    auto *combo = qobject_cast<QComboBox *>(watched);
    auto *line = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(watched);
    auto *area = qobject_cast<QPlainTextEdit *>(watched);
    auto *number = qobject_cast<QAbstractSpinBox *>(watched);
    if (!(line && !line->isReadOnly()) && !(area && !area->isReadOnly()) && !(number && !number->isReadOnly()))
        return false;
    pressKey(static_cast<QWidget *>(watched), QKeySequence::Redo);
    return true;
}

class InputAdoption : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return redoByCtrlY(watched, static_cast<QKeyEvent *>(event)) ||
                   typedAsKept(watched, static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn)
            adopt(watched);
        // A widget is reported to its parent as it is made, before its own class is: whether it is a
        // box is seen only when an event comes.
        else if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                userText()->watch(child);
        }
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
    return typesCharacter(key.text());
}

bool typesCharacter(const QString &keyText)
{
    if (keyText.isEmpty())
        return false;
    // What Qt's own inputs take from a key: a character outside the Basic Multilingual Plane comes as
    // a surrogate pair, whose first half alone is nothing printable.
    const char32_t code = codeOf(QStringView(keyText).left(pointLength(keyText, 0)));
    switch (QChar::category(code)) {
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
        return true;
    default:
        return QChar::isPrint(code);
    }
}

bool typesCharacter(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    return !((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) && !isAltChord(key) &&
           typesCharacter(key.text());
}

void installTypingRules()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // Every input is brought under the rules as it is made and first shown: none is made before this
    // runs.
    qApp->installEventFilter(new InputAdoption(qApp));
}

void setAcceptedCharacters(QLineEdit *box, std::function<bool(QChar)> accepts)
{
    if (box)
        ruleOf(box)->accepts = std::move(accepts);
}

void setAcceptedCharacters(QPlainTextEdit *box, std::function<bool(QChar)> accepts)
{
    if (box)
        ruleOf(box)->accepts = std::move(accepts);
}

void setTypingLimit(QLineEdit *box, int characters)
{
    if (box && characters > 0)
        ruleOf(box)->limit = characters;
}

void setTypingLimit(QPlainTextEdit *box, int characters)
{
    if (box && characters > 0)
        ruleOf(box)->limit = characters;
}

void pasteText(QLineEdit *box, const QString &text)
{
    if (box && !box->isReadOnly())
        bringIn(box, text);
}

void pasteText(QPlainTextEdit *box, const QString &text)
{
    if (box && !box->isReadOnly())
        bringIn(box, text);
}

bool takesWhole(QLineEdit *box, const QString &text)
{
    const Box rules = box ? boxOf(box) : Box();
    if (!rules)
        return false;
    const intake::Result kept =
        intake::bring(text, valueRule(rules, findRule(box)), intake::Target::whole(box->text()), true);
    return kept.inserted == text && !kept.lost;
}

void sendInputMethodEvent(QLineEdit *box, QInputMethodEvent *event)
{
    if (const Box rules = boxOf(box))
        keepOfCommit(rules, event);
    static_cast<QObject *>(box)->event(event);
}

void setIntake(QLineEdit *box, std::function<bool(const QString &, bool)> intake)
{
    if (box)
        ruleOf(box)->intake = std::move(intake);
}

void setSharedUndo(QLineEdit *box, std::function<bool(bool)> available)
{
    if (box)
        ruleOf(box)->sharedUndo = std::move(available);
}

void setValueKind(QLineEdit *box, intake::Kind kind)
{
    if (box)
        ruleOf(box)->kind = kind;
}

void setStoreRule(QLineEdit *box, std::function<bool(const QString &)> takes)
{
    if (box)
        ruleOf(box)->takes = std::move(takes);
}

void setStoreRule(QPlainTextEdit *box, std::function<bool(const QString &)> takes)
{
    if (box)
        ruleOf(box)->takes = std::move(takes);
}

void takeAnyCharacters(QLineEdit *box)
{
    if (box)
        ruleOf(box)->anyCharacters = true;
}

void takeAnyCharacters(QPlainTextEdit *box)
{
    if (box)
        ruleOf(box)->anyCharacters = true;
}

void takeEveryCodePage(QLineEdit *box)
{
    if (box)
        ruleOf(box)->everyCodePage = true;
}

void takeEveryCodePage(QPlainTextEdit *box)
{
    if (box)
        ruleOf(box)->everyCodePage = true;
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
