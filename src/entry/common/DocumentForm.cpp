#include "entry/common/DocumentForm.h"

#include "entry/common/EntryGrid.h"
#include "entry/common/PaperGeometry.h"
#include "entry/common/PaperPage.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/ControlFace.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "resources/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainStartup.h"
#include "shell/ToolIcons.h"
#include "shell/basDeviceBits.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEModeWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The checked option of the set an unchecked option button belongs to; nothing for any other control.
QAbstractButton *chosenOption(QWidget *control)
{
    auto *option = qobject_cast<QRadioButton *>(control);
    if (!option || option->isChecked())
        return nullptr;
    if (QButtonGroup *group = option->group())
        return group->exclusive() ? group->checkedButton() : nullptr;
    if (!option->autoExclusive() || !option->parentWidget())
        return nullptr;
    for (QRadioButton *other : option->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && other->isChecked())
            return other;
    return nullptr;
}

// The control of a window whose access key (the underlined letter of its text) Alt+key is: a label's
// box, a button; nothing when no shown control of the window has that letter.
QWidget *accessKeyControl(const QWidget *window, const QKeyEvent &key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QLabel *label : window->findChildren<QLabel *>()) {
        QWidget *box = label->buddy();
        if (box && label->isVisible() && box->isVisible() && box->isEnabled() &&
            QKeySequence::mnemonic(label->text()) == pressed)
            return label;
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    return nullptr;
}

// Takes the key press that follows a claimed access key, wherever the focus is, and acts as the
// control's access key does: a label gives its box the keyboard, a button takes it and is pressed.
class AccessKeyPress : public QObject {
public:
    AccessKeyPress(QWidget *focus, QWidget *control, int key)
        : QObject(focus), m_focus(focus), m_control(control), m_key(key)
    {
        focus->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_focus || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        // Only the press that follows belongs here; anything else ends the wait.
        const bool ours = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key;
        QPointer<QWidget> control = m_control;
        deleteLater();
        m_focus->removeEventFilter(this);
        if (!ours)
            return false;
        if (auto *label = qobject_cast<QLabel *>(control.data()); label && label->buddy())
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
        else if (auto *button = qobject_cast<QAbstractButton *>(control.data())) {
            if (button->focusPolicy() != Qt::NoFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        }
        return true;
    }

private:
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_control;
    int m_key;
};

QWidget *frameOf(QWidget *form)
{
    QWidget *parent = form->parentWidget();
    return parent && parent->inherits("QMdiSubWindow") ? parent : form;
}

}  // namespace

DocumentForm::DocumentForm(int documentIndex, QWidget *parent)
    : QWidget(parent), tlb(new QToolBar(this)), m_documentIndex(documentIndex)
{
    Hourglass wait;
    mdlControlform::setFormTag(this, mdlControlform::DocumentTag(documentIndex));
    setWindowTitle(Caption(documentIndex));
    setObjectName(QStringLiteral("DocumentForm%1").arg(documentIndex));
    if (basDeviceBits::GetColorBits() >= 9)
        setWindowIcon(ToolIcons::icon(QStringLiteral("pen")));
    // The face of the windows' own controls; a window with another sets it after this.
    setFont(platform::controlFace());
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setMovable(false);
    tlb->setFloatable(false);
    tlb->setIconSize(QSize(20, 20));
    tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    resize(PaperPage::px(11500), PaperPage::px(9000));
    // Ahead of every control of the window: a grid or a box would take PageDown and PageUp as its own.
    for (const auto &[keys, step] : {std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), 1},
                                     std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), -1}}) {
        auto *turn = new QShortcut(QKeySequence(keys), this);
        turn->setContext(Qt::WidgetWithChildrenShortcut);
        connect(turn, &QShortcut::activated, this, [this, step] { TurnPage(step); });
    }
}

DocumentForm::~DocumentForm()
{
    // Children may still report focus changes while they go; nothing may reach this half-gone window.
    m_closing = true;
    for (auto it = m_inputs.constBegin(); it != m_inputs.constEnd(); ++it)
        it.key()->removeEventFilter(this);
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it)
        it.key()->removeEventFilter(this);
}

