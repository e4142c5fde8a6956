/*
 * Checks how basMenuStatus switches the shell's tools on and off. ModeTest builds a fresh main
 * frame, takes its ssActTlb and applies InitToolModes before each test. Each mode test then calls
 * SetMenuMode with one of the mode values 1, 2, 4, 8, 16 or 32 and reads isEnabled per tool id.
 * The ToolTable tests read the static mdlTools table directly: every menu and toolbar entry must
 * name a tool, and captions, status texts, masks and combo lists must match. The last test drives
 * a loaded frame and reads the labels in its status bar.
 */
#include "FrameFixture.h"

#include "shell/ToolIcons.h"
#include "shell/basMenuStatus.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QLabel>
#include <QSet>
#include <QStatusBar>

using namespace shelltest;

namespace {

// Collects the ids of every tool the bar reports enabled, so a test can compare the whole enabled
// set at once and catch extra tools as well as missing ones.
QSet<QString> enabledTools(const ssActTlb &tools)
{
    QSet<QString> out;
    for (const QString &id : tools.ids())
        if (tools.isEnabled(id))
            out.insert(id);
    return out;
}

// Turns Latin-1 literals into a set of ids; duplicates collapse, so the set can be smaller than
// the list.
QSet<QString> ids(std::initializer_list<const char *> list)
{
    QSet<QString> out;
    for (const char *id : list)
        out.insert(QString::fromLatin1(id));
    return out;
}

// Gives each test a fresh frame whose tools have had InitToolModes applied, so no mode state
// carries over from an earlier test.
class ModeTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = std::make_unique<MDIMain>();
        tools = frame->ssActTlb();
        // Runs once per test, after the frame exists and before any SetMenuMode call in these
        // tests.
        basMenuStatus::InitToolModes(*tools);
    }
    std::unique_ptr<MDIMain> frame;
    ssActTlb *tools = nullptr;
};

}  // namespace

// With no document only the file, layout-file, view, tool, window and help commands that need no
// document can be used.
TEST_F(ModeTest, NoDocumentModeEnablesExactlyTheListedTools)
{
    // Mode 1 is the no-document mode; the set equality below fails on any tool enabled beyond this
    // list, not only on one missing from it.
    basMenuStatus::SetMenuMode(*tools, 1);
    const QSet<QString> expected = ids({
        "IDM_MNUFILE", "IDM_MNUVIEW", "IDM_MNUTOOL", "IDM_MNUSTYLE", "IDM_MNUWINDOW", "IDM_MNUHELP",
        "IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILERECENT1", "IDM_MNUFILERECENT2", "IDM_MNUFILERECENT3",
        "IDM_MNUFILERECENT4", "IDM_MNUVIEWSPREAD", "IDM_MNUTOOLSYOMAS", "IDM_MNUSTYOPEN", "IDM_MNUSTYDEFAULT",
        "IDM_MNURECENTSTYLE", "IDM_MNUSTYRECENT1", "IDM_MNUSTYRECENT2", "IDM_MNUSTYRECENT3", "IDM_MNUSTYRECENT4",
        "IDM_MNUFILEEXIT", "IDM_MNUFILEEXPORT", "IDM_MNUTOOLOPT", "IDM_MNUVIEWTLB", "IDM_MNUTLB0", "IDM_MNUTLB1",
        "IDM_MNUTLB2", "IDM_MNUTLB3", "IDM_MNUTLB4", "IDM_MNUTLB5", "IDM_MNUTLB6", "IDM_MNUVIEWTLBC",
        "IDM_MNUHELPTOPIC", "IDM_MNUHELPMOVIE", "IDM_MNUHELPVERSION", "IDM_MNUUPDATE", "IDM_MNUUPDATESETTING",
        "IDM_MNUWINTILEH", "IDM_MNUWINTILEV", "IDM_MNUWINCASCADE", "IDM_MNUPOPUP3",
    });
    EXPECT_EQ(enabledTools(*tools), expected);
    // Spelled out although the set check covers it: this command is on in mode 2 (next test), and
    // this pins that mode 1 does not share it.
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEXSYOKUIN")));
}

