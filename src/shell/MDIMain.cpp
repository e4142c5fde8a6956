#include "shell/MDIMain.h"

#include "data/mdlInitialize.h"
#include "designer/DesignerState.h"
#include "designer/ScreenFonts.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/WorkspaceGeometry.h"
#include "shell/basDeviceBits.h"
#include "shell/basHtmlHelp.h"
#include "shell/basMenuStatus.h"
#include "shell/frmAbout.h"
#include "shell/frmNewSheet.h"
#include "shell/frmUpdateInterval.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlCheckUpdate.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

const QString MainTag = QStringLiteral("MAIN");
// Face name that layouts store; drawing maps it to the installed substitute.
const QString DefaultFontName = QStringLiteral("ＭＳ 明朝");
const QString DefaultFontSubstitute = QStringLiteral("IPAMincho");

QString id(const char *text) { return QString::fromLatin1(text); }

// What the toolbar's number boxes take: digits, "%", "-" and ".".
bool isToolbarNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'%' || c == u'-' || c == u'.';
}

// The status bar's note while the special-input sheet is in front.
const QString SheetInFrontHint =
    QStringLiteral("都道府県特殊入力ウィンドウが前面の間、［ファイル］の新規作成・開く・保存・印刷は使えません。"
                   "メニュー画面を選ぶと使えます（この表の保存は［都道府県特殊入力］メニュー）");

}  // namespace

MDIMain::MDIMain(QWidget *parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_tools(nullptr), m_timerEdit(new QTimer(this)),
      m_modeHint(nullptr)
{
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(gAppTitle.isEmpty() ? MdlMain::productTitle() : gAppTitle);
    setCentralWidget(m_mdiArea);
    setWindowIcon(ToolIcons::appIcon());
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A window that becomes active keeps its own size: when the maximized roster closes, the
    // navigator comes back at its width instead of filling the workspace.
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    statusBar()->setObjectName(QStringLiteral("stBarMain"));
    m_modeHint = new QLabel(SheetInFrontHint, statusBar());
    m_modeHint->setObjectName(QStringLiteral("lblModeHint"));
    statusBar()->addPermanentWidget(m_modeHint);
    m_modeHint->hide();
    m_tools = new ::ssActTlb(this);
    connect(m_tools, &::ssActTlb::toolClick, this, &MDIMain::ToolClick);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIMain::TickActiveWindow);
    // Only the window in front is ever maximized: one left maximized behind it would keep its name in
    // the frame's title and its buttons at the end of the menu bar, where a click would close or
    // shrink it instead of the window the user sees.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        if (!active || active->isMaximized())
            return;
        bool restored = false;
        for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
            if (sub != active && sub->isVisible() && sub->isMaximized()) {
                sub->showNormal();
                // Its own size may lie off the workspace (a window opened maximized never had one).
                mdlControlform::MakeUsable(sub->widget());
                restored = true;
            }
        }
        // A window restored takes the front for itself: the one the user brought forward gets it back.
        if (restored && m_mdiArea->activeSubWindow() != active)
            m_mdiArea->setActiveSubWindow(active);
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { basMenuStatus::ClipboardChanged(*m_tools); });
    platform::keepKeyboardOffMenuBar(*this);
    platform::markMenuBarKeyboard(*this);

    // The deferred edit commands run from this one-shot timer, after the menu that raised them has
    // closed, on the window that is active then.
    m_timerEdit->setObjectName(QStringLiteral("TimerEdit"));
    m_timerEdit->setSingleShot(true);
    m_timerEdit->setInterval(1);
    connect(m_timerEdit, &QTimer::timeout, this, &MDIMain::TimerEdit_Timer);

    if (QMenu *toolbarMenu = m_tools->menu(id("IDM_MNUVIEWTLB")))
        connect(toolbarMenu, &QMenu::aboutToShow, this, &MDIMain::refreshToolbarChecks);
    for (const char *recentMenu : {"IDM_MNUFILE", "IDM_MNUSTYLE"})
        if (QMenu *menu = m_tools->menu(id(recentMenu)))
            connect(menu, &QMenu::aboutToShow, this, &MDIMain::ShowRecentEntries);

    if (QComboBox *font = m_tools->combo(id("IDM_FONT")))
        connect(font, &QComboBox::textActivated, this,
                [](const QString &text) { frameCommands::designer().ApplyFontName(text); });
    // An entry picked from a list is applied as it is picked, and is what a refused entry typed later
    // goes back to.
    if (QComboBox *size = m_tools->combo(id("IDM_FONTSIZE")))
        connect(size, &QComboBox::textActivated, this, [this](const QString &text) {
            listPicked(id("IDM_FONTSIZE"), text);
            frameCommands::designer().ApplyFontSize(text);
        });
    if (QComboBox *zoom = m_tools->combo(id("IDM_MNUFMTZOOM")))
        connect(zoom, &QComboBox::textActivated, this, [this](const QString &text) {
            listPicked(id("IDM_MNUFMTZOOM"), text);
            if (auto *design = dynamic_cast<DesignFormMembers *>(ActiveForm()))
                design->ViewZoom(text.left(text.size() - 1).toInt());
        });

    // The boxes whose entries the frame commits; every one takes numbers only. A drop-down that takes
    // typing has the keyboard itself and hands the keys and its focus to its line box without
    // another look: both are watched.
    for (const char *box : {"IDM_FONTSIZE", "IDM_MNUFMTZOOM", "IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW",
                            "IDM_MNUCTRLH"}) {
        QLineEdit *editor = m_tools->edit(id(box));
        if (QComboBox *combo = m_tools->combo(id(box))) {
            editor = combo->lineEdit();
            if (editor) {
                m_boxes.insert(combo, id(box));
                combo->installEventFilter(this);
            }
        }
        if (!editor)
            continue;
        m_boxes.insert(editor, id(box));
        editor->installEventFilter(this);
        platform::setAcceptedCharacters(editor, isToolbarNumberCharacter);
        connect(editor, &QLineEdit::textEdited, this, [this] { mboolTlbCommit = true; });
    }

    buildCommands();
    // The frame's own size when it is not maximized, held to the screen it opens on.
    resize(1280, 800);
    platform::centreOnScreen(*this);
}

