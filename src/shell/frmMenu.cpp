#include "shell/frmMenu.h"

#include "layout/CDesignSheets.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/LineBreakLabel.h"
#include "platform/widgets/ToolWindow.h"
#include "resources/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/SheetListEdits.h"
#include "shell/ToolIcons.h"
#include "shell/WorkspaceGeometry.h"
#include "shell/basDeviceBits.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlControlform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString MenuTag = QStringLiteral("MENU");
const char *const HintProperty = "navigatorHint";
// Hints of check boxes and action buttons show only while the control can be used.
const char *const HintWhenUsableProperty = "navigatorHintWhenUsable";

QString tabChangeToDocuments() { return QStringLiteral(" 『書類入力・印刷』に切替 ≫"); }
QString tabChangeToSheets() { return QStringLiteral(" 『書式デザイン・独自書式印刷』に切替 ≫"); }

void setHint(QWidget *w, const QString &hint, bool whenUsable = false)
{
    w->setProperty(HintProperty, hint);
    if (whenUsable)
        w->setProperty(HintWhenUsableProperty, true);
}

void paintBackground(QWidget *w, const QColor &color)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
}

void setColors(QWidget *w, const QColor &text, const QColor &back)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
}

// A stored whole number; a text that is not a number counts as 0.
int storedNumber(const QString &text)
{
    return MdlMain::TextToNumber(text) ? MdlMain::TextToLong(text) : 0;
}

QTreeWidgetItem *itemAt(const QTreeWidget *list, int position)
{
    return position >= 1 && position <= list->topLevelItemCount() ? list->topLevelItem(position - 1) : nullptr;
}

int positionOf(const QTreeWidget *list, const QTreeWidgetItem *item)
{
    return item ? list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) + 1 : 0;
}

}  // namespace

// The sheet list's in-place editor: it never writes the typed name itself; the navigator decides
// once the edit has ended.
class SheetNameDelegate : public QStyledItemDelegate {
public:
    explicit SheetNameDelegate(frmMenu *menu) : QStyledItemDelegate(menu), m_menu(menu) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        m_menu->m_labelCommitted = false;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            m_menu->m_pendingLabel = line->text();
            m_menu->m_labelCommitted = true;
        }
    }

private:
    frmMenu *m_menu;
};

// Ctrl+Tab switches the navigator's tabs while the focus is in the navigator. The frame's child-window
// area takes Ctrl+Tab for itself before any window sees it, so the navigator watches for it at the
// application.
class NavigatorTabKeys : public QObject {
public:
    explicit NavigatorTabKeys(frmMenu *menu) : QObject(menu), m_menu(menu) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !(widget == m_menu || m_menu->isAncestorOf(widget)) || m_menu->labelEditing())
            return false;
        m_menu->NextTab();
        return true;
    }

private:
    frmMenu *m_menu;
};

int frmMenu::px(double twips)
{
    const float perPixel = basComboBox::TwipsPerPixelX();
    return int(std::lround(twips / (perPixel > 0 ? perPixel : 15.0f)));
}

int frmMenu::twips(int pixels)
{
    const float perPixel = basComboBox::TwipsPerPixelX();
    return int(std::lround(pixels * double(perPixel > 0 ? perPixel : 15.0f)));
}

QString frmMenu::DefaultHint()
{
    return QStringLiteral("ボタンにマウスカーソルをポイントするとヒントが表示されます。");
}

frmMenu::frmMenu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("メニュー"));
    mdlControlform::setFormTag(this, MenuTag);
    buildControls();
}

frmMenu::~frmMenu() = default;