TEST_F(ModeTest, EachModeEnablesTheToolsOfItsMasks)
{
    // Each case names tools that must be on and tools that must be off in one mode. The cases
    // agree with the masks in CaptionsStatusTextsAndMasks read as bit sets of modes: IDM_MNUUPDATE
    // has mask 7 = 1+2+4, so it is on in modes 2 and 4 and off in 8 and 16; IDM_MNUEDITDEL has 52
    // = 4+16+32, so it is on in 4 and 16.
    const struct {
        int mode;
        std::initializer_list<const char *> on;
        std::initializer_list<const char *> off;
    } cases[] = {
        {2, {"IDM_MNUVIEWDATA", "IDM_MNUFILEOVWRITE", "IDM_MNUFILELOADQDT", "IDM_MNUEXSYOKUIN", "IDM_MNUVIEWFSIZE",
             "IDM_MNUUPDATE"},
         {"IDM_MNUVIEWDESIGN", "IDM_MNUEDIT", "IDM_MNUEDITCOPY", "IDM_MNUINSSHEET"}},
        {4, {"IDM_MNUVIEWDESIGN", "IDM_MNUEDIT", "IDM_MNUINSERT", "IDM_MNUINSSHEET", "IDM_MNUEDITSHEET",
             "IDM_MNUEDITDEL", "IDM_MNUUPDATE"},
         {"IDM_MNUVIEWDATA", "IDM_MNUEDITCOPY", "IDM_MNUVIEWFSIZE", "IDM_MNUEDITDELROW"}},
        {8, {"IDM_MNUFILELOADQDT", "IDM_MNUVIEWFSIZE", "IDM_MNUFILEPRINT", "IDM_MNUTOOLKIHON", "IDM_MNUPOPUP2"},
         {"IDM_MNUEDIT", "IDM_MNUEDITCOPY", "IDM_MNUUPDATE", "IDM_MNUVIEWDATA", "IDM_MNUFORMAT"}},
        {16, {"IDM_MNUEDITCOPY", "IDM_MNUALIGNL", "IDM_MNUINSCTRL", "IDM_MNUINSCTRL8", "IDM_MNUFMTALIGN",
              "IDM_FONT", "IDM_MNUCTRLX", "IDM_MNUFMTZOOM", "IDM_MNUPOPUP1", "IDM_MNUPOPDEL", "IDM_MNUEDITDEL"},
         {"IDM_MNUEDITDELROW", "IDM_MNUSPREAD", "IDM_MNUVIEWFSIZE", "IDM_MNUUPDATE", "IDM_MNUFILELOADQDT"}},
        {32, {"IDM_MNUSPREAD", "IDM_MNUSPRNEW", "IDM_MNUEDITDELROW", "IDM_MNUEDITDELCOL", "IDM_MNUINSCOL",
              "IDM_MNUFMTCOLOR", "IDM_MNUVIEWFSIZE", "IDM_MNUEDITCOPY", "IDM_MNUFORMAT"},
         {"IDM_MNUFILENEW", "IDM_MNUFILEPRINT", "IDM_MNUVIEWSPREAD", "IDM_MNUALIGNL", "IDM_MNUINSCTRL0"}},
    };
    // Modes are applied one after another on the same bar, so each case also checks that tools the
    // previous mode turned on are switched off again.
    for (const auto &c : cases) {
        basMenuStatus::SetMenuMode(*tools, c.mode);
        for (const char *id : c.on)
            EXPECT_TRUE(tools->isEnabled(QString::fromLatin1(id))) << id << " in mode " << c.mode;
        for (const char *id : c.off)
            EXPECT_FALSE(tools->isEnabled(QString::fromLatin1(id))) << id << " in mode " << c.mode;
    }
}

TEST_F(ModeTest, ToolsWithoutAMaskAreDisabledByEveryMode)
{
    // Each of these ids stays off after every one of the six modes, including modes that turn on
    // many tools around them.
    for (int mode : {1, 2, 4, 8, 16, 32}) {
        basMenuStatus::SetMenuMode(*tools, mode);
        for (const char *id : {"IDM_MNUEDITUNDO", "IDM_MNUHEIGHT", "IDM_MNUWIDTH", "IDM_MNUTOOLSELSIKAKU",
                               "IDM_MNUTOOLSELCODE", "IDM_MNUTOOLSORT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC",
                               "IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE", "IDM_MNUFILESETPRI", "IDM_COLOR",
                               "IDM_COLOR00", "IDM_COLOR47", "IDM_SORTKANA"})
            EXPECT_FALSE(tools->isEnabled(QString::fromLatin1(id))) << id << " in mode " << mode;
    }
}