QString DocumentForm::Caption(int documentIndex)
{
    return QStringLiteral("データ入力 - ") + LoadResString(10 + documentIndex);
}

// ------------------------------------------------------------------------------------ life cycle

bool DocumentForm::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchFrame();
    // Once the window has made all its inputs, before it first shows.
    if (event->type() == QEvent::Polish)
        putToolbarLast();
    // A letter the window's own controls carry is theirs while the keyboard is in the window; every
    // other Alt+letter goes on to the frame's menu bar. Left to the shortcuts, a letter both use
    // would go to the one and the other by turns.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        if (QWidget *control = accessKeyControl(this, *key); control && focus && isAncestorOf(focus)) {
            new AccessKeyPress(focus, control, key->key());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void DocumentForm::watchFrame()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || m_frameWatched)
        return;
    m_frameWatched = true;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive) && !m_closing)
            Form_Activate();
        if (!now.testFlag(Qt::WindowMinimized))
            Form_Resize();
    });
    // Joining the frame is the end of the old Load: placement asked before it happens now.
    if (m_menuSide)
        PlaceBesideMenu();
}

bool DocumentForm::setMenuSide(bool beside)
{
    m_menuSide = beside;
    if (beside && qobject_cast<QMdiSubWindow *>(parentWidget()))
        PlaceBesideMenu();
    return true;
}

void DocumentForm::PlaceBesideMenu()
{
    m_menuSide = false;
    if (qobject_cast<QMdiSubWindow *>(parentWidget()))
        mdlControlform::PlaceBesideNavigator(this);
}

void DocumentForm::Form_Activate()
{
    basMenuStatus::SetMenuMode(MenuModeEntry);
    RefreshLists();
    frameCommands::navigator().SyncDataList(m_documentIndex);
    if (m_menuSide)
        PlaceBesideMenu();
    ReShow();
    m_savedText.clear();
    if (m_firstActivation) {
        // Return presses a button that has the keyboard, as on Windows (outside a dialog a button
        // would take only Space); a button that is one of the inputs keeps its own Enter rule.
        for (QPushButton *button : findChildren<QPushButton *>())
            if (!InputFor(button))
                platform::pressWithReturn(button);
        putToolbarLast();
        FirstActivate();
        m_firstActivation = false;
    }
    for (EntryGrid *grid : std::as_const(m_grids))
        grid->FocusKept();
    AfterActivate();
}

void DocumentForm::closeEvent(QCloseEvent *event)
{
    // The window never refuses to close; what the user put into the focused input or grid cell is
    // kept first (a mouse paste raises no key that would have stored it).
    CommitFocusedInput();
    Form_Unload();
    m_closing = true;
    basMenuStatus::RemoveWindowListItem(windowTitle());
    if (!m_statusKeptOnClose)
        ClearHint();
    event->accept();
}

bool DocumentForm::CommitInput()
{
    CommitFocusedInput();
    return true;
}

void DocumentForm::CommitFocusedInput()
{
    for (EntryGrid *grid : std::as_const(m_grids))
        grid->Commit();
    if (QWidget *input = InputFor(focusWidget()))
        leaveInput(input);
}

// --------------------------------------------------------------------------------------- toolbar

void DocumentForm::BuildToolbar(const QList<ToolButton> &pageButtons)
{
    tlb->hide();
    tlb->clear();
    auto add = [this](const ToolButton &b) {
        if (b.key.isEmpty()) {
            tlb->addSeparator();
            return;
        }
        QAction *action = tlb->addAction(ToolIcons::icon(b.image), b.caption);
        action->setObjectName(b.key);
        action->setToolTip(b.tooltip);
        action->setStatusTip(b.tooltip);
        connect(action, &QAction::triggered, this, [this, key = b.key] { tlb_ButtonClick(key); });
    };
    add({QStringLiteral("close"), QStringLiteral("閉じる"), QStringLiteral("画面を閉じます"), QStringLiteral("close")});
    add({});
    for (const ToolButton &b : pageButtons)
        add(b);
    if (!pageButtons.isEmpty())
        add({});
    add({QStringLiteral("prefrm"), QStringLiteral("前の書類"), QStringLiteral("前の書類の入力画面を表示します"),
         QStringLiteral("page4")});
    add({QStringLiteral("nextfrm"), QStringLiteral("次の書類"), QStringLiteral("次の書類の入力画面を表示します"),
         QStringLiteral("page5")});
    if (m_documentIndex == 0)
        Button(QStringLiteral("prefrm"))->setEnabled(false);
    for (QAction *action : tlb->actions()) {
        if (auto *button = qobject_cast<QToolButton *>(tlb->widgetForAction(action))) {
            button->setFocusPolicy(Qt::TabFocus);
            platform::pressWithReturn(button);
        }
    }
    putToolbarLast();
    tlb->show();
}