void frmMenu::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splMenu = new QSplitter(Qt::Vertical, this);
    splMenu->setObjectName(QStringLiteral("splMenu"));
    splMenu->setChildrenCollapsible(false);
    layout->addWidget(splMenu);

    picUpper = new QWidget;
    picUpper->setObjectName(QStringLiteral("picUpper"));
    picHint = new QWidget;
    picHint->setObjectName(QStringLiteral("picHint"));
    splMenu->addWidget(picUpper);
    splMenu->addWidget(picHint);
    // A larger window gives its room to the lists; the hint pane keeps its height.
    splMenu->setStretchFactor(0, 1);
    splMenu->setStretchFactor(1, 0);

    tabMenu = new QTabWidget(picUpper);
    tabMenu->setObjectName(QStringLiteral("tabMenu"));
    tabMenu->setDocumentMode(true);
    const QString tabTexts[2] = {QStringLiteral("書類入力・印刷"), QStringLiteral("書式デザイン・独自書式印刷")};
    const QString listTexts[2] = {QStringLiteral("入力する書類を選択してください"),
                                  QStringLiteral("書類を選択してボタンをクリックしてください")};
    for (int i = 0; i < 2; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tabPage%1").arg(i));
        tabMenu->addTab(page, tabTexts[i]);
        fraList[i] = new QFrame(page);
        fraList[i]->setObjectName(QStringLiteral("fraList%1").arg(i));
        lblTytle[i] = new QLabel(tabTexts[i], fraList[i]);
        lblTytle[i]->setObjectName(QStringLiteral("lblTytle%1").arg(i));
        QFont titleFont = lblTytle[i]->font();
        titleFont.setPointSizeF(14.25);
        titleFont.setBold(true);
        lblTytle[i]->setFont(titleFont);
        lblTytle[i]->setContentsMargins(4, 2, 4, 2);
        if (i == 0)
            setColors(lblTytle[i], Qt::white, QColor(0, 0, 160));
        else
            setColors(lblTytle[i], Qt::black, QColor(255, 192, 192));
        lblList[i] = new QLabel(listTexts[i], fraList[i]);
        lblList[i]->setObjectName(QStringLiteral("lblList%1").arg(i));
        ssTrv[i] = new QTreeWidget(fraList[i]);
        ssTrv[i]->setObjectName(QStringLiteral("ssTrv%1").arg(i));
        ssTrv[i]->setHeaderHidden(true);
        ssTrv[i]->setRootIsDecorated(false);
        ssTrv[i]->setColumnCount(1);
        ssTrv[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ssTrv[i]->setIconSize(QSize(16, 16));
        ssTrv[i]->viewport()->setMouseTracking(true);
        fraButtons[i] = new QFrame(fraList[i]);
        fraButtons[i]->setObjectName(QStringLiteral("fraButtons%1").arg(i));
        linSep[i] = new QFrame(fraList[i]);
        linSep[i]->setFrameShape(QFrame::HLine);
        linSep[i]->setFrameShadow(QFrame::Sunken);
    }
    tabMenu->tabBar()->hide();

    auto makeButton = [](QWidget *parent, const QString &name, const QString &text, const QString &icon) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(name);
        platform::pressWithReturn(b);
        if (!icon.isEmpty())
            b->setIcon(ToolIcons::icon(icon));
        return b;
    };

    // Document tab.
    cmdKihon = makeButton(fraButtons[0], QStringLiteral("cmdKihon"), QStringLiteral("会社情報"),
                          QStringLiteral("IDM_MNUTOOLKIHON"));
    cmdKyokaInfo = makeButton(fraButtons[0], QStringLiteral("cmdKyokaInfo"), QStringLiteral("申請先・許可業種"),
                              QStringLiteral("sheet1"));
    cmdSyoku = makeButton(fraButtons[0], QStringLiteral("cmdSyoku"), QStringLiteral(" 職員名簿入力"),
                          QStringLiteral("IDM_MNUTOOLSYOKU"));
    cmdSprad = makeButton(fraButtons[0], QStringLiteral("cmdSprad"), QStringLiteral(" 都道府県特殊"),
                          QStringLiteral("IDM_MNUVIEWSPREAD"));
    cmdAction[3] = makeButton(fraButtons[0], QStringLiteral("cmdAction3"), QStringLiteral("印刷プレビュー"),
                              QStringLiteral("IDM_MNUFILEPREV"));
    cmdAction[4] = makeButton(fraButtons[0], QStringLiteral("cmdAction4"), QStringLiteral("印刷"),
                              QStringLiteral("IDM_MNUFILEPRINT"));
    auto *docGrid = new QGridLayout(fraButtons[0]);
    docGrid->setContentsMargins(0, 0, 0, 0);
    docGrid->setSpacing(px(60));
    docGrid->addWidget(cmdKihon, 0, 0);
    docGrid->addWidget(cmdKyokaInfo, 0, 1);
    docGrid->addWidget(cmdSyoku, 1, 0);
    docGrid->addWidget(cmdSprad, 1, 1);
    docGrid->addWidget(cmdAction[3], 2, 0);
    docGrid->addWidget(cmdAction[4], 2, 1);
    chkShowSideData = new QCheckBox(QStringLiteral("書類の入力画面を並べて表示"), fraList[0]);
    chkShowSideData->setObjectName(QStringLiteral("chkShowSideData"));

    // Sheet tab.
    cmdAction[2] = makeButton(fraButtons[1], QStringLiteral("cmdAction2"), QStringLiteral("印刷　　　　　　"),
                              QStringLiteral("IDM_MNUFILEPRINT"));
    cmdAction[0] = makeButton(fraButtons[1], QStringLiteral("cmdAction0"), QStringLiteral("プレビュー　　　"),
                              QStringLiteral("IDM_MNUFILEPREV"));
    cmdAction[1] = makeButton(fraButtons[1], QStringLiteral("cmdAction1"), QStringLiteral("デザイン　　　　"),
                              QStringLiteral("IDM_MNUVIEWDESIGN"));
    auto *sheetPrint = new QVBoxLayout(fraButtons[1]);
    sheetPrint->setContentsMargins(0, 0, 0, 0);
    sheetPrint->setSpacing(px(60));
    for (int i : {2, 0, 1})
        sheetPrint->addWidget(cmdAction[i]);
    fraSheetButtons = new QWidget(fraList[1]);
    fraSheetButtons->setObjectName(QStringLiteral("fraSheetButtons"));
    auto *sheetRow = new QHBoxLayout(fraSheetButtons);
    sheetRow->setContentsMargins(0, 0, 0, 0);
    sheetRow->setSpacing(px(45));
    const QString sheetTexts[4] = {QStringLiteral("追加"), QStringLiteral("削除"), QStringLiteral("上へ"),
                                   QStringLiteral("下へ")};
    const QString sheetTips[4] = {QStringLiteral("シートを追加します"), QStringLiteral("選択しているシートを削除します"),
                                  QStringLiteral("シートを上に移動します"), QStringLiteral("シートを下に移動します")};
    for (int i = 0; i < 4; ++i) {
        cmdSheetAction[i] = makeButton(fraSheetButtons, QStringLiteral("cmdSheetAction%1").arg(i), sheetTexts[i],
                                       QString());
        cmdSheetAction[i]->setToolTip(sheetTips[i]);
        sheetRow->addWidget(cmdSheetAction[i]);
    }
    chkShowSideSheet = new QCheckBox(QStringLiteral("書類のデザイン画面を並べて表示"), fraList[1]);
    chkShowSideSheet->setObjectName(QStringLiteral("chkShowSideSheet"));
    chkDblClickSheet = new QCheckBox(QStringLiteral("ダブルクリックでプレビューを表示"), fraList[1]);
    chkDblClickSheet->setObjectName(QStringLiteral("chkDblClickSheet"));
    for (QCheckBox *box : {chkShowSideData, chkShowSideSheet, chkDblClickSheet})
        box->setChecked(true);

    fraTabChange = new QFrame(picUpper);
    fraTabChange->setObjectName(QStringLiteral("fraTabChange"));
    cmdTabChange = new QPushButton(fraTabChange);
    cmdTabChange->setObjectName(QStringLiteral("cmdTabChange"));
    platform::pressWithReturn(cmdTabChange);

    // Hint pane.
    lblHint = new QLabel(QStringLiteral("ヒント"), picHint);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setContentsMargins(4, 1, 4, 1);
    setColors(lblHint, Qt::white, QColor(0, 100, 0));
    rbnCloseHint = new QToolButton(picHint);
    rbnCloseHint->setObjectName(QStringLiteral("rbnCloseHint"));
    rbnCloseHint->setCheckable(true);
    rbnCloseHint->setAutoRaise(true);
    rbnCloseHint->setText(QStringLiteral("▲"));
    platform::pressWithReturn(rbnCloseHint);
    QPalette onGreen = rbnCloseHint->palette();
    onGreen.setColor(QPalette::ButtonText, Qt::white);
    rbnCloseHint->setPalette(onGreen);
    // The style's own focus mark is lost on the dark green, and Tab reaches the button: a white frame
    // shows where the keyboard is, a solid one under the mouse.
    rbnCloseHint->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: transparent; border: 1px solid transparent; }"
        "QToolButton:focus { border: 1px dotted white; }"
        "QToolButton:hover, QToolButton:pressed { border: 1px solid white; }"));
    lblMsg = new platform::LineBreakLabel(DefaultHint(), picHint);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));

    tmrResize = new QTimer(this);
    tmrResize->setObjectName(QStringLiteral("tmrResize"));
    tmrResize->setSingleShot(true);
    tmrResize->setInterval(1);
    connect(tmrResize, &QTimer::timeout, this, [this] {
        tmrResize->stop();
        ArrangeMenuControls();
    });

    // Commands.
    using namespace frameCommands;
    connect(cmdKihon, &QPushButton::clicked, this, [] { entry().ShowKihon(); });
    connect(cmdKyokaInfo, &QPushButton::clicked, this, [] { entry().ShowKihonKyokaInfo(true); });
    connect(cmdSyoku, &QPushButton::clicked, this, [] { mdlControlform::ShowDocumentForm(10); });
    connect(cmdSprad, &QPushButton::clicked, this, [] { sheets().mnuViewSpread_Click(); });
    for (int i : {0, 3})
        connect(cmdAction[i], &QPushButton::clicked, this, [] { print().mnuFilePreview_Click(); });
    for (int i : {2, 4})
        connect(cmdAction[i], &QPushButton::clicked, this, [] { print().mnuFilePrint_Click(); });
    connect(cmdAction[1], &QPushButton::clicked, this, [this] { ShowSelectedDesign(); });
    connect(cmdSheetAction[0], &QPushButton::clicked, this, &frmMenu::AddSheet);
    connect(cmdSheetAction[1], &QPushButton::clicked, this, &frmMenu::DeleteSheet);
    connect(cmdSheetAction[2], &QPushButton::clicked, this, &frmMenu::MoveSheetUp);
    connect(cmdSheetAction[3], &QPushButton::clicked, this, &frmMenu::MoveSheetDown);
    connect(cmdTabChange, &QPushButton::clicked, this, [this] { SelectTab(mintTabPage == 0 ? 1 : 0); });
    connect(tabMenu, &QTabWidget::currentChanged, this, &frmMenu::TabChanged);
    connect(rbnCloseHint, &QToolButton::clicked, this, &frmMenu::ToggleHint);
    connect(chkShowSideData, &QCheckBox::clicked, this, [this] { WriteShowSide(chkShowSideData); });
    connect(chkShowSideSheet, &QCheckBox::clicked, this, [this] { WriteShowSide(chkShowSideSheet); });
    connect(chkDblClickSheet, &QCheckBox::clicked, this, [this] { WriteShowSide(chkDblClickSheet); });
    connect(ssTrv[1], &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *current) {
        if (current)
            gCurrentSheetName = current->text(0);
    });

    auto *delegate = new SheetNameDelegate(this);
    ssTrv[1]->setItemDelegate(delegate);
    // Connected after the list's own handling, so the editor is closed before the list is rebuilt.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!m_labelEdit)
            return;
        m_labelEdit = false;
        if (m_labelCommitted) {
            m_labelCommitted = false;
            EndLabelEdit(m_pendingLabel);
        }
    });

    // Hints.
    setHint(splMenu->handle(1), QStringLiteral("ヒントの表示する高さをドラッグして調整します。"));
    setHint(cmdKihon, QStringLiteral("基本情報を表示します。\r\n基本情報にデータを登録しておくと、各書類のデータ入力時に参照することができます。"));
    setHint(cmdSyoku, QStringLiteral("職員名簿を表示します。"));
    setHint(cmdSprad, QStringLiteral("都道府県特殊入力画面を表示します。\r\nリスト内の書類以外のデータを入力して印刷する場合に入力します。"));
    for (int i : {0, 3})
        setHint(cmdAction[i], QStringLiteral("選択している書類の印刷プレビューを表示します。"), true);
    setHint(cmdAction[1], QStringLiteral("選択している書類のデザイン画面を表示します。"), true);
    for (int i : {2, 4})
        setHint(cmdAction[i], QStringLiteral("選択している書類を印刷します。"), true);
    const QString sheetHints[4] = {QStringLiteral("シートを追加します。"), QStringLiteral("選択しているシートを削除します。"),
                                   QStringLiteral("選択しているシートを上に移動します。"),
                                   QStringLiteral("選択しているシートを下に移動します。")};
    for (int i = 0; i < 4; ++i)
        setHint(cmdSheetAction[i], sheetHints[i]);
    setHint(chkShowSideData, QStringLiteral("このメニュー画面と書類の入力画面を並べて表示します。"), true);
    setHint(chkShowSideSheet, QStringLiteral("このメニュー画面と書類のデザイン画面を並べて表示します。"), true);
    setHint(chkDblClickSheet,
            QStringLiteral("チェックをつけると印刷プレビューをダブルクリックで表示します。チェックをはずすとデザイン画面がダブルクリックで表示します。"),
            true);
    const QString documentListHint = QStringLiteral(
        "データ入力や印刷したい書類を選択します。\r\n印刷する場合は選択した後に「印刷」または「印刷プレビュー」ボタンをクリックします。");
    const QString sheetListHint = QStringLiteral("書類を選択すると、印刷プレビューや書式デザインの修正ができます。");
    setHint(ssTrv[0], documentListHint);
    setHint(ssTrv[0]->viewport(), documentListHint);
    setHint(ssTrv[1], sheetListHint);
    setHint(ssTrv[1]->viewport(), sheetListHint);
    for (QWidget *w : {static_cast<QWidget *>(this), picUpper, picHint, static_cast<QWidget *>(tabMenu),
                       tabMenu->widget(0), tabMenu->widget(1), static_cast<QWidget *>(fraList[0]),
                       static_cast<QWidget *>(fraList[1]), static_cast<QWidget *>(fraButtons[0]),
                       static_cast<QWidget *>(fraButtons[1]), fraSheetButtons, static_cast<QWidget *>(fraTabChange),
                       static_cast<QWidget *>(lblHint), static_cast<QWidget *>(lblMsg)})
        setHint(w, DefaultHint());

    watchRecursively(this);
    for (QWidget *control : std::initializer_list<QWidget *>{
             ssTrv[0], ssTrv[1], cmdKihon, cmdKyokaInfo, cmdSyoku, cmdSprad, cmdAction[0], cmdAction[1],
             cmdAction[2], cmdAction[3], cmdAction[4], cmdSheetAction[0], cmdSheetAction[1], cmdSheetAction[2],
             cmdSheetAction[3], chkShowSideData, chkShowSideSheet, chkDblClickSheet, cmdTabChange, rbnCloseHint})
        watchKeys(control);

    // Tab goes down each tab as it is laid out: the list, what lies under it, the print buttons, the
    // tab change, the hint pane.
    const QList<QWidget *> order[2] = {
        {ssTrv[0], chkShowSideData, cmdKihon, cmdKyokaInfo, cmdSyoku, cmdSprad, cmdAction[3], cmdAction[4]},
        {ssTrv[1], cmdSheetAction[0], cmdSheetAction[1], cmdSheetAction[2], cmdSheetAction[3], chkShowSideSheet,
         chkDblClickSheet, cmdAction[2], cmdAction[0], cmdAction[1]}};
    QWidget *previous = nullptr;
    for (const QList<QWidget *> &tab : order)
        for (QWidget *control : tab) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    setTabOrder(previous, cmdTabChange);
    setTabOrder(cmdTabChange, rbnCloseHint);
}