// Wherever a menu item can be used, every menu above it opens.
TEST_F(ModeTest, EveryEnabledItemCanBeReachedThroughEnabledMenus)
{
    // Maps each item to every menu that lists it, since one item can sit in several menus;
    // separators, written "-", are not tools and are left out.
    QHash<QString, QStringList> parents;
    for (const mdlTools::ToolDef &t : mdlTools::tools())
        for (const QString &item : mdlTools::menuItems(t.id))
            if (item != QLatin1String("-"))
                parents[item] << t.id;
    for (int mode : {1, 2, 4, 8, 16, 32}) {
        basMenuStatus::SetMenuMode(*tools, mode);
        for (const QString &id : tools->ids()) {
            if (!tools->isEnabled(id))
                continue;
            // value() gives an empty list for an id no menu lists, such as a toolbar-only tool, so
            // such tools need no open parent.
            for (const QString &menu : parents.value(id)) {
                // Pop-up menus are opened by their windows, not through the menu bar.
                if (menu.startsWith(QLatin1String("IDM_MNUPOPUP")))
                    continue;
                EXPECT_TRUE(tools->isEnabled(menu)) << menu.toStdString() << " closed over " << id.toStdString()
                                                     << " in mode " << mode;
            }
        }
    }
}

TEST_F(ModeTest, MoveBarClosesWhenTheModeLeavesTheDesigner)
{
    // Counts CloseMoveBar calls and clears gMoveBarShow itself, so after a close the flag reads as
    // hidden.
    struct CountingDesigner : frameCommands::DesignerCommands {
        void CloseMoveBar() override
        {
            ++closes;
            gMoveBarShow = false;
        }
        int closes = 0;
    } designer;
    frameCommands::setDesigner(&designer);
    const struct {
        int mode;
        int closes;
    } cases[] = {{1, 1}, {2, 1}, {32, 1}, {8, 0}, {4, 0}, {16, 0}};
    // Modes 1, 2 and 32 close a shown bar once; 4, 8 and 16 leave it open.
    for (const auto &c : cases) {
        designer.closes = 0;
        // Set again for each case, since a close clears the flag and the next case must start with
        // the bar shown.
        gMoveBarShow = true;
        basMenuStatus::SetMenuMode(*tools, c.mode);
        EXPECT_EQ(designer.closes, c.closes) << "mode " << c.mode;
    }
    // With the bar already hidden even mode 2, a closing mode, makes no call: whether it closes
    // depends on gMoveBarShow.
    gMoveBarShow = false;
    designer.closes = 0;
    basMenuStatus::SetMenuMode(*tools, 2);
    EXPECT_EQ(designer.closes, 0);
}