bool DocumentForm::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->isVisible() || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    // The control with the keyboard is going with its page: the keyboard goes on to an input, never
    // to the toolbar, whose buttons are for Tab alone.
    QList<QWidget *> buttons;
    for (QAction *action : tlb->actions())
        if (QWidget *button = tlb->widgetForAction(action); button && (button->focusPolicy() & Qt::TabFocus))
            buttons << button;
    for (QWidget *button : std::as_const(buttons))
        button->setFocusPolicy(Qt::NoFocus);
    const bool moved = QWidget::focusNextPrevChild(next);
    for (QWidget *button : std::as_const(buttons))
        button->setFocusPolicy(Qt::TabFocus);
    return moved;
}

void DocumentForm::putToolbarLast()
{
    // The buttons follow the window's last input in the Tab order, so that the window's first input
    // stays the first and Tab reaches the buttons from the last one.
    // (Qt orders only controls that take the keyboard.)
    QWidget *last = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && !tlb->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            last = w;
    if (!last)
        return;
    for (QAction *action : tlb->actions()) {
        QWidget *button = tlb->widgetForAction(action);
        if (!button || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(last, button);
        last = button;
    }
}

QAction *DocumentForm::Button(const QString &key) const
{
    for (QAction *action : tlb->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void DocumentForm::tlb_ButtonClick(const QString &key)
{
    tlb->update();
    if (key == QLatin1String("close"))
        mdlControlform::UnloadForm(this);
    else if (key == QLatin1String("prefrm"))
        mdlControlform::ShowDocumentForm(m_documentIndex - 1);
    else if (key == QLatin1String("nextfrm"))
        mdlControlform::ShowDocumentForm(m_documentIndex + 1);
    else {
        PageButton(key);
        LandInShownPage();
    }
}

void DocumentForm::SetPageKeys(const QStringList &keys) { m_pageKeys = keys; }

void DocumentForm::TurnPage(int step)
{
    const int count = int(m_pageKeys.size());
    int shown = -1;
    for (int i = 0; i < count; ++i)
        if (QAction *button = Button(m_pageKeys[i]); button && !button->isEnabled())
            shown = i;
    if (count < 2 || shown < 0)
        return;
    tlb_ButtonClick(m_pageKeys[((shown + step) % count + count) % count]);
}

void DocumentForm::LandInShownPage()
{
    QWidget *page = m_visiblePage;
    if (!page || m_closing)
        return;
    QWidget *focus = QApplication::focusWidget();
    // (The window's frame takes the keyboard when the control that had it went with its page.)
    if (focus && focus != frameOf(this) && !isAncestorOf(focus))
        return;
    if (focus && focus->isVisible() && (focus == page || page->isAncestorOf(focus)))
        return;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w == page || page->isAncestorOf(w)) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ----------------------------------------------------------------------------------------- pages

PaperPage *DocumentForm::AddPaperPage(const QString &name, double widthTwips, double heightTwips)
{
    auto *page = new PaperPage(this);
    page->setObjectName(name);
    page->hide();
    m_paperPages << page;
    m_sheetDesign.insert(page, QSizeF(widthTwips, heightTwips));
    page->setSheetTwips(QSizeF(widthTwips * m_sheetWidthZoom, heightTwips * m_zoom));
    return page;
}

void DocumentForm::AddGridPage(QWidget *page)
{
    page->setParent(this);
    page->hide();
    m_gridPages << page;
}

void DocumentForm::ShowPageWidget(QWidget *page)
{
    for (PaperPage *p : std::as_const(m_paperPages))
        if (p != page)
            p->hide();
    for (QWidget *g : std::as_const(m_gridPages))
        if (g != page)
            g->hide();
    m_visiblePage = page;
    Form_Resize();
    if (page)
        page->show();
}

void DocumentForm::Form_Resize()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->isMinimized())
        return;
    const int minimum = PaperPage::px(PaperGeometry::MinClient);
    const int w = std::max(width(), minimum);
    const int h = std::max(height(), minimum);
    const int barHeight = tlb->sizeHint().height();
    tlb->setGeometry(0, 0, w, barHeight);
    const QRect below(0, barHeight, w, std::max(0, h - barHeight));
    for (PaperPage *page : std::as_const(m_paperPages)) {
        page->setGeometry(below);
        page->Arrange();
    }
    for (QWidget *grid : std::as_const(m_gridPages))
        grid->setGeometry(below);
}

void DocumentForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// ------------------------------------------------------------------------------ placed controls

void DocumentForm::Place(QWidget *control, double left, double top, double width, double height)
{
    const Placed placed{QRectF(left, top, width, height), control->font().pointSizeF()};
    m_placed.insert(control, placed);
    applyPlacement(control, placed);
}

void DocumentForm::applyPlacement(QWidget *control, const Placed &placed)
{
    const QRectF r(placed.design.x() * m_zoom, placed.design.y() * m_zoom, placed.design.width() * m_zoom,
                   placed.design.height() * m_zoom);
    control->setGeometry(PaperPage::px(r.x()), PaperPage::px(r.y()), PaperPage::px(r.width()), PaperPage::px(r.height()));
    if (placed.fontPoints > 0) {
        QFont f = control->font();
        f.setPointSizeF(placed.fontPoints * m_zoom);
        control->setFont(f);
    }
}

QRectF DocumentForm::PlacedTwips(const QWidget *control) const
{
    const auto it = m_placed.constFind(control);
    if (it == m_placed.constEnd())
        return QRectF();
    const QRectF &d = it->design;
    return QRectF(d.x() * m_zoom, d.y() * m_zoom, d.width() * m_zoom, d.height() * m_zoom);
}

bool DocumentForm::ChangeSize()
{
    setUpdatesEnabled(false);
    QWidget *shown = m_visiblePage;
    for (PaperPage *page : std::as_const(m_paperPages))
        page->hide();
    for (QWidget *grid : std::as_const(m_gridPages))
        grid->hide();

    m_zoom *= gTextZoomFactor;
    m_sheetWidthZoom *=
        m_sheetWidthFollowsControls ? gTextZoomFactor : PaperGeometry::SheetWidthFactor(gTextZoomState);
    for (auto it = m_placed.constBegin(); it != m_placed.constEnd(); ++it)
        applyPlacement(const_cast<QWidget *>(it.key()), it.value());
    for (EntryGrid *grid : std::as_const(m_grids))
        grid->Zoom(m_zoom);
    for (PaperPage *page : std::as_const(m_paperPages)) {
        const QSizeF design = m_sheetDesign.value(page);
        page->scaleScrollSteps(gTextZoomFactor);
        page->setSheetTwips(QSizeF(design.width() * m_sheetWidthZoom, design.height() * m_zoom));
    }

    mdlChangeSize::KeepFormOnScreen(frameOf(this));
    Form_Resize();
    if (shown)
        shown->show();
    setUpdatesEnabled(true);
    return true;
}

// ----------------------------------------------------------------------------- inputs and keys

void DocumentForm::AddInput(QWidget *control, const EntryInput &input)
{
    m_inputs.insert(control, input);
    control->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit()) {
        m_editors.insert(combo->lineEdit(), control);
        combo->lineEdit()->installEventFilter(this);
    }
    // Typing marks the data changed at once, before the text is stored.
    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        // A box the user is not in changes by a drop, or by what its neighbour spread over it (a
        // postal code or a telephone number pasted whole): no key or leaving stores it, so it is
        // stored at once.
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            gDataChanged = true;
            if (!box->hasFocus())
                storeInput(box);
        });
        // A paste or a drop brings a value of the characters typing could put in, one the store keeps.
        if (input.accepts)
            platform::setAcceptedCharacters(box, input.accepts);
        if (input.takes)
            platform::setStoreRule(box, input.takes);
    }
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [] { gDataChanged = true; });
}