void frmMenu::watchRecursively(QWidget *root)
{
    root->installEventFilter(this);
    for (QWidget *child : root->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void frmMenu::watchKeys(QWidget *control)
{
    m_keyWidgets << control;
}

QWidget *frmMenu::outerFrame()
{
    QWidget *parent = parentWidget();
    return parent && parent->inherits("QMdiSubWindow") ? parent : this;
}

int frmMenu::hintMinimum() const
{
    return lblHint->sizeHint().height() + px(30);
}

void frmMenu::Form_Load()
{
    Hourglass wait;
    mdlControlform::setFormTag(this, MenuTag);
    mintTabPage = 0;
    m_labelEdit = false;

    InitMenuLayout();
    InitlstSheet();
    // A window that joins the frame while the text is enlarged is enlarged by the frame itself.
    gMenuVisible = true;

    const int frameWidth = mdlControlform::gMainForm ? twips(mdlControlform::gMainForm->mdiArea()->viewport()->width())
                                                     : twips(width());
    const QString sideDefault = frameWidth >= 16500 ? QStringLiteral("1") : QStringLiteral("0");
    SetCheckFromSetting(chkShowSideData, MdlRegistory::Read(SettingValues::ShowMenuSide, sideDefault));
    SetCheckFromSetting(chkShowSideSheet, MdlRegistory::Read(SettingValues::ShowMenuSideSheet, sideDefault));
    SetCheckFromSetting(chkDblClickSheet, QString::number(gAppOptions.DblClick));

    m_loaded = true;
    qApp->installEventFilter(new NavigatorTabKeys(this));
    ArrangeMenuControls();
    TabChanged(tabMenu->currentIndex());

    if (auto *sub = qobject_cast<QMdiSubWindow *>(outerFrame())) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    const bool wasActive = before.testFlag(Qt::WindowActive);
                    const bool isActive = now.testFlag(Qt::WindowActive);
                    if (isActive && !wasActive)
                        basMenuStatus::SetMenuMode(mintTabPage == 1 ? MenuModeNavigatorDesign : MenuModeNavigatorData);
                    else if (!isActive && wasActive && mdlControlform::gMainForm)
                        mdlControlform::gMainForm->statusBar()->clearMessage();
                });
    }
}