MDIMain::~MDIMain()
{
    // The workspace outlives this body and activates its remaining windows as they are deleted;
    // the frame's own members must not hear of it by then.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    if (mdlControlform::gMainForm == this)
        mdlControlform::ReleaseForms();
}

QStatusBar *MDIMain::stBarMain() const { return statusBar(); }

QString MDIMain::GetPathFileName(const QString &path) { return MdlMain::GetPathFileName(path); }

QString MDIMain::GetPathFolder(const QString &path) { return MdlMain::GetPathFolder(path); }

QString MDIMain::MainCaption(const QString &dataFile, const QString &styleFile)
{
    return gAppTitle + QStringLiteral("　　データ：") + GetPathFileName(dataFile) + QStringLiteral("　　書式：") +
           GetPathFileName(styleFile);
}

QString MDIMain::ToolbarLayoutFile() { return platform::programFolder::file(QStringLiteral("pem80_11.atb")); }

void MDIMain::buildCommands()
{
    using namespace frameCommands;
    auto &c = m_commands;
    auto on = [&c](const char *toolId, std::function<void()> f) { c.insert(id(toolId), std::move(f)); };
    auto member = [this](bool (DocumentFormMembers::*m)()) {
        return [this, m] { callOnActive([m](DocumentFormMembers &w) { return (w.*m)(); }); };
    };

    // File and export.
    on("IDM_MNUFILENEW", [] { dataFiles().NewDataFile(); });
    on("IDM_MNUFILEOPEN", [] { dataFiles().mnuFileOpen_Click(QString(), QString()); });
    on("IDM_MNUFILEOVWRITE", [] { dataFiles().mnuFileOverWrite_Click(); });
    on("IDM_MNUFILESAVE", [] { dataFiles().SaveDataFileAs(); });
    on("IDM_MNUFILELOADQDT", [] { import().mnuFileLoadQdt_Click(true); });
    on("IDM_MNUEXSYOKUIN", [] { masters().ExportMeiboCsv(); });
    on("IDM_MNUFILEPREV", [] { print().mnuFilePreview_Click(); });
    on("IDM_MNUFILEPRINT", [] { print().mnuFilePrint_Click(); });
    on("IDM_MNUFILESELSCAN", member(&DocumentFormMembers::mnuFileSelectSource_Click));
    on("IDM_MNUFILELOADSCAN", member(&DocumentFormMembers::mnuFileAquire_Click));
    for (int n = 1; n <= 4; ++n) {
        c.insert(QStringLiteral("IDM_MNUFILERECENT%1").arg(n), [n] { dataFiles().OpenRecentFile(n); });
        c.insert(QStringLiteral("IDM_MNUSTYRECENT%1").arg(n), [n] { layoutFiles().OpenRecentStyle(n); });
    }
    on("IDM_MNUFILEEXIT", [this] { close(); });

    // Edit.
    // A design window takes back its own last edit; elsewhere undo is the key of the control that has
    // the keyboard (a grid's cells changed at rest).
    on("IDM_MNUEDITUNDO", [this] {
        auto *w = dynamic_cast<DocumentFormMembers *>(ActiveForm());
        if (!w || !w->fncUndo())
            sendCommandKey("IDM_MNUEDITUNDO", QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
    });
    for (const char *t : {"IDM_MNUEDITCUT", "IDM_MNUPOPCUT"})
        on(t, [this] { deferEdit(0); });
    for (const char *t : {"IDM_MNUEDITCOPY", "IDM_MNUPOPCOPY"})
        on(t, [this] { deferEdit(1); });
    for (const char *t : {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"})
        on(t, [this] { deferEdit(2); });
    for (const char *t : {"IDM_MNUEDITDEL", "IDM_MNUPOPDEL"})
        on(t, [this] { sendCommandKey("IDM_MNUEDITDEL", QKeyCombination(Qt::Key_Delete)); });
    on("IDM_MNUEDITPAGEDEL", member(&DocumentFormMembers::DeletePage));
    on("IDM_MNUEDITDELROW", [this] { deferEdit(3); });
    on("IDM_MNUEDITDELCOL", [this] { deferEdit(4); });
    on("IDM_MNUEDITFUKUSHA", [] { designer().ShowFukusha(); });
    on("IDM_MNUEDITSHEET", [this] { RenameSelectedSheet(); });
    on("IDM_MNUEDITALL", [this] { deferEdit(5); });

    // View.
    on("IDM_MNUVIEWDATA", [this] { ShowDataWindow(); });
    on("IDM_MNUVIEWDESIGN", [] { designer().ShowSelectedSheetDesign(); });
    on("IDM_MNUVIEWSPREAD", [] { sheets().mnuViewSpread_Click(); });
    on("IDM_MNUVIEWPRO", [] {
        // Asked for by name, the window takes the keyboard (the designer's own refreshes leave it).
        mdlControlform::ShowPropertyWindow();
        platform::showWithKeyboard(mdlControlform::gPropertyForm);
    });
    const char *pages[] = {"IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST"};
    for (int n = 0; n < 4; ++n)
        on(pages[n], [this, n] { callOnActive([n](DocumentFormMembers &w) { return w.ChangePage(n); }); });
    on("IDM_MNUVIEWMOVETOOL", [] { designer().ShowMoveBar(); });
    on("IDM_MNUVIEWFSIZE", [this] { ToggleTextZoom(); });
    on("IDM_MNUVIEWTLB", [this] { refreshToolbarChecks(); });
    for (int n = 0; n < 7; ++n) {
        c.insert(QStringLiteral("IDM_MNUTLB%1").arg(n), [this, n] {
            const QList<QToolBar *> bars = m_tools->toolbars();
            if (n < bars.size())
                bars[n]->setVisible(m_tools->state(QStringLiteral("IDM_MNUTLB%1").arg(n)) != 0);
        });
    }
    on("IDM_MNUVIEWTLBC", [this] {
        m_tools->setCaptionsShown(m_tools->state(id("IDM_MNUVIEWTLBC")) != 0);
        m_tools->setStandardCaptions(true);
    });

    // Insert.
    for (int n = 0; n <= 8; ++n)
        c.insert(QStringLiteral("IDM_MNUINSCTRL%1").arg(n), [n] { gDesigner().gInsertTool = n; });
    on("IDM_MNUINSSHEET", [this] { mnuInsertSheet_Click(); });
    on("IDM_MNUINSPAGE", member(&DocumentFormMembers::InsertPage));
    on("IDM_MNUINSADDPAGE", member(&DocumentFormMembers::AddPage));
    on("IDM_MNUINSROW", member(&DocumentFormMembers::InsertRow));
    on("IDM_MNUPOPROW", member(&DocumentFormMembers::InsertRow));
    on("IDM_MNUINSADDROW", member(&DocumentFormMembers::AddRow));
    on("IDM_MNUINSCOL", member(&DocumentFormMembers::InsertCol));
    on("IDM_MNUPOPCOL", member(&DocumentFormMembers::InsertCol));
    on("IDM_MNUINSADDCOL", member(&DocumentFormMembers::AddCol));
    on("IDM_MNUINSBACKGR", [] { designer().SelectBackPicture(); });

    // Format, font and position tools.
    on("IDM_MNUALIGNL", [] { designer().mnuAlignLeft_Click(); });
    on("IDM_MNUALIGNR", [] { designer().mnuAlignRight_Click(); });
    on("IDM_MNUALIGNT", [] { designer().mnuAlignTop_Click(); });
    on("IDM_MNUALIGNB", [] { designer().mnuAlignBottom_Click(); });
    on("IDM_MNUHEIGHT", [] { designer().mnuAlignHeight_Click(); });
    on("IDM_MNUWIDTH", [] { designer().mnuAlignWidth_Click(); });
    on("IDM_MNUORDERFRONT", [] { designer().mnuOrderBringToFront_Click(); });
    on("IDM_MNUORDERBACK", [] { designer().mnuOrderSendToBack_Click(); });
    on("IDM_MNUFMTVIEWPIC", [this] {
        if (auto *design = dynamic_cast<DesignFormMembers *>(gActiveDesignForm.data())) {
            design->setToolbarButton(QStringLiteral("picview"), m_tools->state(id("IDM_MNUFMTVIEWPIC")) != 0);
            design->Refresh();
        }
    });
    on("IDM_MNUFMTLABEL", [this] {
        if (auto *design = dynamic_cast<DesignFormMembers *>(gActiveDesignForm.data())) {
            const bool on = m_tools->state(id("IDM_MNUFMTLABEL")) != 0;
            design->setMbLabelEdit(on);
            design->setToolbarButton(QStringLiteral("labeledit"), on);
        }
    });
    on("IDM_MNUFMTCOLOR", [] { sheets().ChooseSpreadColor(); });
    on("IDM_MNUFMTPIC", [] { designer().ShowPictureProperty(); });
    on("IDM_MNUFMTEASYSPR", [this] {
        if (gAppOptions.EasySprflg)
            designer().ShowTip();
        gDesigner().gEasyTableMode = true;
        gDesigner().gInsertTool = 0;
        m_tools->setState(id("IDM_MNUINSCTRL0"), 1);
    });
    on("IDM_MNUFMTROCK", [] { designer().mnuFormatLockControl_Click(); });
    on("IDM_BOLD", [] { designer().ApplyFontBold(); });
    on("IDM_ITALIC", [] { designer().ApplyFontItalic(); });
    on("IDM_UNDERLINE", [] { designer().ApplyFontUnderline(); });
    on("IDM_MNUFONTZOOM0", [this] { StepFontSize(true); });
    on("IDM_MNUFONTZOOM1", [this] { StepFontSize(false); });

    // Tools, layout files, special-input sheets.
    on("IDM_MNUTOOLKIHON", [] { entry().ShowKihon(); });
    on("IDM_MNUTOOLDOCUMAKER", [] { masters().ShowDocuMaker(); });
    on("IDM_MNUTOOLTEILIST", [] { print().ShowTeiList(); });
    on("IDM_MNUTOOLSYOMAS", [] { masters().ShowSyokuMaster(); });
    on("IDM_MNUTOOLSELSIKAKU", member(&DocumentFormMembers::SikakuShow));
    on("IDM_MNUPOPSELSIKAKU", member(&DocumentFormMembers::SikakuShow));
    on("IDM_MNUTOOLSELCODE", member(&DocumentFormMembers::CodeShow));
    on("IDM_MNUPOPSELCODE", member(&DocumentFormMembers::CodeShow));
    on("IDM_MNUTOOLSORT", member(&DocumentFormMembers::ShowSortForm));
    on("IDM_MNUSORTASC", [this] { callOnActive([](DocumentFormMembers &w) { return w.SortAZ(0); }); });
    on("IDM_MNUSORTDSC", [this] { callOnActive([](DocumentFormMembers &w) { return w.SortAZ(1); }); });
    on("IDM_MNUTOOLOPT", [this] { ShowOptions(); });
    on("IDM_MNUSTYOPEN", [] { layoutFiles().OpenStyleFile(); });
    on("IDM_MNUSTYSAVE", [] { layoutFiles().mnuStyleOverWrite_Click(); });
    on("IDM_MNUSTYNAMESAVE", [] { layoutFiles().mnuStyleSave_Click(); });
    on("IDM_MNUSTYDEFAULT", [] { layoutFiles().OpenDefaultStyle(); });
    on("IDM_MNUSPRNEW", [] { sheets().NewSpreadFile(); });
    on("IDM_MNUSPROPEN", [] { sheets().OpenSpreadFile(); });
    on("IDM_MNUSPRSAVE", [] { sheets().SaveSpreadFile(); });
    on("IDM_MNUSPRNAMESAVE", [] { sheets().SaveSpreadFileAs(); });
    on("IDM_MNUSPRSTYLE", [] { sheets().ShowSpreadOptions(); });

    // Window and help.
    on("IDM_MNUWINTILEH", [] { mdlmenu::ArrangeWindows(1); });
    on("IDM_MNUWINTILEV", [] { mdlmenu::ArrangeWindows(0); });
    on("IDM_MNUWINCASCADE", [] { mdlmenu::ArrangeWindows(2); });
    on("IDM_MNUUPDATE", [this] { CheckForUpdate(); });
    on("IDM_MNUUPDATESETTING", [this] { ShowUpdateSettings(); });
    on("IDM_MNUHELPTOPIC", [] { basHtmlHelp::ShowHelpContents(); });
    on("IDM_MNUHELPMOVIE", [this] { ShowDemoMovie(); });
    on("IDM_MNUHELPVERSION", [this] { ShowVersion(); });
}

void MDIMain::changeEvent(QEvent *event)
{
    // Restored from maximized: the frame's own size, now with the desktop's window frame known,
    // stays whole on the screen.
    if (event->type() == QEvent::WindowStateChange && isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        platform::fitToScreen(*this);
    QMainWindow::changeEvent(event);
}

QMdiSubWindow *MDIMain::FrontWindow(const QMdiSubWindow *except) const
{
    // A minimized window is in front only when no other shows.
    QMdiSubWindow *iconic = nullptr;
    const QList<QMdiSubWindow *> stacked = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        if (sub == except || sub->isHidden() || !sub->widget())
            continue;
        if (!sub->isMinimized())
            return sub;
        if (!iconic)
            iconic = sub;
    }
    return iconic;
}

void MDIMain::childWindowHiding(QMdiSubWindow *closing)
{
    // Hidden with the frame, or at shutdown, nothing is handed on.
    if (m_unloaded || !isVisible())
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool hadKeyboard = m_mdiArea->activeSubWindow() == closing || (focus && closing->isAncestorOf(focus));
    if (!hadKeyboard)
        return;
    // The window now in front takes the keyboard, as on Windows; left to itself, the keyboard would
    // go on along the frame's focus chain to whichever window was made first (the navigator).
    QMdiSubWindow *front = FrontWindow(closing);
    if (!front)
        return;
    m_mdiArea->setActiveSubWindow(front);
    mdlControlform::GiveKeyboardTo(front->widget());
}

bool MDIMain::eventFilter(QObject *watched, QEvent *event)
{
    // A closing child window hides its form first, and the form's focus moves on as soon as it is
    // hidden: both are watched, so that the window in front takes the keyboard before anything else.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *hidden = static_cast<QWidget *>(watched);
        auto *sub = qobject_cast<QMdiSubWindow *>(hidden);
        if (!sub)
            sub = qobject_cast<QMdiSubWindow *>(hidden->parentWidget());
        if (sub && sub->mdiArea() == m_mdiArea && hidden->isHidden())
            childWindowHiding(sub);
    }
    // Ctrl+F4 closes the document window, as on Windows, also where the platform's own key for it is
    // another: the key comes up to the window from whatever control left it alone.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        if (sub && key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            sub->close();
            return true;
        }
    }
    const auto box = m_boxes.constFind(watched);
    if (box == m_boxes.constEnd())
        return QMainWindow::eventFilter(watched, event);
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        editor = combo->lineEdit();
    if (!editor)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Back from the box's own menu, the typing there is still the box's.
        if (MdlMain::LentToMenu(static_cast<QFocusEvent *>(event)->reason()))
            break;
        m_rememberedTexts.insert(*box, editor->text());
        mboolTlbCommit = false;
        break;
    case QEvent::FocusOut:
        // A menu opened over the box (its paste) leaves it no more than the menu bar does.
        if (mboolTlbCommit && !MdlMain::LentToMenu(static_cast<QFocusEvent *>(event)->reason()))
            CommitToolbarBox(*box);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            mboolTlbCommit = true;
            CommitToolbarBox(*box);
            // What the box shows now is what a later refusal or Escape goes back to, and the next
            // entry replaces it rather than being appended to it.
            m_rememberedTexts.insert(*box, editor->text());
            editor->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // The typing is given up and the keyboard goes back to the document window.
            mboolTlbCommit = false;
            editor->setText(m_rememberedTexts.value(*box));
            if (QMdiSubWindow *sub = m_mdiArea->activeSubWindow())
                mdlControlform::GiveKeyboardTo(sub->widget());
            return true;
        }
        // Typed characters: digits, "%", "-" and "." pass; every other character is discarded.
        const QString text = key->text();
        if (platform::typesCharacter(text) && !key->modifiers().testFlag(Qt::ControlModifier) &&
            !std::all_of(text.begin(), text.end(), isToolbarNumberCharacter))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIMain::listPicked(const QString &toolId, const QString &text)
{
    mboolTlbCommit = false;
    m_rememberedTexts.insert(toolId, text);
}

