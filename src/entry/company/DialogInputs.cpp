#include "entry/company/DialogInputs.h"

#include "entry/company/KihonProfile.h"
#include "platform/Prompts.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "print/wrappers/FontMapping.h"
#include "resources/StringTable.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlChangeSize.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// What a number box takes: a digit of half width.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool plain(const QKeyEvent *e)
{
    return !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

DialogInputs::DialogInputs(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

void DialogInputs::addText(QLineEdit *box, Filter filter, LeaveRule onLeave, int typingLimit)
{
    Input in;
    in.kind = Kind::Text;
    in.filter = filter;
    in.onLeave = std::move(onLeave);
    in.kept = box->text();
    m_inputs.insert(box, in);
    box->installEventFilter(this);
    // A digit box holds a number: a paste, a drop or a commit brings one whole or nothing, and a wide
    // digit typed or pasted is read as the narrow one.
    if (filter == Digits)
        platform::setAcceptedCharacters(box, isDigit);
    platform::setTypingLimit(box, typingLimit);
    // Text the program puts into a box the user is not in is what a refusal gives back. While the
    // box has the keyboard its text may be a typed one that a cleaner set again (which marks it
    // unmodified); the box's value is then taken when it gets the keyboard and when its rule takes one.
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString &text) {
        if (!box->isModified() && !box->hasFocus())
            m_inputs[box].kept = text;
    });
}

void DialogInputs::addCombo(QComboBox *combo, LeaveRule onLeave)
{
    Input in;
    in.kind = Kind::Combo;
    in.onLeave = std::move(onLeave);
    m_inputs.insert(combo, in);
    combo->installEventFilter(this);
    // A choice clicked in the list is finished: the next Enter moves on.
    connect(combo, &QComboBox::activated, this, [] { gEditPending = false; });
}

void DialogInputs::addOther(QWidget *input)
{
    Input in;
    in.kind = Kind::Other;
    m_inputs.insert(input, in);
    input->installEventFilter(this);
}

void DialogInputs::addButtons()
{
    platform::pressEveryButtonWithReturn(m_dialog);
}

void DialogInputs::leaveFocused()
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        auto it = m_inputs.find(w);
        if (it != m_inputs.end()) {
            if (it->onLeave)
                it->onLeave();
            return;
        }
    }
}

void DialogInputs::leaveIfTyped(QLineEdit *box)
{
    const auto it = m_inputs.constFind(box);
    if (box->isModified() && it != m_inputs.cend() && it->onLeave)
        it->onLeave();
}

bool DialogInputs::settle(QLineEdit *box, const std::optional<QString> &shown)
{
    if (shown) {
        if (box->text() != *shown)
            box->setText(*shown);
        // What the rule took is the box's value now, also when it did not need changing.
        box->setModified(false);
        m_inputs[box].kept = *shown;
        return true;
    }
    platform::beep();
    box->setText(m_inputs.value(box).kept);
    return false;
}

bool DialogInputs::moveByKey(const QKeyEvent *e)
{
    int key = e->key();
    MdlMain::MoveFocusByKey(key, e->modifiers());
    if (key != 0)
        return false;
    // A button is no input: the same key goes on over it, and over every button after it.
    const int keyCode = e->key();
    const qsizetype buttons = m_dialog->findChildren<QPushButton *>().size();
    for (qsizetype steps = 0; steps < buttons; ++steps) {
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!button || button->window() != m_dialog)
            break;
        int again = keyCode;
        MdlMain::MoveFocusByKey(again, e->modifiers());
        if (QApplication::focusWidget() == button)
            break;
    }
    return true;
}

void DialogInputs::trackComposition(QWidget *w, Input &in, QEvent *event)
{
    const auto *ime = static_cast<const QInputMethodEvent *>(event);
    if (!ime->preeditString().isEmpty()) {
        in.composing = true;
        return;
    }
    if (ime->commitString().isEmpty() && !in.composing)
        return;
    in.composing = false;
    in.committed = true;
    if (in.kind == Kind::Combo)
        gEditPending = true;
    // An Enter that the platform hands on with the committed text belongs to it; a later one is a
    // key of its own.
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, this, [this, guard] {
        if (!guard)
            return;
        auto it = m_inputs.find(guard.data());
        if (it != m_inputs.end())
            it->committed = false;
    });
}

bool DialogInputs::textKey(Input &in, QEvent *event)
{
    auto *e = static_cast<QKeyEvent *>(event);
    if (in.composing)
        return false;
    const bool committed = in.committed;
    in.committed = false;
    if (isEnter(e->key()) && committed)
        return true;
    if (isEnter(e->key())) {
        moveByKey(e);
        // Enter is never handed on, so that it cannot press the dialog's default button.
        return true;
    }
    // Only a plain arrow moves on; with Shift, Ctrl or Alt it stays the box's own key.
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)
        return moveByKey(e);
    const QString text = e->text();
    if (!platform::typesCharacter(text) || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The typing limit is the platform's (platform::setTypingLimit), as for a paste. A digit box
    // refuses anything else as it is typed, with a beep, never later when the box is left.
    if (in.filter != Digits || std::all_of(text.begin(), text.end(), isDigit))
        return false;
    platform::beep();
    return true;
}