TEST_F(ModeTest, EditToolsEnablePasteOnlyWithTextOnTheClipboard)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Starts from an empty clipboard so that paste is expected off.
    clipboard->clear();
    basMenuStatus::EnableEditTools(*tools, true);
    for (const char *id : {"IDM_MNUEDIT", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITDEL"})
        EXPECT_TRUE(tools->isEnabled(QString::fromLatin1(id))) << id;
    // The clipboard checks run only when the clipboard really holds the expected content, so a
    // platform whose clipboard ignores clear or setText skips them instead of failing.
    if (clipboard->text().isEmpty()) {
        EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    }
    clipboard->setText(QStringLiteral("株式会社"));
    if (clipboard->text() == QStringLiteral("株式会社")) {
        // Called again after the clipboard changed, so paste is judged on the new text.
        basMenuStatus::EnableEditTools(*tools, true);
        EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    }
    basMenuStatus::EnableEditTools(*tools, false);
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
    // The pop-up copies keep their state.
    basMenuStatus::SetMenuMode(*tools, 16);
    basMenuStatus::EnableEditTools(*tools, false);
    // Mode 16 turned the pop-up copy on; EnableEditTools(false) switches the Edit-menu items off
    // but leaves IDM_MNUPOPCOPY as the mode set it.
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUPOPCOPY")));
}

TEST_F(ModeTest, ToolExistsByIdOrPosition)
{
    EXPECT_TRUE(basMenuStatus::ToolExists(tools, QStringLiteral("IDM_MNUUPDATE")));
    EXPECT_FALSE(basMenuStatus::ToolExists(tools, QStringLiteral("IDM_NONE")));
    // A null bar gives false rather than a lookup.
    EXPECT_FALSE(basMenuStatus::ToolExists(nullptr, QStringLiteral("IDM_MNUUPDATE")));
    // Positions count from 1: position 1 is a tool, while 0 and one past the number of ids are out
    // of range.
    EXPECT_TRUE(basMenuStatus::ToolExists(tools, 1));
    EXPECT_FALSE(basMenuStatus::ToolExists(tools, 0));
    EXPECT_FALSE(basMenuStatus::ToolExists(tools, int(tools->ids().size()) + 1));
}

TEST(ToolTable, EveryMenuItemAndToolbarItemIsATool)
{
    // Heads are every menu whose items get checked: the menu bar, the pop-ups and each tool of
    // kind Menu, which takes in the submenus.
    QStringList heads = mdlTools::menuBar() + mdlTools::popupMenus();
    for (const mdlTools::ToolDef &t : mdlTools::tools()) {
        if (t.kind == mdlTools::ToolKind::Menu)
            heads << t.id;
    }
    for (const QString &head : heads)
        for (const QString &item : mdlTools::menuItems(head))
            EXPECT_TRUE(item == QLatin1String("-") || mdlTools::find(item)) << item.toStdString();
    for (const mdlTools::ToolbarDef &bar : mdlTools::toolbars())
        for (const QString &item : bar.items)
            EXPECT_TRUE(item == QLatin1String("-") || mdlTools::find(item)) << item.toStdString();
    EXPECT_EQ(mdlTools::toolbars().size(), 7);
}

TEST(ToolTable, ToolsWithPicturesAreDrawn)
{
    for (const mdlTools::ToolDef &t : mdlTools::tools()) {
        if (!t.icon.isEmpty()) {
            // A tool with no icon name is skipped; a named icon that ToolIcons cannot draw fails
            // with the tool's id.
            EXPECT_FALSE(ToolIcons::icon(t.icon).isNull()) << t.id.toStdString();
        }
    }
}

TEST_F(ModeTest, MenusAndPopupsShareOneActionPerTool)
{
    QMenu *grid = tools->menu(QStringLiteral("IDM_MNUPOPUP2"));
    ASSERT_NE(grid, nullptr);
    QStringList ids;
    // Separators are written "-" so that the list compares, in order, with the table's menuItems
    // for the pop-up.
    for (QAction *a : grid->actions())
        ids << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(ids, mdlTools::menuItems(QStringLiteral("IDM_MNUPOPUP2")));
    // The row-add item of the pop-up is the Insert menu's item: one state everywhere.
    QAction *addRow = tools->action(QStringLiteral("IDM_MNUINSADDROW"));
    EXPECT_TRUE(grid->actions().contains(addRow));
    EXPECT_TRUE(tools->menu(QStringLiteral("IDM_MNUINSERT"))->actions().contains(addRow));
    // The pop-up paste and the Edit-menu paste are different tools whose captions differ only in
    // the accelerator, so the sharing holds per id, not per caption.
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUPOPPASTE")), QStringLiteral("貼り付け(&P)"));
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUEDITPASTE")), QStringLiteral("貼り付け(&V)"));
}

// Captions, status-bar texts and masks as the users know them, character for character.
TEST(ToolTable, CaptionsStatusTextsAndMasks)
{
    // Each row fixes one tool's caption, status text and mask; the masks are bit sets of modes,
    // for example 48 = 16+32 for the paste items and 30 = 2+4+8+16 for IDM_MNUSTYNAMESAVE.
    const struct {
        const char *id;
        const char16_t *caption;
        const char16_t *status;
        int mask;
    } rows[] = {
        {"IDM_BOLD", u"太字(&B)", u"フォントを太字にします", 16},
        {"IDM_ITALIC", u"斜体(&I)", u"フォントを斜体にします", 16},
        {"IDM_UNDERLINE", u"下線(&U)", u"フォントに下線をつけます", 16},
        {"IDM_FONT", u"フォント(&F)", u"フォントを変更します", 16},
        {"IDM_FONTSIZE", u"フォントサイズ(&S)", u"フォントサイズを変更します", 16},
        {"IDM_MNUFONTZOOM0", u"フォントの拡大(&P)", u"フォントを大きくします", 16},
        {"IDM_MNUCTRLW", u"幅(cm)", u"コントロールの幅を変更します", 16},
        {"IDM_MNUFILELOADSCAN", u"スキャナから読込(&L)...", u"スキャナーから背景図を読み込みます", 16},
        {"IDM_MNUEDITPASTE", u"貼り付け(&V)", u"コピーした内容を貼り付けします", 48},
        {"IDM_MNUEDITDEL", u"削除(&D)", u"選択範囲を削除します", 52},
        {"IDM_MNUPOPDEL", u"削除(&D)", u"選択範囲を削除します", 48},
        {"IDM_MNUVIEWFSIZE", u"文字拡大(&F)", u"文字を拡大します", 42},
        {"IDM_MNUSTYNAMESAVE", u"名前を付けて書式ファイルの保存(&A)...", u"名前をつけて書式ファイルを保存します", 30},
        {"IDM_MNUUPDATE", u"アップデートの確認(&C)...",
         u"システムの最新のアップデートプログラムが公開されているか確認します。", 7},
    };
    for (const auto &r : rows) {
        // find returns null for an unknown id; the ASSERT ends the test there rather than
        // dereferencing it.
        const mdlTools::ToolDef *t = mdlTools::find(QString::fromLatin1(r.id));
        ASSERT_NE(t, nullptr) << r.id;
        EXPECT_EQ(t->caption, QString::fromUtf16(r.caption)) << r.id;
        EXPECT_EQ(t->statusText, QString::fromUtf16(r.status)) << r.id;
        EXPECT_EQ(t->mask, r.mask) << r.id;
    }
}

TEST(ToolTable, FontSizeAndZoomBoxesOfferTheUsualSteps)
{
    const mdlTools::ToolDef *size = mdlTools::find(QStringLiteral("IDM_FONTSIZE"));
    ASSERT_NE(size, nullptr);
    // The sizes are text in a fixed order, so both the values and their order are checked.
    EXPECT_EQ(size->list, QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18",
                                       "20", "22", "24", "26", "28", "36", "48", "72"}));
    const mdlTools::ToolDef *zoom = mdlTools::find(QStringLiteral("IDM_MNUFMTZOOM"));
    ASSERT_NE(zoom, nullptr);
    // The zoom box starts at 100%, which is also one of its listed steps.
    EXPECT_EQ(zoom->text, QStringLiteral("100%"));
    EXPECT_EQ(zoom->list, QStringList({"75%", "100%", "150%", "200%", "500%"}));
}