void MDIMain::CommitToolbarBox(const QString &toolId)
{
    if (!mboolTlbCommit)
        return;
    mboolTlbCommit = false;
    QComboBox *combo = m_tools->combo(toolId);
    QLineEdit *editor = combo ? combo->lineEdit() : m_tools->edit(toolId);
    if (!editor)
        return;
    const QString text = editor->text().trimmed();
    const QString title = toolId == QLatin1String("IDM_FONTSIZE") ? QStringLiteral("フォントサイズ")
                                                                  : mdlTools::plainCaption(m_tools->caption(toolId));
    // Taken before any message: the keyboard coming back to the box as a message closes would have
    // the refused text remembered in its place.
    const QString remembered = m_rememberedTexts.value(toolId);
    auto refuse = [&](const QString &message) {
        platform::MsgBox(message, platform::vbExclamation, title);
        editor->setText(remembered);
    };
    const QString notNumber = QStringLiteral("数値を入力してください。");

    if (toolId == QLatin1String("IDM_MNUFMTZOOM")) {
        // A number, or a number followed by "%".
        const QString digits = text.endsWith(QLatin1Char('%')) ? text.chopped(1) : text;
        const std::optional<double> zoom = text.isEmpty() ? std::nullopt : MdlMain::TextToNumber(digits);
        if (!zoom) {
            refuse(notNumber);
            return;
        }
        if (*zoom < 75 || *zoom > 500) {
            refuse(QStringLiteral("75 ～ 500%の間で入力してください"));
            return;
        }
        // The window takes a whole percentage (a fraction rounded half to even); the box shows that
        // one, which a window opened later starts with.
        const int whole = int(std::nearbyint(*zoom));
        editor->setText(QString::number(whole) + QLatin1Char('%'));
        if (auto *design = dynamic_cast<DesignFormMembers *>(ActiveForm()))
            design->ViewZoom(whole);
        return;
    }

    const std::optional<double> number = MdlMain::TextToNumber(text);
    if (!number) {
        refuse(notNumber);
        return;
    }
    if (toolId == QLatin1String("IDM_FONTSIZE")) {
        // Only the first six characters count; the size is kept to two decimals, from 1 to 400.
        const double size = std::clamp(std::round(MdlMain::TextToNumber(text.left(6)).value_or(*number) * 100) / 100,
                                       1.0, 400.0);
        const QString shown = QString::number(size, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        editor->setText(shown);
        frameCommands::designer().ApplyFontSize(shown);
        return;
    }
    if (!frameCommands::designer().CommitPositionBox(toolId, *number))
        editor->setText(remembered);
}

void MDIMain::ToolClick(const QString &toolId)
{
    // A value shown in a cell being edited (the property window's) is what the command acts on: it
    // is stored first, and a refused one stops the command after its message.
    if (!platform::FlexGrid::storeOpenEdit())
        return;
    const auto it = m_commands.constFind(toolId);
    if (it != m_commands.constEnd())
        (*it)();
    if (m_tools->category(toolId) == ::ssActTlb::windowListCategory()) {
        for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
            if (sub->widget() && sub->widget()->windowTitle() == toolId) {
                m_mdiArea->setActiveSubWindow(sub);
                sub->raise();
                break;
            }
        }
    }
}