bool DialogInputs::comboKey(QComboBox *combo, Input &in, QEvent *event)
{
    auto *e = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyPress) {
        if (in.composing)
            return false;
        const bool committed = in.committed;
        in.committed = false;
        if (!committed)
            gEditPending = false;
        if (isEnter(e->key()))
            return true;
        if (platform::typesCharacter(e->text()))
            gEditPending = true;
        return false;
    }
    // Key release. A Tab released here is the one that moved the focus in, which leaves typing pending.
    if (in.composing || e->isAutoRepeat() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    if (isEnter(e->key()) && plain(e) && !gEditPending) {
        moveByKey(e);
        return true;
    }
    gEditPending = false;
    return false;
}

bool DialogInputs::eventFilter(QObject *watched, QEvent *event)
{
    auto it = m_inputs.find(watched);
    if (it == m_inputs.end())
        return QObject::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    // The focus that comes back when a window, a list or a menu over the dialog closes finds the box
    // as the user left it: a selection made then would let the next key replace the whole text.
    MdlMain::SelectOnFocus(w, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        it->committed = false;
        // Back from a popup list or menu the box was not left and its rule has not run: what it holds
        // may still be refused.
        if (auto *box = qobject_cast<QLineEdit *>(w);
            box && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            it->kept = box->text();
        if (it->kind == Kind::Combo)
            gEditPending = true;
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && it->onLeave)
            it->onLeave();
        break;
    }
    case QEvent::InputMethod:
        trackComposition(w, *it, event);
        break;
    case QEvent::KeyPress:
        if (it->kind == Kind::Text)
            return textKey(*it, event);
        if (it->kind == Kind::Combo)
            return comboKey(static_cast<QComboBox *>(w), *it, event);
        if (isEnter(static_cast<QKeyEvent *>(event)->key()) || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Up)
            return moveByKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (it->kind == Kind::Combo)
            return comboKey(static_cast<QComboBox *>(w), *it, event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

namespace CompanyDialogs {

QFont Font(const QString &faceName, double points, bool bold)
{
    QFont f(FontMapping::familyFor(faceName));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFrame *Band(QWidget *parent, const QString &title, std::initializer_list<QPushButton *> buttons)
{
    auto *band = new QFrame(parent);
    band->setObjectName(QStringLiteral("band"));
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    band->setPalette(pal);
    auto *label = new QLabel(title, band);
    label->setObjectName(QStringLiteral("lblTitle"));
    label->setFont(Font(QStringLiteral("ＭＳ Ｐゴシック"), 14.25, true));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(label);
    row->addStretch();
    for (QPushButton *b : buttons) {
        // The buttons keep the dialog's colours, and the frame that shows the keyboard on one is dark
        // enough to stand out from the band: frames drawn from the band's colour look the same with
        // the keyboard on the button as without it.
        QPalette own = b->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            own.setColor(role, parent->palette().color(role));
        own.setColor(QPalette::Highlight, pal.color(QPalette::Window).darker(200));
        b->setPalette(own);
        b->setParent(band);
        b->setMinimumWidth(88);
        row->addWidget(b);
    }
    return band;
}

QWidget *Heading(QWidget *parent, const QString &text)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 0);
    auto *label = new QLabel(text, box);
    label->setFont(Font(QStringLiteral("ＭＳ ゴシック"), 9.75, true));
    auto *rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    row->addWidget(label);
    row->addWidget(rule, 1);
    return box;
}

QLabel *Hint(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMargin(3);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    label->setPalette(pal);
    return label;
}

QComboBox *TypedCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    platform::keepTypedText(combo);
    return combo;
}

void FillPrefectures(QComboBox *combo)
{
    const QString text = combo->currentText();
    combo->hide();
    combo->clear();
    for (int id = 2201; id <= 2247; ++id)
        combo->addItem(LoadResString(id));
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    combo->show();
}

void FillAddressFromPostalCode(QLineEdit *zipUe, QLineEdit *zipSita, QComboBox *prefecture, QLineEdit *address1,
                               QLineEdit *address2)
{
    const PostalFill::Result found = PostalFill::Lookup(zipUe->text(), zipSita->text(), prefecture->currentText(),
                                                        address1->text(), address2->text());
    if (!found.found) {
        platform::MsgBox(PostalFill::NotFoundMessage(), platform::vbInformation, PostalFill::Title());
        prefecture->setFocus();
        return;
    }
    if (!found.question.isEmpty()
        && platform::MsgBox(found.question, platform::vbQuestion + platform::vbYesNo, PostalFill::Title())
               != platform::vbYes)
        return;
    prefecture->setCurrentIndex(prefecture->findText(found.prefecture));
    prefecture->setEditText(found.prefecture);
    address1->setText(found.address1);
    address2->clear();
    address1->setFocus();
    address1->end(false);
}

void SetTabOrder(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i], widgets[i + 1]);
}

void ScaleDialog(QDialog *dialog)
{
    if (!dialog)
        return;
    dialog->setUpdatesEnabled(false);
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() * gTextZoomFactor);
        w->setFont(f);
    }
    QFont f = dialog->font();
    f.setPointSizeF((f.pointSizeF() > 0 ? f.pointSizeF() : 9.0) * gTextZoomFactor);
    dialog->setFont(f);
    const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1280, 800);
    const QSize scaled(std::min(int(std::lround(dialog->width() * gTextZoomFactor)), area.width()),
                       std::min(int(std::lround(dialog->height() * gTextZoomFactor)), area.height()));
    dialog->setFixedSize(scaled);
    mdlChangeSize::KeepFormOnScreen(dialog);
    dialog->setUpdatesEnabled(true);
}

}  // namespace CompanyDialogs