void frmMenu::InitMenuLayout()
{
    QWidget *frame = outerFrame();
    const int left = storedNumber(MdlRegistory::Read(SettingValues::MenuLeft));
    const int width = storedNumber(MdlRegistory::Read(SettingValues::MenuWidth));
    if (MDIMain *main = mdlControlform::gMainForm) {
        const QRect workspace = mdlControlform::Workspace();
        const int least = px(MinWidthTwips);
        const int w = main->navigatorWidthThisRun > 0
                          ? main->navigatorWidthThisRun
                          : WorkspaceGeometry::RestoredNavigatorWidth(px(width), workspace, least);
        frame->setGeometry(WorkspaceGeometry::Navigator(px(left), w, workspace, least));
    } else
        frame->setGeometry(px(left), 0, px(width), frame->height());
    const int frameHeight = frame->height();

    // The navigator's own picture as its window icon; the pictures are drawn for every colour depth.
    setWindowIcon(ToolIcons::icon(QStringLiteral("menu")));
    tabMenu->setTabIcon(0, ToolIcons::icon(QStringLiteral("pen")));
    tabMenu->setTabIcon(1, ToolIcons::icon(QStringLiteral("design")));

    picUpper->setMinimumHeight(px(UpperPaneMinTwips));
    picHint->setMinimumHeight(hintMinimum());
    if (layout())
        layout()->activate();
    const int total = splMenu->height() - splMenu->handleWidth();
    int upper;
    if (twips(frameHeight) < 8500) {
        upper = total - hintMinimum();
    } else {
        const QString stored = MdlRegistory::Read(SettingValues::MenuMainHeight,
                                                  QString::number(twips(splMenu->height()) * 7 / 8));
        upper = MdlMain::TextToNumber(stored) ? px(MdlMain::TextToLong(stored)) : frameHeight;
    }
    upper = std::clamp(upper, 0, std::max(0, total - hintMinimum()));
    splMenu->setSizes({upper, total - upper});

    // Colours: the window in the button shadow, the lists' frames in the info background, the hint
    // pane in the window background.
    const QPalette system = QApplication::palette();
    paintBackground(this, system.color(QPalette::Dark));
    paintBackground(picUpper, system.color(QPalette::Dark));
    const QColor info = system.color(QPalette::ToolTipBase);
    for (QWidget *w : std::initializer_list<QWidget *>{fraList[0], fraList[1], tabMenu->widget(0), tabMenu->widget(1),
                                                       fraButtons[0], fraButtons[1], fraSheetButtons, lblList[0],
                                                       lblList[1], chkShowSideData, chkShowSideSheet,
                                                       chkDblClickSheet, fraTabChange})
        paintBackground(w, info);
    paintBackground(picHint, system.color(QPalette::Base));
    paintBackground(lblMsg, system.color(QPalette::Base));
}