void MDIMain::deferEdit(int command)
{
    mintEditCommand = command;
    m_timerEdit->start();
}

void MDIMain::sendCommandKey(const char *toolId, QKeyCombination key)
{
    QWidget *focus = QApplication::focusWidget();
    // Chosen in the menu by the keyboard, the command comes while the menu bar still holds the
    // keyboard: the key is the control's the bar gives it back to.
    if (qobject_cast<QMenuBar *>(focus) || qobject_cast<QMenu *>(focus))
        focus = platform::keyboardAfterMenuBar(*this);
    if (!focus)
        return;
    // The key is the command's own shortcut: switched off while the key goes to the control, it
    // cannot bring the control's key back to this command.
    QAction *command = m_tools->action(id(toolId));
    const QList<QKeySequence> keys = command ? command->shortcuts() : QList<QKeySequence>();
    if (command)
        command->setShortcuts({});
    QPointer<QWidget> target(focus);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(target, &release);
    }
    if (command)
        command->setShortcuts(keys);
}

void MDIMain::TimerEdit_Timer()
{
    m_timerEdit->stop();
    auto *w = dynamic_cast<DocumentFormMembers *>(ActiveForm());
    if (!w)
        return;
    switch (mintEditCommand) {
    case 0: w->fncCut(); break;
    case 1: w->fncCopy(); break;
    case 2: w->fncPaste(); break;
    case 3: w->DeleteRow(); break;
    case 4: w->DeleteCol(); break;
    case 5: w->SelectAll(); break;
    default: break;
    }
}