void DocumentForm::AddGrid(EntryGrid *grid)
{
    m_grids << grid;
    if (m_zoom != 1.0)
        grid->Zoom(m_zoom);
}

QWidget *DocumentForm::InputFor(QObject *control) const
{
    if (!control)
        return nullptr;
    if (auto *w = qobject_cast<QWidget *>(control); w && m_inputs.contains(w))
        return w;
    return m_editors.value(control);
}

void DocumentForm::ShowHint(int id)
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->showMessage(id > 0 ? LoadResString(id) : QString());
}

void DocumentForm::ClearHint()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->clearMessage();
}

void DocumentForm::MoveNextItem(QWidget *) { walkInputs(Qt::Key_Down); }

void DocumentForm::MovePrevItem(QWidget *) { walkInputs(Qt::Key_Up); }

void DocumentForm::walkInputs(int key)
{
    // Enter and the arrows walk the inputs alone: the toolbar's buttons are Tab's.
    for (qsizetype i = 0; i <= tlb->actions().size(); ++i) {
        int k = key;
        MdlMain::MoveFocusByKey(k, Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !tlb->isAncestorOf(focus))
            return;
    }
}

void DocumentForm::storeInput(QWidget *input)
{
    const auto it = m_inputs.constFind(input);
    if (it != m_inputs.constEnd() && it->store && !m_showing)
        it->store();
}