void frmMenu::ArrangeMenuControls()
{
    const int w = picUpper->width();
    const int h = picUpper->height();
    tabMenu->setGeometry(0, 0, w, h);

    const int changeHeight = cmdTabChange->sizeHint().height() + px(90);
    const int frameW = std::max(0, w - px(15));
    const int frameH = std::max(0, h - changeHeight - px(150));
    for (int i = 0; i < 2; ++i) {
        fraList[i]->setGeometry(0, 0, frameW, frameH);
        lblTytle[i]->setGeometry(0, px(30), std::max(0, frameW - px(30)), lblTytle[i]->sizeHint().height());
        lblList[i]->setGeometry(px(60), lblTytle[i]->geometry().bottom() + 1 + px(150),
                                std::max(0, frameW - px(120)), lblList[i]->sizeHint().height());
    }
    const int listLeft = px(30);
    const int listWidth = std::max(0, frameW - px(60));
    const int lineHeight = linSep[0]->sizeHint().height();

    // Document tab: list, check box, separator, buttons.
    {
        const int top = lblList[0]->geometry().bottom() + 1 + px(30);
        const int checkH = chkShowSideData->sizeHint().height();
        const int buttonsH = fraButtons[0]->sizeHint().height();
        const int listH = std::max(0, frameH - top - px(30) - checkH - px(60) - lineHeight - buttonsH - px(60));
        ssTrv[0]->setGeometry(listLeft, top, listWidth, listH);
        chkShowSideData->setGeometry(listLeft, top + listH + px(30), listWidth, checkH);
        const int lineTop = chkShowSideData->geometry().bottom() + 1 + px(60);
        linSep[0]->setGeometry(listLeft, lineTop, listWidth, lineHeight);
        fraButtons[0]->setGeometry(listLeft, lineTop + lineHeight, listWidth, buttonsH);
    }
    // Sheet tab: list, sheet buttons, two check boxes, separator, print buttons.
    {
        const int top = lblList[1]->geometry().bottom() + 1 + px(30);
        const int rowH = fraSheetButtons->sizeHint().height();
        const int sideH = chkShowSideSheet->sizeHint().height();
        const int dblH = chkDblClickSheet->sizeHint().height();
        const int buttonsH = fraButtons[1]->sizeHint().height();
        const int listH = std::max(0, frameH - top - px(60) - rowH - px(45) - sideH - px(30) - dblH - px(60) -
                                          lineHeight - buttonsH - px(60));
        ssTrv[1]->setGeometry(listLeft, top, listWidth, listH);
        fraSheetButtons->setGeometry(listLeft, top + listH + px(60), listWidth, rowH);
        chkShowSideSheet->setGeometry(listLeft, fraSheetButtons->geometry().bottom() + 1 + px(45), listWidth, sideH);
        chkDblClickSheet->setGeometry(listLeft, chkShowSideSheet->geometry().bottom() + 1 + px(30), listWidth, dblH);
        const int lineTop = chkDblClickSheet->geometry().bottom() + 1 + px(60);
        linSep[1]->setGeometry(listLeft, lineTop, listWidth, lineHeight);
        fraButtons[1]->setGeometry(listLeft, lineTop + lineHeight, listWidth, buttonsH);
    }

    fraTabChange->setGeometry(0, frameH + px(120), frameW, changeHeight - px(30));
    cmdTabChange->setGeometry(px(45), (fraTabChange->height() - cmdTabChange->sizeHint().height()) / 2,
                              std::max(0, frameW - px(105)), cmdTabChange->sizeHint().height());
    fraTabChange->raise();

    // Hint pane.
    const int hw = picHint->width();
    const int hintH = lblHint->sizeHint().height();
    lblHint->setGeometry(0, 0, hw, hintH);
    const int buttonSide = std::max(0, hintH - px(30));
    rbnCloseHint->setGeometry(hw - px(90) - buttonSide, px(15), buttonSide, buttonSide);
    rbnCloseHint->raise();
    lblMsg->setGeometry(px(120), hintH + px(45), std::max(0, hw - px(240)),
                        std::max(0, picHint->height() - hintH - px(45)));
    const QList<int> sizes = splMenu->sizes();
    const bool atMinimum = sizes.size() < 2 || sizes[1] <= hintMinimum();
    rbnCloseHint->setText(atMinimum ? QStringLiteral("▲") : QStringLiteral("×"));
}