void MDIMain::callOnActive(const std::function<bool(DocumentFormMembers &)> &member)
{
    if (auto *w = dynamic_cast<DocumentFormMembers *>(ActiveForm()))
        member(*w);
}

QWidget *MDIMain::ActiveForm() const
{
    // The current subwindow is kept while the application itself is not active.
    QMdiSubWindow *sub = m_mdiArea->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QMdiSubWindow *MDIMain::AddChildForm(QWidget *form)
{
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    form->installEventFilter(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = form->windowTitle();
    if (!caption.isEmpty())
        basMenuStatus::AddWindowListItem(caption);
    auto current = std::make_shared<QString>(caption);
    connect(form, &QWidget::windowTitleChanged, this, [current](const QString &title) {
        basMenuStatus::RemoveWindowListItem(*current);
        *current = title;
        basMenuStatus::AddWindowListItem(title);
    });
    connect(form, &QObject::destroyed, this, [this, form, current] {
        // The same document may have opened again under the same caption before this one went.
        for (QMdiSubWindow *other : m_mdiArea->subWindowList())
            if (other->widget() && other->widget() != form && other->widget()->windowTitle() == *current)
                return;
        basMenuStatus::RemoveWindowListItem(*current);
    });
    // A window opened while the text is enlarged opens enlarged.
    if (gTextZoomState == 1 && !dynamic_cast<DesignFormMembers *>(form)) {
        gTextZoomFactor = mdlChangeSize::ZoomStep;
        if (auto *members = dynamic_cast<DocumentFormMembers *>(form))
            members->ChangeSize();
    }
    // The size the window first shows at is the one it comes back to when it is restored after
    // being maximized: never a title bar (a window whose contents are still hidden asks for
    // little).
    const QRect workspace = mdlControlform::Workspace();
    if (!workspace.isEmpty())
        sub->resize(WorkspaceGeometry::Usable(QRect(QPoint(), sub->sizeHint()), workspace).size());
    sub->show();
    return sub;
}

void MDIMain::TickActiveWindow()
{
    // While the program itself is not active the current window stays the one the user works in.
    QMdiSubWindow *current = m_mdiArea->currentSubWindow();
    m_tools->tickWindowListItem(current && current->widget() ? current->widget()->windowTitle() : QString());
}

void MDIMain::ShowModeHint(int mode)
{
    // The data file's commands stay off while the sheet is in front, so that a save or a print is
    // never taken for one of the sheet's; a disabled menu item shows no status text of its own.
    m_modeHint->setVisible(mode == MenuModeSpread);
}

void MDIMain::refreshToolbarChecks()
{
    const QList<QToolBar *> bars = m_tools->toolbars();
    for (int n = 0; n < bars.size(); ++n)
        m_tools->setState(QStringLiteral("IDM_MNUTLB%1").arg(n), bars[n]->isVisible() ? 1 : 0);
}

void MDIMain::ShowDataWindow()
{
    const int position = frameCommands::navigator().SelectedDocumentPosition();
    if (position > 0)
        mdlControlform::ShowDocumentForm(position - 1);
}

void MDIMain::ShowOptions()
{
    frameCommands::shell().ShowOptionsDialog();
    QWidget *active = ActiveForm();
    if (!active || active == mdlControlform::MenuForm() || dynamic_cast<DesignFormMembers *>(active))
        return;
    if (auto *w = dynamic_cast<DocumentFormMembers *>(active))
        w->Change_OtherName();
}

void MDIMain::ToggleTextZoom()
{
    const QString tool = id("IDM_MNUVIEWFSIZE");
    if (gTextZoomState == 1) {
        gTextZoomState = 2;
        m_tools->setAlternatePicture(tool, false);
        m_tools->setStatusText(tool, QStringLiteral("文字を拡大します"));
        m_tools->setCaption(tool, QStringLiteral("文字拡大"));
    } else {
        gTextZoomState = 1;
        m_tools->setAlternatePicture(tool, true);
        m_tools->setStatusText(tool, QStringLiteral("文字を縮小します"));
        m_tools->setCaption(tool, QStringLiteral("文字縮小"));
    }
    mdlChangeSize::ApplyTextZoom();
}

void MDIMain::ShowDemoMovie()
{
    const QString program = platform::programFolder::file(QStringLiteral("movie/robodemo"));
    if (!QFile::exists(program) || !QProcess::startDetached(program, {}))
        platform::MsgBox(QStringLiteral("デモムービーがインストールされていません!!"), platform::vbCritical);
}

void MDIMain::ShowVersion()
{
    frmAbout about(this);
    platform::execModal(about);
}

void MDIMain::CheckForUpdate()
{
    bool discardChanges = false;
    if (gDataChanged) {
        const int answer = platform::MsgBox(
            QStringLiteral("現在編集中のデータが保存されていません。") + QStringLiteral("\r\n\r\n") +
                QStringLiteral("アップデートの確認･インストールを行うには、現在のデータの編集を終了する必要があります。　") +
                QStringLiteral("\r\n") + QStringLiteral("変更中のデータを保存してアップデートの確認をしますか？") +
                QStringLiteral("\r\n\r\n") +
                QStringLiteral("変更を保存してからアップデート［はい］ /  変更を保存しないでアップデート［いいえ］ /  "
                               "キャンセル［キャンセル］　"),
            platform::vbYesNoCancel + platform::vbExclamation, QStringLiteral("Ostrel"));
        if (answer == platform::vbCancel)
            return;
        if (answer == platform::vbYes) {
            frameCommands::dataFiles().mnuFileOverWrite_Click();
            if (gDataChanged)
                return;
        } else {
            discardChanges = true;
        }
    }
    if (!mdlCheckUpdate::RunUpdater())
        return;
    // The updater starts only once the program has really closed. Edits the user chose to drop are
    // dropped only then: should the shutdown stop, they are still there and still marked.
    if (discardChanges)
        gDataChanged = false;
    if (!close()) {
        mdlCheckUpdate::CancelUpdaterRequest();
        if (discardChanges)
            gDataChanged = true;
    }
}

void MDIMain::mnuInsertSheet_Click()
{
    gDialogResult = 0;
    frmNewSheet dialog(this);
    dialog.insertPosition = std::max(1, frameCommands::navigator().SelectedSheetPosition());
    platform::execModal(dialog);
    if (gDialogResult > 0) {
        gDesignChanged = true;
        frameCommands::navigator().InitlstSheet();
    }
}

void MDIMain::RenameSelectedSheet()
{
    // Renaming marks the layout changed as soon as it starts, whatever name it ends with.
    if (frameCommands::navigator().SelectedSheetPosition() < 1)
        return;
    frameCommands::navigator().StartRenameSelectedSheet();
    gDesignChanged = true;
}

void MDIMain::ShowUpdateSettings()
{
    frmUpdateInterval dialog(this);
    dialog.setDiscliption(
        QStringLiteral("最新のアップデートファイルが公開されているかどうかを確認する間隔を下のリストから選択して「OK」を"
                       "クリックしてください。"));
    platform::execModal(dialog);
}

void MDIMain::StepFontSize(bool up)
{
    QComboBox *box = m_tools->combo(id("IDM_FONTSIZE"));
    if (!box)
        return;
    bool ok = false;
    const double value = box->currentText().trimmed().toDouble(&ok);
    // The box text is read as a whole number; anything else counts as 0.
    const int n = ok ? int(value) : 0;
    const int result = up ? (n > 71 ? 72 : n + 1) : std::max(n - 1, 2);
    box->setEditText(QString::number(result));
    frameCommands::designer().ApplyFontSize(QString::number(result));
}

bool MDIMain::LoadRecentFiles()
{
    for (int n = 1; n <= 4; ++n)
        m_tools->setCaption(QStringLiteral("IDM_MNUFILERECENT%1").arg(n),
                            QStringLiteral("&%1 ").arg(n) + MdlRegistory::ReadRecent("RecentFile", n));
    return true;
}

void MDIMain::ShowRecentEntries()
{
    // The lists keep four captions "&n path" whatever they hold; an entry without a path is not shown.
    bool anyStyle = false;
    for (int n = 1; n <= 4; ++n) {
        for (const QString &tools : {QStringLiteral("IDM_MNUFILERECENT"), QStringLiteral("IDM_MNUSTYRECENT")}) {
            const QString tool = tools + QString::number(n);
            const bool used = !m_tools->caption(tool).mid(3).trimmed().isEmpty();
            if (QAction *action = m_tools->action(tool))
                action->setVisible(used);
            if (used && tools == QLatin1String("IDM_MNUSTYRECENT"))
                anyStyle = true;
        }
    }
    if (QAction *styleList = m_tools->action(id("IDM_MNURECENTSTYLE")))
        styleList->setVisible(anyStyle);
}

bool MDIMain::LoadRecentStyleList()
{
    for (int n = 1; n <= 4; ++n)
        m_tools->setCaption(QStringLiteral("IDM_MNUSTYRECENT%1").arg(n),
                            QStringLiteral("&%1 ").arg(n) + MdlRegistory::ReadRecent("RecentStyle", n));
    return true;
}

void MDIMain::ApplyHighColorImages()
{
    // Every tool already carries its picture from the table; there is no separate low-colour set, so a
    // screen of 8 bits or less keeps the same pictures.
    if (basDeviceBits::GetColorBits() <= 8)
        return;
}

void MDIMain::FillFontList()
{
    QComboBox *box = m_tools->combo(id("IDM_FONT"));
    if (!box)
        return;
    QStringList names = QFontDatabase::families();
    // Layouts name the Windows mincho face; where only its substitute is installed it is offered
    // under the stored name, so that new objects keep the name old files use.
    if (!names.contains(DefaultFontName) && names.contains(DefaultFontSubstitute))
        names.append(DefaultFontName);
    ScreenFonts::sort(names);
    box->setUpdatesEnabled(false);
    box->clear();
    box->addItems(names);
    const int index = names.indexOf(DefaultFontName);
    box->setCurrentIndex(index >= 0 ? index : (names.isEmpty() ? -1 : 0));
    box->setUpdatesEnabled(true);
}

void MDIMain::MDIForm_Load()
{
    // Every step goes on whatever the one before did.
    setWindowTitle(gAppTitle);
    if (QFile::exists(ToolbarLayoutFile()))
        m_tools->restoreLayout(ToolbarLayoutFile());
    // Shown as 終了(X), with X as the key that chooses it in the open menu.
    m_tools->setCaption(id("IDM_MNUFILEEXIT"), QStringLiteral("終了(&X)"));
    basMenuStatus::InitToolModes(*m_tools);
    mdlControlform::gMainForm = this;
    basMenuStatus::SetMenuMode(MenuModeNoDocument);
    ApplyHighColorImages();

    mdlControlform::setFormTag(this, MainTag);
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    // The splash has done its work once the frame is up; left until the start-up dialogs below are
    // answered, it would stay behind the frame and show wherever the frame does not cover it.
    MdlMain::CloseSplash();
    std::optional<Hourglass> wait(std::in_place);

    cdlMain = {gAppOptions.DataPath,
               QStringLiteral("入札書類作成ファイル(*.qns)|*.qns|全てのファイル(*.*)|*.*")};
    cdlOpenPicture = {QString(), QStringLiteral("ビットマップ(*.bmp)|*.bmp|アイコンファイル (*.ico)|*.ico|"
                                                "メタファイル (*.wmf;*.emf)|*.wmf;*.emf|JPEG ファイル (*.jpg)|*.jpg|"
                                                "全ての取込可能画像ﾌｧｲﾙ(*.*)|*.bmp;*.ico;*.wmf;*.emf;*.jpg")};
    // The folder of the default layout file.
    cdlStyle = {GetPathFolder(gAppOptions.DefStyleFile), QString()};
    cdlSpread = {gAppOptions.DataPath, QString()};

    mdlControlform::RegisterForms(this);
    gDesigner().gLockControl = true;
    LoadRecentFiles();
    LoadRecentStyleList();
    mdlInitialize::InitAllData();
    frameCommands::sheets().LoadSpreadSettings();
    FillFontList();

    gDataChanged = false;
    gDesignChanged = false;
    gSpreadChanged = false;
    gSpreadHasFile = false;
    gSpreadWindowLoaded = false;

    if (!frameCommands::masters().LoadSyokuMaster())
        frameCommands::masters().InitSyokuMaster();
    gSpreadWorkFile = platform::programFolder::file(QStringLiteral("editsp.fxn"));
    if (QFile::exists(gSpreadWorkFile))
        QFile::remove(gSpreadWorkFile);
    mdlDesignFileIOBasic::SetStyleFileName(gAppOptions.DefStyleFile, gAppOptions.DefStyleFile);
    m_tools->removeFromToolbar(QStringLiteral("標準"), id("IDM_MNUFILEEXIT"));

    // The start-up dialogs get the normal pointer. The copy of an older edition's files is offered
    // only when such a folder is there to copy from.
    wait.reset();
    if (gCurrentDataFile.isEmpty() && gAppOptions.StartUpDlg && !MdlRegistory::FindOldVersionFolder(0).isEmpty())
        frameCommands::dataFiles().ShowCopyOldDataFile();
    frameCommands::dataFiles().mnuFileOpen_Click(gCurrentDataFile, QString());
}

void MDIMain::MDIForm_Resize()
{
    if (QWidget *menu = mdlControlform::MenuForm()) {
        QWidget *frame = menu->parentWidget() && menu->parentWidget()->inherits("QMdiSubWindow")
                             ? menu->parentWidget()
                             : menu;
        frame->resize(frame->width(), m_mdiArea->viewport()->height());
    }
}

bool MDIMain::MDIForm_QueryUnload()
{
    using namespace frameCommands;
    // Every question comes before any window closes, and an answer to the documents' questions counts
    // only once the shutdown goes on: a cancel there leaves every window and the documents' changed marks
    // as they were. The sheet's いいえ stands though: quitting again does not ask it again.
    // A value shown in a cell being edited (the property window's) counts as the documents' input
    // does; a refused one keeps the program open after its message.
    if (!platform::FlexGrid::storeOpenEdit())
        return true;
    mdlControlform::CommitDocumentInput();
    if (!sheets().QuerySaveSpread())
        return true;
    gSpreadChanged = false;
    if (!mdlControlform::AskToSaveDocuments(3))
        return true;

    sheets().UnloadSpreadWindow();
    gSpreadChanged = false;
    if (!gSpreadWorkFile.isEmpty() && QFile::exists(gSpreadWorkFile))
        QFile::remove(gSpreadWorkFile);
    mdlControlform::UnloadDocuments(3);
    if (navigator().window())
        navigator().Close();

    masters().SaveSyokuMaster();
    // Each caption is "&n " and the path.
    for (int n = 1; n <= 4; ++n) {
        MdlRegistory::WriteRecent("RecentFile", n, m_tools->caption(QStringLiteral("IDM_MNUFILERECENT%1").arg(n)).mid(3));
        MdlRegistory::WriteRecent("RecentStyle", n, m_tools->caption(QStringLiteral("IDM_MNUSTYRECENT%1").arg(n)).mid(3));
    }
    MdlRegistory::SaveSettings();
    return false;
}

void MDIMain::MDIForm_Unload()
{
    if (gTextZoomState == 1) {
        gTextZoomState = 2;
        const QString tool = id("IDM_MNUVIEWFSIZE");
        m_tools->setAlternatePicture(tool, false);
        m_tools->setStatusText(tool, QStringLiteral("文字を拡大します"));
        m_tools->setCaption(tool, QStringLiteral("文字拡大(&F)"));
    }
    m_tools->saveLayout(ToolbarLayoutFile());
}

void MDIMain::MDIForm_Terminate() { mdlControlform::ReleaseForms(); }

void MDIMain::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The settings the shutdown stores reach the disk in one write.
    platform::settings::WriteBatch settingsBatch;
    if (MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    m_unloaded = true;
    const QList<QMdiSubWindow *> children = m_mdiArea->subWindowList();
    for (QMdiSubWindow *sub : children)
        sub->close();
    MDIForm_Terminate();
    event->accept();
}

void MDIMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

namespace mdlmenu {

void ArrangeWindows(int code)
{
    MDIMain *frame = mdlControlform::gMainForm;
    if (!frame)
        return;
    QMdiArea *area = frame->mdiArea();
    switch (code) {
    case 0: {
        // Side by side: equal columns over the full height.
        const QList<QMdiSubWindow *> subs = area->subWindowList();
        const QList<QMdiSubWindow *> shown = [&subs] {
            QList<QMdiSubWindow *> out;
            for (QMdiSubWindow *s : subs)
                if (!s->isMinimized())
                    out << s;
            return out;
        }();
        if (shown.isEmpty())
            return;
        const int w = area->viewport()->width() / int(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            shown[i]->showNormal();
            shown[i]->setGeometry(i * w, 0, w, area->viewport()->height());
        }
        break;
    }
    case 1: {
        const QList<QMdiSubWindow *> subs = area->subWindowList();
        QList<QMdiSubWindow *> shown;
        for (QMdiSubWindow *s : subs)
            if (!s->isMinimized())
                shown << s;
        if (shown.isEmpty())
            return;
        const int h = area->viewport()->height() / int(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            shown[i]->showNormal();
            shown[i]->setGeometry(0, i * h, area->viewport()->width(), h);
        }
        break;
    }
    case 2: {
        // Back to front, so the front window stays in front. The navigator keeps its own size, and
        // with it its width and its buttons; every other window at least a usable one, whatever
        // size it had before it was maximized.
        QList<QMdiSubWindow *> shown;
        for (QMdiSubWindow *s : area->subWindowList(QMdiArea::StackingOrder))
            if (s->isVisible() && !s->isMinimized())
                shown << s;
        const QRect workspace(QPoint(0, 0), area->viewport()->size());
        QList<QSize> sizes;
        for (QMdiSubWindow *s : shown) {
            if (s->isMaximized())
                s->showNormal();
            const bool navigator = s->widget() && s->widget() == mdlControlform::MenuForm();
            sizes << (navigator ? s->size() : WorkspaceGeometry::Usable(QRect(QPoint(), s->size()), workspace).size());
        }
        const int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area);
        const QList<QRect> places = WorkspaceGeometry::Cascade(sizes, workspace, step);
        for (int i = 0; i < shown.size(); ++i) {
            shown[i]->setGeometry(places[i]);
            shown[i]->raise();
        }
        break;
    }
    case 3: {
        // Minimized windows in a row along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *s : area->subWindowList()) {
            if (!s->isMinimized())
                continue;
            s->move(x, area->viewport()->height() - s->height());
            x += s->width();
        }
        break;
    }
    default: break;
    }
}

}  // namespace mdlmenu