void DocumentForm::leaveInput(QWidget *input)
{
    const auto it = m_inputs.constFind(input);
    if (it == m_inputs.constEnd() || m_showing)
        return;
    if (it->leave)
        it->leave();
    else if (it->store)
        it->store();
}

void DocumentForm::gotFocus(QWidget *input, QLineEdit *box, bool cameBack)
{
    // A key pressed elsewhere (a grid that moved the focus here) is released here: that release is
    // no key of this input.
    m_pressedIn = nullptr;
    const EntryInput &rule = m_inputs[input];
    for (QWidget *w = input->parentWidget(); w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<PaperPage *>(w)) {
            page->ScrollIntoView(input);
            break;
        }
    }
    // Back from a window over this one (a question, a dialog), the box is as the user left it, and
    // Escape still gives back the text it had before the typing.
    if (box && !cameBack)
        m_savedText = box->text();
    mdlIMEMode::SetIMEMode(box ? static_cast<QWidget *>(box) : input, rule.imeMode);
    gEditPending = rule.pendingOnFocus;
    ShowHint(rule.hintId);
}

bool DocumentForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_closing)
        return QWidget::eventFilter(watched, event);
    QWidget *input = InputFor(watched);
    if (!input)
        return QWidget::eventFilter(watched, event);
    if (qobject_cast<QComboBox *>(input))
        return comboEvent(input, event) || QWidget::eventFilter(watched, event);
    if (auto *box = qobject_cast<QLineEdit *>(input))
        return lineEditEvent(input, box, event) || QWidget::eventFilter(watched, event);
    if (qobject_cast<QAbstractButton *>(input))
        return buttonEvent(input, event) || QWidget::eventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

bool DocumentForm::focusEvent(QWidget *input, QLineEdit *box, QEvent *event)
{
    const auto *focus = static_cast<QFocusEvent *>(event);
    const bool selected = MdlMain::SelectOnFocus(input, event);
    if (MdlMain::LentToMenu(focus->reason()))
        return false;
    if (event->type() == QEvent::FocusIn) {
        gotFocus(input, box, !selected);
    } else if (!input->hasFocus()) {
        leaveInput(input);
        ClearHint();
    }
    return false;
}