void frmMenu::ToggleHint()
{
    // The button only toggles: it never stays pressed.
    rbnCloseHint->setChecked(false);
    const QList<int> sizes = splMenu->sizes();
    if (sizes.size() < 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int target = sizes[1] <= hintMinimum() ? px(HintOpenTwips) : hintMinimum();
    splMenu->setSizes({total - target, target});
}

void frmMenu::Form_Resize()
{
    if (!m_loaded)
        return;
    QWidget *frame = outerFrame();
    if (frame->isMinimized())
        return;
    if (frame->width() < px(MinWidthTwips))
        frame->resize(px(MinWidthTwips), frame->height());
    else if (frame->height() < px(MinHeightTwips))
        frame->resize(frame->width(), px(MinHeightTwips));
}

void frmMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMenu::SetCheckFromSetting(QCheckBox *box, const QString &value)
{
    const std::optional<double> number = MdlMain::TextToNumber(value);
    if (!number || (*number != 0 && *number != 1 && *number != 2))
        return;
    const Qt::CheckState state = *number == 0 ? Qt::Unchecked : *number == 1 ? Qt::Checked : Qt::PartiallyChecked;
    if (box->checkState() == state)
        return;
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
    // A value that changes the box counts as a click on it, which stores it.
    WriteShowSide(box);
}

void frmMenu::WriteShowSide(QCheckBox *box)
{
    if (box->checkState() != Qt::PartiallyChecked)
        box->setTristate(false);
    const int value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    const QString text = QString::number(value);
    if (box == chkShowSideData) {
        MdlRegistory::Write(SettingValues::ShowMenuSide, text);
    } else if (box == chkShowSideSheet) {
        MdlRegistory::Write(SettingValues::ShowMenuSideSheet, text);
    } else if (box == chkDblClickSheet) {
        gAppOptions.DblClick = value;
        mdlRegControl::SaveSetting(MdlRegistory::SettingsTitle(), QStringLiteral("Options"), QStringLiteral("DblClick"),
                                   text);
    }
}

void frmMenu::SelectTab(int index)
{
    if (index < 0 || index > 1)
        return;
    if (tabMenu->currentIndex() != index)
        tabMenu->setCurrentIndex(index);
}

void frmMenu::TabChanged(int index)
{
    mintTabPage = index;
    if (index >= 0 && index < 2)
        fraList[index]->raise();
    if (index == 1) {
        cmdTabChange->setText(tabChangeToDocuments());
        cmdTabChange->setIcon(ToolIcons::icon(QStringLiteral("pen")));
        basMenuStatus::SetMenuMode(MenuModeNavigatorDesign);
    } else {
        cmdTabChange->setText(tabChangeToSheets());
        cmdTabChange->setIcon(ToolIcons::icon(QStringLiteral("design")));
        frameCommands::designer().UnloadPropertyWindow();
        basMenuStatus::SetMenuMode(MenuModeNavigatorData);
    }
}

int frmMenu::ActivTabNo() const
{
    return mintTabPage == 1 ? 1 : 0;
}

void frmMenu::SyncDataList(int documentIndex)
{
    if (ssTrv[0]->topLevelItemCount() > 0 && documentIndex >= 0 && documentIndex <= 9)
        if (QTreeWidgetItem *item = itemAt(ssTrv[0], documentIndex + 1))
            ssTrv[0]->setCurrentItem(item);
}

void frmMenu::SyncList(const QString &sheetName)
{
    for (int i = 0; i < ssTrv[1]->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ssTrv[1]->topLevelItem(i);
        if (layout::sameKey(item->text(0), sheetName)) {
            ssTrv[1]->setCurrentItem(item);
            gCurrentSheetName = item->text(0);
            return;
        }
    }
}

void frmMenu::SetPrintNode(int position)
{
    if (QTreeWidgetItem *item = itemAt(ssTrv[1], position)) {
        ssTrv[1]->setCurrentItem(item);
        gCurrentSheetName = item->text(0);
    }
}

void frmMenu::UpdateList()
{
    const QIcon picture = ToolIcons::icon(QStringLiteral("sheet"));
    ssTrv[1]->clear();
    for (const auto &sheet : gDesignSheets()) {
        auto *item = new QTreeWidgetItem(ssTrv[1], {sheet->Name});
        item->setIcon(0, picture);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (QTreeWidgetItem *first = itemAt(ssTrv[1], 1)) {
        ssTrv[1]->setCurrentItem(first);
        gCurrentSheetName = first->text(0);
    }
    if (mintTabPage == 1)
        basMenuStatus::SetMenuMode(MenuModeNavigatorDesign);
}

void frmMenu::InitlstSheet()
{
    const QIcon picture = ToolIcons::icon(QStringLiteral("sheet1"));
    ssTrv[0]->clear();
    for (int i = 0; i < 10; ++i) {
        auto *item = new QTreeWidgetItem(ssTrv[0], {LoadResString(10 + i)});
        item->setIcon(0, picture);
    }
    ssTrv[0]->setCurrentItem(ssTrv[0]->topLevelItem(0));
    UpdateList();
}

bool frmMenu::ChangeSize()
{
    splMenu->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{ssTrv[0], ssTrv[1], lblMsg}) {
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() * gTextZoomFactor);
        w->setFont(f);
    }
    InitlstSheet();
    splMenu->show();
    Form_Resize();
    return true;
}

