#include "platform/widgets/TypingRules.h"

#include "platform/grid/BlockText.h"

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
#include <QTextEdit>

#include <algorithm>
#include <limits>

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

// One code point of a text from position i: one character, or a surrogate pair.
qsizetype pointLength(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// What the window that owns a box has given it beyond the rules of every box.
class BoxRule : public QObject {
public:
    explicit BoxRule(QWidget *box) : QObject(box) { setObjectName(QLatin1String(RuleName)); }

    std::function<bool(QChar)> accepts;
    int limit = 0;
    std::function<bool(const QString &)> intake;
    bool inIntake = false;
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

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A line break counts as the two characters (CR LF) the program stores it as.
qsizetype storedLength(QStringView text)
{
    return text.size() + std::count_if(text.begin(), text.end(), isLineBreak);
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

    // Puts text where the selection is, as one step of the box's undo.
    void insert(const QString &text) const
    {
        if (m_line) {
            m_line->insert(text);
            return;
        }
        // An edit block of its own: text typed just before would otherwise be undone with it.
        QTextCursor cursor = m_area->textCursor();
        cursor.beginEditBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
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

// A tab or a line break: where a cell of a copied table ends.
bool endsCell(QChar c) { return c == u'\t' || isLineBreak(c); }

// How many more characters the box takes when `replaced` of its characters give way to them.
qsizetype roomIn(const Box &box, const BoxRule *rule, qsizetype replaced)
{
    qsizetype limit = box.maxLength();
    if (rule && rule->limit > 0)
        limit = std::min<qsizetype>(limit, rule->limit);
    return limit - (box.length() - replaced);
}

struct Kept {
    QString text;
    bool lost = false;  // something the user brought was left out
};

// Each line break of a text as one "\n": CR LF, CR, LF and the Unicode separators.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::replace_if(text.begin(), text.end(), isLineBreak, u'\n');
    return text;
}

// The code point of one character or surrogate pair; a lone half of a pair stays what it is.
char32_t codeOf(QStringView point)
{
    return point.size() == 2 ? QChar::surrogateToUcs4(point[0], point[1]) : point.front().unicode();
}

// A character that brings nothing: a control character (a tab, a backspace) other than a line break.
bool bringsNothing(char32_t code) { return QChar::category(code) == QChar::Other_Control; }

// What a box keeps of a text brought into it, with room for so many characters. A one-line box keeps
// the first line of the text's first cell. A multi-line box keeps the lines of its first cell, as
// "\n", that cell ending at a tab; the line break that ends a copied cell or row brings nothing. A
// cell copied from a grid or a spreadsheet with line breaks of its own comes quoted, and is read whole.
Kept keptOf(const QString &brought, const BoxRule *rule, qsizetype room, bool lineBreaks, bool wholeCell = false)
{
    Kept kept;
    // A cell already read out of a block is all one cell, quoted or not.
    const grid::FirstCell first =
        wholeCell ? grid::FirstCell{brought, brought.size(), true} : grid::firstCell(brought, lineBreaks);
    QString cell = first.text;
    qsizetype cellEnd = cell.size();
    if (lineBreaks) {
        cell = withLineBreaks(cell);
        if (!first.quoted && first.end == brought.size() && cell.endsWith(u'\n'))
            cell.chop(1);
        cellEnd = cell.size();
    } else {
        cellEnd = std::find_if(cell.cbegin(), cell.cend(), isLineBreak) - cell.cbegin();
    }
    // Tabs, line breaks and control characters past what is kept leave nothing out.
    const auto leftOut = [](QStringView rest) {
        return std::any_of(rest.begin(), rest.end(),
                           [](QChar c) { return !endsCell(c) && !bringsNothing(c.unicode()); });
    };
    kept.lost = leftOut(QStringView(cell).mid(cellEnd)) || leftOut(QStringView(brought).mid(first.end));
    qsizetype used = 0;
    for (qsizetype i = 0; i < cellEnd;) {
        const qsizetype n = pointLength(cell, i);
        const QStringView point = QStringView(cell).mid(i, n);
        i += n;
        const bool lineBreak = point.front() == u'\n';
        const char32_t code = codeOf(point);
        if (!lineBreak && bringsNothing(code))
            continue;
        // Half a surrogate pair is no character; anything else the box does not take is left out.
        if (!lineBreak && (QChar::isSurrogate(code) ||
                           (rule && rule->accepts && !std::all_of(point.begin(), point.end(), rule->accepts)))) {
            kept.lost = true;
            continue;
        }
        const qsizetype size = storedLength(point);
        if (used + size > room) {
            kept.lost = true;
            break;
        }
        used += size;
        kept.text += point;
    }
    return kept;
}

enum class Taken { Nothing, Part, Whole };

// The box's rules alone.
Taken putIn(const Box &box, const QString &brought)
{
    const BoxRule *rule = findRule(box.widget());
    const Kept kept = keptOf(brought, rule, roomIn(box, rule, box.selectedLength()), box.takesLineBreaks());
    if (kept.lost)
        QApplication::beep();
    if (kept.text.isEmpty())
        return Taken::Nothing;
    box.insert(kept.text);
    return kept.lost ? Taken::Part : Taken::Whole;
}

// True when the box's intake took the text. Text the intake brings into the box itself is not handed
// back to it.
bool intakeTook(const Box &box, const QString &brought)
{
    BoxRule *rule = findRule(box.widget());
    if (!rule || !rule->intake || rule->inIntake)
        return false;
    const QScopedValueRollback<bool> busy(rule->inIntake, true);
    return rule->intake(brought);
}

Taken bringIn(const Box &box, const QString &brought)
{
    // What an intake did with the text is its own: counted as taken in part, so that a drag's source
    // keeps its text.
    if (intakeTook(box, brought))
        return Taken::Part;
    return putIn(box, brought);
}

// A typed key that has passed the window's key rules: the intake's, or refused (true) when it does not
// fit the typing limit or the box's own maximum length, as the window's own refusals are, without a
// beep. Qt would put the first half of a surrogate pair into the last place below its maximum.
bool refuseTypedKey(const Box &box, const QKeyEvent &key)
{
    if (!typesCharacter(key))
        return false;
    const QString text = key.text();
    if (intakeTook(box, text))
        return true;
    return storedLength(text) > roomIn(box, findRule(box.widget()), box.selectedLength());
}

// The input method's commit goes in as a paste of the same text does: to the box's intake first, and
// else cut to what the box keeps before the box takes it.
void keepOfCommit(const Box &box, QInputMethodEvent *ime)
{
    const QString commit = ime->commitString();
    if (commit.isEmpty())
        return;
    if (intakeTook(box, commit)) {
        // The intake has put the text where it belongs; the event still ends the composition.
        ime->setCommitString(QString());
        return;
    }
    const BoxRule *rule = findRule(box.widget());
    const Kept kept = keptOf(commit, rule, roomIn(box, rule, box.selectedLength() + ime->replacementLength()),
                             box.takesLineBreaks());
    if (kept.text == commit)
        return;
    if (kept.lost)
        QApplication::beep();
    ime->setCommitString(kept.text, ime->replacementStart(), ime->replacementLength());
}

// The box's own menu, with its paste going by the rules. Qt connects the item to the box's paste
// (a one-line box's own, or that of the text control inside a multi-line box), which takes the
// clipboard whole; newer Qt versions also name the item.
bool showMenu(QWidget *owner, const Box &box, const QContextMenuEvent &event)
{
    // A multi-line box's viewport hands the mouse's menu on to the box, under the box's policy.
    if (owner->contextMenuPolicy() != Qt::DefaultContextMenu ||
        (box.takesLineBreaks() && box.widget()->contextMenuPolicy() != Qt::DefaultContextMenu))
        return false;
    QMenu *menu = box.createStandardContextMenu();
    for (QAction *item : menu->actions()) {
        if (item->objectName() != QLatin1String("edit-paste") &&
            !(box.line() && QObject::disconnect(item, SIGNAL(triggered()), box.line(), SLOT(paste()))))
            continue;
        QObject::disconnect(item, nullptr, box.widget(), nullptr);
        for (QObject *part : box.widget()->children())
            QObject::disconnect(item, nullptr, part, nullptr);
        QObject::connect(item, &QAction::triggered, box.widget(),
                         [box] { bringIn(box, QGuiApplication::clipboard()->text()); });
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

class InputAdoption : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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

void sendInputMethodEvent(QLineEdit *box, QInputMethodEvent *event)
{
    if (const Box rules = boxOf(box))
        keepOfCommit(rules, event);
    static_cast<QObject *>(box)->event(event);
}

QString keptText(const QString &brought, const std::function<bool(QChar)> &accepts, int limit, bool lineBreaks,
                 bool wholeCell, bool *lost)
{
    BoxRule rule(nullptr);
    rule.accepts = accepts;
    const Kept kept =
        keptOf(brought, &rule, limit > 0 ? limit : std::numeric_limits<int>::max(), lineBreaks, wholeCell);
    if (lost)
        *lost = kept.lost;
    return kept.text;
}

void setIntake(QLineEdit *box, std::function<bool(const QString &)> intake)
{
    if (box)
        ruleOf(box)->intake = std::move(intake);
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