bool DocumentForm::confirmComposition(QWidget *input, QLineEdit *box, QEvent *event)
{
    // An Enter that only confirms a conversion never reaches the input as a key: the input method
    // takes it. The confirmed text, as the box's rules let it in, is stored and the focus stays.
    auto *ime = static_cast<QInputMethodEvent *>(event);
    const bool confirmed = !ime->commitString().isEmpty() && ime->preeditString().isEmpty();
    platform::sendInputMethodEvent(box, ime);
    if (confirmed) {
        storeInput(input);
        gEditPending = false;
    }
    return true;
}

void DocumentForm::storePending(QWidget *input)
{
    if (gEditPending) {
        storeInput(input);
        gEditPending = false;
    }
}

bool DocumentForm::lineEditEvent(QWidget *input, QLineEdit *box, QEvent *event)
{
    const EntryInput &rule = m_inputs[input];
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return focusEvent(input, box, event);
    case QEvent::MouseButtonPress:
        gEditPending = rule.pendingOnFocus;
        return false;
    case QEvent::InputMethod:
        return confirmComposition(input, box, event);
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_pressedIn = input;
        gEditPending = false;
        if (rule.keys && rule.keys(key->key(), true))
            return true;
        if (isEnter(key->key())) {
            MoveNextItem(input);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Escape:
            box->setText(m_savedText);
            gEditPending = true;
            return true;
        case Qt::Key_Backspace:
            gEditPending = true;
            return false;
        case Qt::Key_Up:
            MovePrevItem(input);
            return true;
        case Qt::Key_Down:
            MoveNextItem(input);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        if (rule.accepts && platform::typesCharacter(text) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !std::all_of(text.begin(), text.end(), rule.accepts)) {
            platform::beep();
            return true;
        }
        gEditPending = true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || m_pressedIn != input)
            return false;
        if (rule.keys && rule.keys(key->key(), false))
            return true;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        case Qt::Key_Delete:
            gEditPending = true;
            break;
        default:
            break;
        }
        storePending(input);
        return false;
    }
    default:
        return false;
    }
}

bool DocumentForm::comboEvent(QWidget *input, QEvent *event)
{
    auto *combo = static_cast<QComboBox *>(input);
    const EntryInput &rule = m_inputs[input];
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return focusEvent(input, combo->lineEdit(), event);
    case QEvent::InputMethod:
        return combo->lineEdit() && confirmComposition(input, combo->lineEdit(), event);
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_pressedIn = input;
        gEditPending = false;
        if (rule.keys && rule.keys(key->key(), true))
            return true;
        if (isEnter(key->key()))
            return true;
        if (!key->text().isEmpty() && key->key() != Qt::Key_Escape)
            gEditPending = true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || m_pressedIn != input)
            return false;
        if (rule.keys && rule.keys(key->key(), false))
            return true;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The arrows change the list's choice: that choice is stored.
            gEditPending = true;
            storePending(input);
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (gEditPending)
                storePending(input);
            else
                MoveNextItem(input);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        case Qt::Key_Delete:
            gEditPending = true;
            break;
        default:
            break;
        }
        storePending(input);
        return false;
    }
    default:
        return false;
    }
}

bool DocumentForm::buttonEvent(QWidget *input, QEvent *event)
{
    const EntryInput &rule = m_inputs[input];
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (MdlMain::LentToMenu(reason))
            return false;
        // The keyboard comes to a set of options on the one chosen, so that Space keeps the answer;
        // a click still takes the option clicked.
        // (The passing focus is not shown to the option left at once, which would take the set's Tab
        // stop back from the chosen one.)
        if (QAbstractButton *chosen = chosenOption(input); chosen && reason != Qt::MouseFocusReason) {
            chosen->setFocus(reason);
            return true;
        }
        gotFocus(input, nullptr);
        return false;
    }
    case QEvent::FocusOut:
        ClearHint();
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_pressedIn = input;
        if (rule.keys && rule.keys(key->key(), true))
            return true;
        if (isEnter(key->key())) {
            MoveNextItem(input);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || m_pressedIn != input)
            return false;
        return rule.keys && rule.keys(key->key(), false);
    }
    default:
        return false;
    }
}