int frmMenu::SelectedDocumentPosition()
{
    SelectTab(0);
    return positionOf(ssTrv[0], ssTrv[0]->currentItem());
}

int frmMenu::SelectedSheetPosition() const
{
    return positionOf(ssTrv[1], ssTrv[1]->currentItem());
}

QString frmMenu::SelectedSheetName() const
{
    const QTreeWidgetItem *item = ssTrv[1]->currentItem();
    return item ? item->text(0) : QString();
}

QStringList frmMenu::SheetNodeTexts() const
{
    QStringList texts;
    for (int i = 0; i < ssTrv[1]->topLevelItemCount(); ++i)
        texts << ssTrv[1]->topLevelItem(i)->text(0);
    return texts;
}

void frmMenu::OpenSelectedDocument()
{
    const int position = positionOf(ssTrv[0], ssTrv[0]->currentItem());
    if (position > 0)
        mdlControlform::ShowDocumentForm(position - 1);
}

void frmMenu::ShowSelectedDesign()
{
    if (ssTrv[1]->topLevelItemCount() == 0)
        return;
    const QString name = SelectedSheetName();
    if (!name.isEmpty())
        frameCommands::designer().ShowDesignForm(name);
}

void frmMenu::SheetDoubleAction()
{
    if (gAppOptions.DblClick == 1)
        frameCommands::print().mnuFilePreview_Click();
    else
        ShowSelectedDesign();
}

void frmMenu::AddSheet()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->mnuInsertSheet_Click();
}

void frmMenu::DeleteSheet()
{
    const QString name = SelectedSheetName();
    if (name.isEmpty())
        return;
    // Only the design window of this very sheet stands in the way; a window tag that merely reads
    // like the name ("MENU") does not.
    if (frameCommands::designer().IsDesignWindowOpen(name)) {
        platform::MsgBox(name + QStringLiteral("は開いているので削除できません。") + QStringLiteral("\r") +
                             QStringLiteral("ウィンドウを閉じてから削除して下さい。"),
                         platform::vbExclamation);
        ssTrv[1]->setFocus();
        return;
    }
    if (platform::MsgBox(name + QStringLiteral("を削除してよろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) == platform::vbCancel) {
        ssTrv[1]->setFocus();
        return;
    }
    gDesignSheets().Remove(name);
    UpdateList();
    ssTrv[1]->setFocus();
    gDesignChanged = true;
}

void frmMenu::MoveSheetUp()
{
    MoveSelectedSheet(-1);
}

void frmMenu::MoveSheetDown()
{
    MoveSelectedSheet(+1);
}

void frmMenu::MoveSelectedSheet(int step)
{
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    if (!item) {
        platform::MsgBox(QStringLiteral("用紙を選択してください。"), platform::vbExclamation);
        ssTrv[1]->setFocus();
        return;
    }
    const int position = positionOf(ssTrv[1], item);
    const int moved = SheetListEdits::MoveSheet(gDesignSheets(), position, step);
    if (moved > 0 && moved != position) {
        // The two nodes exchange their names, and the selection goes with the moved sheet.
        QTreeWidgetItem *neighbour = itemAt(ssTrv[1], moved);
        const QString text = neighbour->text(0);
        neighbour->setText(0, item->text(0));
        item->setText(0, text);
        ssTrv[1]->setCurrentItem(neighbour);
    }
    // Marked changed even when the first sheet stays first or the last last.
    gDesignChanged = true;
}

void frmMenu::StartRenameSelectedSheet()
{
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    if (m_labelEdit || !item)
        return;
    SelectTab(1);
    m_labelEdit = true;
    m_labelCommitted = false;
    ssTrv[1]->setFocus();
    ssTrv[1]->editItem(item, 0);
    // The list opens no editor while it cannot show one.
    if (!ssTrv[1]->viewport()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        m_labelEdit = false;
}

void frmMenu::EndLabelEdit(const QString &text)
{
    m_labelEdit = false;
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    if (text.isEmpty() || !item) {
        ssTrv[1]->setFocus();
        return;
    }
    const QString old = item->text(0);
    const int position = positionOf(ssTrv[1], item);
    if (SheetListEdits::CheckSheetName(gDesignSheets(), text, old) == SheetListEdits::NameCheck::Taken) {
        platform::MsgBox(LoadResString(15015) + QStringLiteral("\r") + LoadResString(15016), platform::vbExclamation);
        ssTrv[1]->setFocus();
        return;
    }
    if (!SheetListEdits::RenameSheet(gDesignSheets(), old, text)) {
        ssTrv[1]->setFocus();
        return;
    }
    // The sheet's open design window follows its new name.
    if (old != text)
        frameCommands::designer().SheetRenamed(old, text);
    UpdateList();
    if (QTreeWidgetItem *renamed = itemAt(ssTrv[1], position)) {
        ssTrv[1]->setCurrentItem(renamed);
        gCurrentSheetName = renamed->text(0);
    }
    gDesignChanged = true;
    ssTrv[1]->setFocus();
}

void frmMenu::TakeKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        return;
    ssTrv[mintTabPage]->setFocus(Qt::OtherFocusReason);
}

void frmMenu::NextTab()
{
    SelectTab((tabMenu->currentIndex() + 1) % tabMenu->count());
    ssTrv[mintTabPage]->setFocus();
}

bool frmMenu::HandleKey(QKeyEvent *key)
{
    if (m_labelEdit)
        return false;
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool sheetTab = mintTabPage == 1;
    switch (key->key()) {
    case Qt::Key_Tab:
        if (mods != Qt::ControlModifier)
            return false;
        NextTab();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused button or check box keeps its own Enter.
        if (mods != Qt::NoModifier || qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
            return false;
        if (!sheetTab)
            OpenSelectedDocument();
        else if (gAppOptions.DblClick == 1)
            frameCommands::print().mnuFilePreview_Click();
        else
            ShowSelectedDesign();
        return true;
    }
    case Qt::Key_Insert:
        if (mods != Qt::NoModifier || !sheetTab)
            return false;
        AddSheet();
        return true;
    case Qt::Key_Delete:
        if (mods != Qt::NoModifier || !sheetTab)
            return false;
        DeleteSheet();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mods != Qt::AltModifier || !sheetTab)
            return false;
        if (key->key() == Qt::Key_Up)
            MoveSheetUp();
        else
            MoveSheetDown();
        return true;
    default:
        return false;
    }
}

void frmMenu::ShowHint(QObject *watched)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return;
    if (w == cmdTabChange) {
        lblMsg->setText(mintTabPage == 0
                            ? QStringLiteral("各種書類の印刷書式の確認や修正、また独自の書類を作成することができます。")
                            : QStringLiteral("各書類のデータ入力や印刷を行います。"));
        return;
    }
    const QVariant hint = w->property(HintProperty);
    if (!hint.isValid())
        return;
    if (w->property(HintWhenUsableProperty).toBool() && !(w->isVisible() && w->isEnabled()))
        return;
    lblMsg->setText(hint.toString());
}