// With the special-input sheet in front the data file's commands of the File menu stay off, as
// their masks say; the frame's status bar says why and how to reach them for as long as the mode
// lasts (a disabled menu item shows no status text of its own). In every other mode it says nothing.
TEST_F(FrameTest, TheStatusBarSaysWhyTheFileCommandsAreOffWhileTheSheetIsInFront)
{
    // loadFrame comes from FrameTest; the one-argument SetMenuMode below acts on this frame, whose
    // tools are read here.
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    const QString hint = QStringLiteral(
        "都道府県特殊入力ウィンドウが前面の間、［ファイル］の新規作成・開く・保存・印刷は使えません。"
        "メニュー画面を選ぶと使えます（この表の保存は［都道府県特殊入力］メニュー）");
    // Texts of status-bar labels that are visible in the frame and not empty; hidden or blank
    // labels do not count as notes.
    auto shownNotes = [&frame] {
        QStringList texts;
        for (QLabel *label : frame->statusBar()->findChildren<QLabel *>())
            if (label->isVisibleTo(frame.get()) && !label->text().isEmpty())
                texts << label->text();
        return texts;
    };
    const char *fileCommands[] = {"IDM_MNUFILENEW",  "IDM_MNUFILEOPEN",  "IDM_MNUFILEOVWRITE",
                                  "IDM_MNUFILESAVE", "IDM_MNUFILEPREV", "IDM_MNUFILEPRINT"};
    // MenuModeSpread alternates with the other modes, so every switch into it and out of it is
    // checked.
    for (int mode : {int(MenuModeSpread), int(MenuModeNavigatorData), int(MenuModeSpread), int(MenuModeEntry),
                     int(MenuModeSpread), int(MenuModeNoDocument)}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        basMenuStatus::SetMenuMode(mode);
        if (mode == MenuModeSpread) {
            for (const char *id : fileCommands)
                EXPECT_FALSE(tools->isEnabled(QString::fromLatin1(id))) << id;
        }
        // Clearing the temporary message first shows that the hint sits in a status-bar label and
        // outlasts clearMessage.
        frame->statusBar()->clearMessage();
        EXPECT_EQ(shownNotes(), mode == MenuModeSpread ? QStringList{hint} : QStringList());
    }
    // The sheet's own file commands are the ones on in its mode.
    basMenuStatus::SetMenuMode(MenuModeSpread);
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUSPRSAVE")));
}