bool frmMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_keyWidgets.contains(watched))
            return HandleKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::Enter:
        ShowHint(watched);
        break;
    case QEvent::Resize:
        if (watched == picUpper || watched == picHint)
            tmrResize->start();
        break;
    case QEvent::MouseButtonRelease:
        for (int i = 0; i < 2; ++i) {
            if (watched != ssTrv[i]->viewport())
                continue;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_nodeHit = ssTrv[i]->itemAt(mouse->position().toPoint()) != nullptr;
            if (i == 0 && m_nodeHit && gAppOptions.ShowDataDblClick == 0)
                OpenSelectedDocument();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == ssTrv[0]->viewport() && m_nodeHit && gAppOptions.ShowDataDblClick == 1)
            OpenSelectedDocument();
        else if (watched == ssTrv[1]->viewport() && m_nodeHit && ssTrv[1]->topLevelItemCount() > 0)
            SheetDoubleAction();
        break;
    case QEvent::MouseMove:
        if (watched == ssTrv[0]->viewport()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool overNode = ssTrv[0]->itemAt(mouse->position().toPoint()) != nullptr;
            if (gAppOptions.ShowDataDblClick == 0 && overNode)
                ssTrv[0]->viewport()->setCursor(Qt::PointingHandCursor);
            else
                ssTrv[0]->viewport()->unsetCursor();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Tab goes round the navigator's own controls, from the hint pane's button back to the list. The child
// window's frame around it would take the keyboard next and show nowhere that it has it.
bool frmMenu::focusNextPrevChild(bool next)
{
    QWidget *from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from))
        return QWidget::focusNextPrevChild(next);
    for (QWidget *w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return false;
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void frmMenu::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    mdlControlform::CloseDocuments(true, 3);
    if (gDataChanged || gDesignChanged) {
        event->ignore();
        return;
    }
    basMenuStatus::RemoveWindowListItem(windowTitle());
    basMenuStatus::SetMenuMode(MenuModeNoDocument);
    Form_Unload();
    event->accept();
}

void frmMenu::Form_Unload()
{
    m_unloaded = true;
    QWidget *frame = outerFrame();
    // The size kept is the navigator's own: one maximized with a document (or minimized) would come
    // back filling the workspace, with no room beside it.
    if (frame->isMaximized() || frame->isMinimized())
        frame->showNormal();
    MdlRegistory::Write(SettingValues::MenuLeft, QString::number(twips(frame->x())));
    MdlRegistory::Write(SettingValues::MenuTop, QString::number(twips(frame->y())));
    MdlRegistory::Write(SettingValues::MenuWidth, QString::number(twips(frame->width())));
    if (MDIMain *main = mdlControlform::gMainForm)
        main->navigatorWidthThisRun = frame->width();
    MdlRegistory::Write(SettingValues::MenuHeight, QString::number(twips(frame->height())));
    const QList<int> sizes = splMenu->sizes();
    if (!sizes.isEmpty())
        MdlRegistory::Write(SettingValues::MenuMainHeight, QString::number(twips(sizes[0])));
    gMenuVisible = false;
    if (MDIMain *main = mdlControlform::gMainForm)
        main->setWindowTitle(gAppTitle);
}
