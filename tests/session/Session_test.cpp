// A user's working session from the first start to the last quit, through the real main frame with
// every subsystem installed: a new file, the company profile with a postal lookup, 様式１, an office,
// two staff, save, quit, a second start, the recent list, printing to PDF, the preview (closed by
// Escape and by its first click), the designer with its property window, the special-input sheet and
// ウィンドウ > 重ねて表示, a work type chosen from 完工高's drop-down list, 様式３-３'s code table, a
// damaged data file opened over the changed document, and quits cancelled at each question. Menu
// commands are chosen only while they are enabled. Each step scripts the questions,
// dialogs and file choosers it expects, each answer tied to the one it is for; anything else asked,
// and any answer left unused at the step's end, fails the test. After each step it checks what the
// user sees: windows visible, of a usable size and inside the screen and the workspace, and the
// changed marks set exactly when something changed.

#include "SessionFixture.h"

using namespace sessionTest;

namespace {

TEST_F(Session, ANewUsersSessionFromFirstStartToQuit)
{
    // ---- First start in fresh folders: nothing but the update question that is due then and the
    // question of which file to work on.
    firstStartOnANewFile();
    for (const platform::PromptRequest &r : prompts.shown)
        EXPECT_NE(r.icon(), platform::vbCritical) << "stop-icon box at start-up: " << r.text.toStdString();
    EXPECT_FALSE(modals.shown.contains(QStringLiteral("frmCopyOldDataFile"))) << modals.shown.join(u(", ")).toStdString();
    EXPECT_TRUE(modals.shown.contains(QStringLiteral("frmFileOpen")));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "busy pointer left over the start";
    prompts.shown.clear();
    modals.shown.clear();
    EXPECT_FALSE(gDataChanged);
    expectWindowsUsable("first start");

    // ---- 会社情報: the name, and the postal code typed in one go, then looked up.
    step("会社情報");
    modals.on("frmKihon", [](QDialog &d) {
        auto &k = static_cast<frmKihon &>(d);
        d.show();
        k.txtCorpName->setText(u("株式会社オストレル建設"));
        k.txtKihon[8]->clear();
        typeDigits(k.txtKihon[8], QStringLiteral("1000001"));
        EXPECT_EQ(k.txtKihon[8]->text(), QStringLiteral("100"));
        EXPECT_EQ(k.txtKihon[9]->text(), QStringLiteral("0001"));
        k.cmdSearchAddress->click();
        EXPECT_EQ(k.txtKihon[10]->text(), u("千代田区千代田"));
        k.cmdOK->click();
        return int(QDialog::Accepted);
    });
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLKIHON"));
    pump();
    EXPECT_FALSE(modals.pending());
    EXPECT_EQ(gKihonData.CorpName[0], u("株式会社オストレル建設"));
    EXPECT_EQ(gKihonData.Zip.Ue, QStringLiteral("100"));
    EXPECT_EQ(gKihonData.Zip.Sita, QStringLiteral("0001"));
    EXPECT_TRUE(gDataChanged);

    // ---- 様式１: opened from the navigator, a permit number typed.
    step("様式１");
    openDocument(0);
    auto *sinsei = static_cast<frmSinsei *>(document(0));
    expectInFront(sinsei, "様式１ opened");
    typeDigits(sinsei->txtInp[1], QStringLiteral("12345"));
    key(sinsei->txtInp[1], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(gSinseiData.KyokaNo[1], QStringLiteral("012345"));

    // ---- 様式４: one office.
    step("様式４");
    openDocument(6);
    auto *eigyo = static_cast<frmEigyo *>(document(6));
    expectInFront(eigyo, "様式４ opened");
    {
        platform::SpreadGrid *grid = eigyo->ssItiran[0];
        activate(grid);
        grid->setFocus();
        grid->setActiveCell(2, 1);
        typeText(grid, u("本店"));
        key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(gEigyoList[0].Name, u("本店"));
    }

    // ---- The roster: it opens with the single-person editor over an empty list; two people.
    step("roster");
    modals.on("frmMeiboMasterSingle", [this](QDialog &d) {
        auto &e = static_cast<frmMeiboMasterSingle &>(d);
        d.show();
        e.txtName[0]->setText(u("山田"));
        e.txtName[1]->setText(u("太郎"));
        // The new file's roster has a blank row after the first: 次 goes there without asking.
        e.cmdMoveNo_Click(2);
        EXPECT_EQ(e.txtRecNo->text(), QStringLiteral("2"));
        e.txtName[0]->setText(u("鈴木"));
        e.txtName[1]->setText(u("花子"));
        e.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    openDocument(10);
    EXPECT_FALSE(modals.pending());
    auto *roster = static_cast<frmMeibomaster *>(document(10));
    expectInFront(roster, "roster opened");
    EXPECT_EQ(gMeiboList[0].Name[0], u("山田"));
    EXPECT_EQ(gMeiboList[1].Name[0], u("鈴木"));
    roster->parentWidget()->close();
    pump();
    EXPECT_EQ(document(10), nullptr);
    expectWindowsUsable("roster closed");

    // ---- Save under a new name through the system's chooser.
    step("save");
    const QString saved = QDir(documents).filePath(u("オストレル建設.qns"));
    scriptSaveAs(saved);
    modals.shown.clear();
    frame->ToolClick(QStringLiteral("IDM_MNUFILESAVE"));
    pump();
    EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("frmFileSave"), QStringLiteral("frmSaveMessage")}));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gCurrentDataFile, saved);

    // ---- Quit without questions: everything is saved.
    step("quit with everything saved");
    prompts.shown.clear();
    modals.shown.clear();
    ASSERT_TRUE(quit());
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.value(0).text.toStdString();
    EXPECT_TRUE(modals.shown.isEmpty()) << modals.shown.join(u(", ")).toStdString();

    // ---- Second start: only the file question, which the user cancels; the recent list reopens.
    step("second start");
    modals.on("frmFileOpen", [](QDialog &d) {
        static_cast<frmFileOpen &>(d).cmdCancel->click();
        return int(QDialog::Rejected);
    });
    start();
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.value(0).text.toStdString();
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("frmFileOpen")});
    modals.shown.clear();
    expectWindowsUsable("second start");
    frame->ToolClick(QStringLiteral("IDM_MNUFILERECENT1"));
    pump();
    EXPECT_EQ(gCurrentDataFile, saved);
    EXPECT_EQ(gKihonData.CorpName[0], u("株式会社オストレル建設"));
    EXPECT_EQ(gMeiboList[1].Name[0], u("鈴木"));
    EXPECT_FALSE(gDataChanged);

    // After the roster was used in the last session, a document opens in front and usable.
    step("様式１ after a restart");
    openDocument(0);
    expectInFront(document(0), "様式１ after a restart");
    EXPECT_FALSE(gDataChanged);

    // ---- Print 様式１ to a PDF file.
    step("print 様式１");
    const QString pdf = QDir(documents).filePath(QStringLiteral("sinsei.pdf"));
    scriptPrintToPdf(u("様式１"), pdf, true);
    frame->ToolClick(QStringLiteral("IDM_MNUFILEPRINT"));
    pump();
    EXPECT_FALSE(modals.pending());
    ASSERT_TRUE(QFile::exists(pdf));
    {
        const PdfText printed = pdfText(pdf);
        EXPECT_EQ(printed.pages, 1);
        EXPECT_TRUE(printed.text.contains(u("株式会社オストレル建設"))) << printed.text.toStdString();
    }
    EXPECT_FALSE(gDataChanged);

    // ---- The roster to PDF: one page for two people. The single-person editor comes up over it
    // and is cancelled: that changes nothing.
    step("print the roster");
    modals.on("frmMeiboMasterSingle", [](QDialog &d) {
        static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    openDocument(10);
    expectInFront(document(10), "roster with two people");
    const QString rosterPdf = QDir(documents).filePath(QStringLiteral("meibo.pdf"));
    scriptPrintToPdf(u("職員名簿"), rosterPdf, false, true);
    frame->ToolClick(QStringLiteral("IDM_MNUFILEPRINT"));
    pump();
    EXPECT_FALSE(modals.pending());
    {
        const PdfText printed = pdfText(rosterPdf);
        EXPECT_EQ(printed.pages, 1);
        EXPECT_TRUE(printed.text.contains(u("山田"))) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(u("鈴木")));
    }
    document(10)->parentWidget()->close();
    pump();
    EXPECT_FALSE(gDataChanged);

    // ---- The preview of 様式１, twice. First it opens on the screen with the keyboard, and Escape
    // closes it; then the user's first click in it is 閉じる, before the window system has even made
    // it the active window. Each time the frame is back, active and with the keyboard, with no window
    // manager to bring it back.
    step("preview");
    openDocument(0);
    auto openPreview = [&] {
        modals.on("frmSelEachPrintSheet", [](QDialog &d) {
            static_cast<frmSelEachPrintSheet &>(d).OK();
            return d.result();
        });
        command("IDM_MNUFILEPREV");
        return QPointer<frmPreviewSheet>(frmPreviewSheet::instance());
    };
    auto expectFrameBack = [&](const QPointer<frmPreviewSheet> &preview, const char *what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(preview.isNull()) << "the preview is still open";
        EXPECT_TRUE(frame->isVisible());
        expectKeyboardIn(frame.get(), what);
        expectWindowsUsable(what);
        EXPECT_FALSE(gDataChanged);
    };
    {
        QPointer<frmPreviewSheet> preview = openPreview();
        ASSERT_NE(preview, nullptr);
        settle();
        EXPECT_TRUE(preview->isVisible());
        EXPECT_TRUE(screenArea().contains(preview->frameGeometry()))
            << rectText(preview->frameGeometry()) << " screen " << rectText(screenArea());
        EXPECT_GE(preview->width(), 600);
        EXPECT_GE(preview->height(), 400);
        expectKeyboardIn(preview, "the preview open");
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        expectFrameBack(preview, "the preview closed by Escape");
    }
    step("preview closed with its first click");
    {
        QPointer<frmPreviewSheet> preview = openPreview();
        ASSERT_NE(preview, nullptr);
        ASSERT_FALSE(preview->isActiveWindow()) << "the click is meant to come before the activation";
        clickTool(preview->tlb, preview->button(QStringLiteral("close")));
        settle();
        expectFrameBack(preview, "the preview closed by its first click");
    }

    // ---- The designer: 様式１'s sheet, the lock off, a label nudged and the nudge undone.
    step("designer");
    const QString sinseiSheet = sheetNamed(u("様式１"));
    ASSERT_FALSE(sinseiSheet.isEmpty());
    frameCommands::designer().ShowDesignForm(sinseiSheet);
    pump();
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    ASSERT_NE(design, nullptr);
    expectInFront(design, "design window");
    std::shared_ptr<CLabelPrintStyle> label = gDesignSheets().Item(sinseiSheet)->DPages->Item(1)->Labels->Item(1);
    ASSERT_TRUE(label);
    const int left = label->Left;
    {
        const double z = design->view().msngZoom;
        const QPointF at((label->Left + label->Width() / 2.0) * z / design->twipsPerPixel(),
                         (label->Top + label->Height() / 2.0) * z / design->twipsPerPixel());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, design->surface()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(design->surface(), &e);
        }
    }

    // The property window from the menu: a window of its own with a frame, on the screen, in the
    // workspace below the frame's menus and toolbars and not over the design window's title bar.
    // The user clicks into it, then Escape closes it and the keyboard is back in the design window.
    step("property window");
    command("IDM_MNUVIEWPRO");
    settle();
    {
        QPointer<QWidget> property = mdlControlform::gPropertyForm.data();
        ASSERT_NE(property, nullptr);
        EXPECT_TRUE(property->isVisible());
        EXPECT_TRUE(property->isWindow());
        EXPECT_TRUE(property->windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(property->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QRect outer = property->frameGeometry();
        EXPECT_NE(outer, property->geometry()) << "the window has no frame";
        EXPECT_TRUE(screenArea().contains(outer)) << rectText(outer) << " screen " << rectText(screenArea());
        const QRect workspace(frame->mdiArea()->mapToGlobal(QPoint(0, 0)), frame->mdiArea()->size());
        EXPECT_TRUE(workspace.contains(outer)) << rectText(outer) << " workspace " << rectText(workspace);
        EXPECT_GE(outer.top(), design->mapToGlobal(QPoint(0, 0)).y()) << "over the design window's title bar";
        // Asked for from the menu, it has the keyboard, so Escape closes it with no click first.
        expectKeyboardIn(property, "the property window opened");
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(property.isNull() || !property->isVisible()) << "the property window is still open";
        EXPECT_FALSE(mdlControlform::gPropertyShow);
        expectKeyboardIn(design->surface(), "the property window closed");
        expectWindowsUsable("the property window closed");
    }

    // The move bar from the menu: inside the workspace, off the menus and toolbars, with the
    // keyboard; Escape closes it and the design window has the keyboard again.
    step("move bar");
    command("IDM_MNUVIEWMOVETOOL");
    settle();
    {
        QPointer<QWidget> moveBar = QApplication::activeWindow();
        ASSERT_NE(moveBar, nullptr);
        EXPECT_EQ(moveBar->objectName(), QStringLiteral("frmMoveBar"));
        const QRect outer = moveBar->frameGeometry();
        const QRect workspace(frame->mdiArea()->mapToGlobal(QPoint(0, 0)), frame->mdiArea()->size());
        EXPECT_TRUE(workspace.contains(outer)) << rectText(outer) << " workspace " << rectText(workspace);
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(moveBar.isNull() || !moveBar->isVisible()) << "the move bar is still open";
        expectKeyboardIn(design->surface(), "the move bar closed");
        expectWindowsUsable("the move bar closed");
    }
    EXPECT_FALSE(gDesignChanged) << "only looked at";
    EXPECT_FALSE(gDataChanged);

    // The label nudged with the keyboard the property window gave back, and the nudge undone.
    step("designer: a nudge undone");
    frame->ToolClick(QStringLiteral("IDM_MNUFMTROCK"));  // the lock every new design window starts with
    pump();
    key(QApplication::focusWidget(), Qt::Key_Right);
    pump();
    EXPECT_GT(label->Left, left);
    EXPECT_TRUE(gDesignChanged);
    frame->ToolClick(QStringLiteral("IDM_MNUEDITUNDO"));
    pump();
    label = gDesignSheets().Item(sinseiSheet)->DPages->Item(1)->Labels->Item(1);
    EXPECT_EQ(label->Left, left);
    EXPECT_FALSE(gDataChanged);

    // ---- The special-input sheet: a cell typed.
    step("special-input sheet");
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWSPREAD"));
    pump();
    frmSpread *spread = frmSpread::instance();
    ASSERT_NE(spread, nullptr);
    if (!spread->filled())
        spread->Timer1_Timer();
    expectInFront(spread, "special-input sheet");
    activate(spread->ssGrid);
    spread->ssGrid->setFocus();
    spread->ssGrid->setActiveCell(2, 3);
    typeText(spread->ssGrid, QStringLiteral("ab"));
    key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("ab"));
    EXPECT_TRUE(gSpreadChanged);
    expectWindowsUsable("special-input sheet typed");

    // ---- ウィンドウ > 重ねて表示 over the sheet window, which opened maximized: every window is
    // visible and usable, the sheet window too, and so it is again when it is shown once more from
    // 表示 after another window came in front.
    step("重ねて表示");
    auto *sheetWindow = qobject_cast<QMdiSubWindow *>(spread->parentWidget());
    ASSERT_NE(sheetWindow, nullptr);
    EXPECT_TRUE(sheetWindow->isMaximized()) << "the sheet window opens maximized";
    auto expectAllShownUsable = [&](const char *what) {
        SCOPED_TRACE(what);
        for (QMdiSubWindow *sub : frame->mdiArea()->subWindowList()) {
            const QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
            EXPECT_TRUE(sub->isVisible() && !sub->isMinimized()) << title.toStdString();
        }
        const QSize half = frame->mdiArea()->viewport()->size() / 2;
        EXPECT_TRUE(spread->isVisible());
        EXPECT_GE(sheetWindow->width(), half.width()) << rectText(sheetWindow->geometry());
        EXPECT_GE(sheetWindow->height(), half.height()) << rectText(sheetWindow->geometry());
        expectWindowsUsable(what);
        EXPECT_FALSE(gDataChanged);
    };
    command("IDM_MNUWINCASCADE");
    pump();
    EXPECT_FALSE(sheetWindow->isMaximized());
    expectAllShownUsable("重ねて表示");
    // The navigator in front from the Window menu, then the sheet window again from 表示.
    command(frameCommands::navigator().window()->windowTitle());
    pump();
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), frameCommands::navigator().window());
    command("IDM_MNUVIEWSPREAD");
    pump();
    EXPECT_EQ(frmSpread::instance(), spread);
    expectInFront(spread, "the sheet window shown again");
    expectAllShownUsable("the sheet window shown again");

    // ---- 様式１'s completed work (完工高): one click on the arrow of a work type's cell opens the
    // list, and a work type chosen from it is stored: the first change of the data since the save.
    step("様式１'s completed work");
    EXPECT_FALSE(gDataChanged);
    openDocument(0);
    sinsei = static_cast<frmSinsei *>(document(0));
    expectInFront(sinsei, "様式１ again");
    clickTool(sinsei->tlb, sinsei->Button(QStringLiteral("kanko")));
    platform::SpreadGrid *kanko = sinsei->ssKojidaka;
    ASSERT_TRUE(kanko->isVisible());
    // The first work row without a work type.
    int workRow = SinseiKojidaka::FirstWorkRow;
    auto storedWorkType = [&workRow] { return gSinseiData.Kosyu(workRow - SinseiKojidaka::FirstWorkRow, 1); };
    while (workRow < SinseiKojidaka::LastWorkRow && !storedWorkType().isEmpty())
        ++workRow;
    ASSERT_TRUE(storedWorkType().isEmpty());
    const QString workType = u("電気設備工事");
    {
        windowinput::clickListButton(kanko, SinseiKojidaka::KosyuCol, workRow);
        auto *list = qobject_cast<QComboBox *>(kanko->editor());
        ASSERT_NE(list, nullptr) << "no list for the work type";
        // The list goes with its cell's editor once a work type is chosen.
        QPointer<QAbstractItemView> items = list->view();
        ASSERT_TRUE(items->isVisible()) << "one click on the arrow leaves the list closed";
        EXPECT_GE(items->viewport()->width(), items->sizeHintForColumn(0)) << "the longest name is cut";
        const QModelIndex chosen = items->model()->index(list->findText(workType), 0);
        ASSERT_TRUE(chosen.isValid());
        ASSERT_TRUE(items->viewport()->rect().contains(items->visualRect(chosen))) << "in view as the list opens";
        windowinput::systemClick(items->viewport(), items->visualRect(chosen).center());
        settle();
        EXPECT_TRUE(items.isNull() || !items->isVisible()) << "the list is still open";
    }
    EXPECT_EQ(storedWorkType(), workType);
    EXPECT_EQ(kanko->text(SinseiKojidaka::KosyuCol, workRow), workType);
    EXPECT_TRUE(gDataChanged);
    expectWindowsUsable("a work type chosen");

    // ---- 様式３-３'s code table: the user makes a cell the target with a click, opens the table
    // from the window's toolbar and clicks a code in it; then what the user types goes into the
    // grid's next cell, not into the table. Escape closes the table and gives the grid the keyboard.
    step("様式３-３'s code table");
    openDocument(4);
    auto *kibou = static_cast<frmKibou *>(document(4));
    expectInFront(kibou, "様式３-３ opened");
    windowinput::clickCell(kibou->ssKibou, 3, 3);  // the first bureau's third choice of 一般土木
    clickTool(kibou->tlb, kibou->Button(QStringLiteral("code")));
    settle();
    {
        QPointer<frmNaiyouCode> table = kibou->codeTable();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->isVisible());
        EXPECT_TRUE(screenArea().contains(table->frameGeometry()))
            << rectText(table->frameGeometry()) << " screen " << rectText(screenArea());
        activate(table->faCode);  // the window system makes the table active as it is clicked
        windowinput::clickCell(table->faCode, 2, 2);  // 一般土木's B
        settle();
        EXPECT_EQ(gKibouList[0].Code1[2], QStringLiteral("B"));
        EXPECT_EQ(kibou->ssKibou->text(3, 3), QStringLiteral("B"));
        expectKeyboardIn(kibou->ssKibou, "a code picked");
        typeText(kibou->ssKibou, QStringLiteral("c"));
        key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(gKibouList[0].Code1[3], QStringLiteral("C"));
        EXPECT_TRUE(table->isVisible()) << "the table stays for the next pick";
        activate(table->faCode);
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(table.isNull() || !table->isVisible()) << "Escape left the table open";
        expectKeyboardIn(kibou->ssKibou, "the code table closed");
    }
    EXPECT_TRUE(gDataChanged);
    expectWindowsUsable("様式３-３'s codes");

    // ---- 様式１ once more, which opens again on its first page: the permit number typed over.
    step("an edit of 様式１");
    openDocument(0);
    sinsei = static_cast<frmSinsei *>(document(0));
    EXPECT_EQ(sinsei->currentPage(), 0) << "様式１ opens again on 申請(1)";
    sinsei->txtInp[1]->selectAll();
    typeDigits(sinsei->txtInp[1], QStringLiteral("54321"));
    key(sinsei->txtInp[1], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(gDataChanged);

    // What the user typed or chose, and where it shows: whatever is tried next, it stays in the
    // data, and in its window when that is open.
    struct Typed {
        const char *what;
        int document;                     // the document window that shows it; -1: a window of its own
        std::function<QString()> shown;   // what that window shows, if it is open
        std::function<QString()> stored;  // what the data holds
        QString text;
        QString storedText = {};  // where the data holds it otherwise than typed
    };
    auto rosterCell = [&](int col, int row) {
        return static_cast<frmMeibomaster *>(document(10))->ssMeibo->text(col, mdlMeiboGrid::FirstDataRow + row);
    };
    const Typed typed[] = {
        {"company name in 様式１", 0,
         [&] { return static_cast<frmSinsei *>(document(0))->txtName[SinseiSheet::CorpName]->text(); },
         [] { return gSinseiData.CorpName[1]; }, u("株式会社オストレル建設")},
        {"company name in the profile", -1, nullptr, [] { return gKihonData.CorpName[0]; }, u("株式会社オストレル建設")},
        {"permit number", 0, [&] { return static_cast<frmSinsei *>(document(0))->txtInp[1]->text(); },
         [] { return gSinseiData.KyokaNo[1]; }, QStringLiteral("054321")},
        {"office", 6, [&] { return static_cast<frmEigyo *>(document(6))->ssItiran[0]->text(2, 1); },
         [] { return gEigyoList[0].Name; }, u("本店")},
        {"first person's family name", 10, [&] { return rosterCell(mdlMeiboGrid::ColSei, 0); },
         [] { return gMeiboList[0].Name[0]; }, u("山田")},
        {"first person's given name", 10, [&] { return rosterCell(mdlMeiboGrid::ColMei, 0); },
         [] { return gMeiboList[0].Name[1]; }, u("太郎")},
        {"second person's family name", 10, [&] { return rosterCell(mdlMeiboGrid::ColSei, 1); },
         [] { return gMeiboList[1].Name[0]; }, u("鈴木")},
        {"second person's given name", 10, [&] { return rosterCell(mdlMeiboGrid::ColMei, 1); },
         [] { return gMeiboList[1].Name[1]; }, u("花子")},
        {"special-input cell", -1, [] { return frmSpread::instance()->ssGrid->text(2, 3); },
         [] { return gSpreadCells.text(2, 3); }, QStringLiteral("ab")},
        {"work type of 完工高", 0,
         [&] { return static_cast<frmSinsei *>(document(0))->ssKojidaka->text(SinseiKojidaka::KosyuCol, workRow); },
         storedWorkType, workType},
        {"code picked in 様式３-３", 4, [&] { return static_cast<frmKibou *>(document(4))->ssKibou->text(3, 3); },
         [] { return gKibouList[0].Code1[2]; }, QStringLiteral("B")},
        {"code typed after the pick", 4, [&] { return static_cast<frmKibou *>(document(4))->ssKibou->text(4, 3); },
         [] { return gKibouList[0].Code1[3]; }, QStringLiteral("C")},
    };
    auto expectAllKept = [&](const char *step, int inFront, bool sheetChanged = true) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(gSpreadChanged, sheetChanged);
        EXPECT_TRUE(gDataChanged);
        EXPECT_TRUE(gDesignChanged);
        ASSERT_NE(frmSpread::instance(), nullptr);
        EXPECT_TRUE(frmSpread::instance()->isVisible());
        ASSERT_NE(gActiveDesignForm.data(), nullptr);
        EXPECT_TRUE(gActiveDesignForm->isVisible());
        ASSERT_NE(document(inFront), nullptr);
        EXPECT_TRUE(document(inFront)->isVisible());
        for (const Typed &t : typed) {
            if (t.shown && (t.document < 0 || t.document == inFront)) {
                EXPECT_EQ(t.shown(), t.text) << t.what << " in its window";
            }
            EXPECT_EQ(t.stored(), t.storedText.isEmpty() ? t.text : t.storedText) << t.what << " in the data";
        }
        expectWindowsUsable(step);
    };
    // ---- A damaged data file (the saved file cut short) opened over the changed document, through
    // the open dialog's own chooser: the damage is reported, with no question about saving the
    // document first, and the document stays open, with its windows, its typed values and its
    // changed mark.
    step("a damaged data file opened");
    const QString damaged = QDir(documents).filePath(u("オストレル建設（途中まで）.qns"));
    {
        QFile whole(saved);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        ASSERT_EQ(cut.write(bytes.left(bytes.size() - 40)), bytes.size() - 40);
    }
    modals.on("frmFileOpen", [](QDialog &d) {
        static_cast<frmFileOpen &>(d).cmdSelectFile->click();
        return d.result();
    });
    files.answer(u("ファイルを開く"), damaged);
    const QString damageMessage = u("このファイルは破損しているため読み込めません。");
    prompts.expect(damageMessage, platform::vbOK);
    prompts.shown.clear();
    command("IDM_MNUFILEOPEN");
    pump();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(damageMessage)) << prompts.shown[0].text.toStdString();
    EXPECT_TRUE(prompts.shown[0].text.contains(QFileInfo(damaged).fileName())) << prompts.shown[0].text.toStdString();
    EXPECT_EQ(gCurrentDataFile, saved);
    expectAllKept("a damaged data file refused", 0);

    // ---- Quits cancelled at each question, each with another document in front: nothing is
    // closed, nothing forgotten. いいえ to the sheet's question stands, so later quits do not ask it.
    // The questions of a quit, in the order they come; each has a cancel button.
    const QString questions[] = {
        u("現在の都道府県特殊入力データは変更されています。保存しますか?"),
        saved + u("は変更されています。\r\n変更を保存しますか？"),
        platform::programFolder::file(u("統一様式.stn")) + u("は変更されています。\r\n保存しますか?"),
    };
    // first: the question asked first.
    auto expectQuestionsAsked = [&](const char *step, int first, qsizetype count) {
        SCOPED_TRACE(step);
        ASSERT_EQ(prompts.shown.size(), count);
        for (qsizetype i = 0; i < count; ++i) {
            EXPECT_TRUE(prompts.shown[i].text.contains(questions[first + i])) << prompts.shown[i].text.toStdString();
            EXPECT_EQ(prompts.shown[i].buttons(), platform::vbYesNoCancel) << prompts.shown[i].text.toStdString();
        }
    };
    struct Quit {
        const char *step;
        int inFront;         // the document open at the quit
        int first;           // the question asked first: 0 the sheet's, 1 the data's
        QList<int> answers;  // from the first question on: the sheet, the data, the layout
    };
    const Quit cancelled[] = {
        {"様式１ in front, cancel at the sheet question", 0, 0, {platform::vbCancel}},
        {"roster in front, no to the sheet, cancel at the data question", 10, 0, {platform::vbNo, platform::vbCancel}},
        {"roster in front, quit again: the data question alone, cancelled", 10, 1, {platform::vbCancel}},
        {"様式４ in front, no, cancel at the layout question", 6, 1, {platform::vbNo, platform::vbCancel}},
    };
    for (const Quit &q : cancelled) {
        step(q.step);
        if (!document(q.inFront)) {
            if (q.inFront == 10)
                modals.on("frmMeiboMasterSingle", [](QDialog &d) {
                    static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
                    return int(QDialog::Rejected);
                });
            openDocument(q.inFront);
        }
        prompts.shown.clear();
        for (qsizetype i = 0; i < q.answers.size(); ++i)
            prompts.expect(questions[q.first + i], q.answers[i]);
        EXPECT_FALSE(quit()) << q.step;
        EXPECT_FALSE(prompts.pending()) << q.step;
        expectQuestionsAsked(q.step, q.first, q.answers.size());
        expectAllKept(q.step, q.inFront, q.first == 0 && q.answers.first() == platform::vbCancel);
    }
    step("quit saving nothing");
    prompts.shown.clear();
    for (const QString &question : {questions[1], questions[2]})
        prompts.expect(question, platform::vbNo);
    EXPECT_TRUE(quit());
    expectQuestionsAsked("quit saving nothing", 1, 2);
}

}  // namespace

namespace {

// Nothing typed: opening the roster (its single-person editor cancelled), closing it and opening
// 様式１ on a new file leave the data unchanged, so the quit asks nothing.
TEST_F(Session, LookingAroundANewFileChangesNothing)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    EXPECT_FALSE(gDataChanged);

    step("roster opened and closed");
    modals.on("frmMeiboMasterSingle", [](QDialog &d) {
        static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    openDocument(10);
    EXPECT_FALSE(gDataChanged) << "roster opened";
    document(10)->parentWidget()->close();
    pump();
    EXPECT_FALSE(gDataChanged) << "roster closed";
    step("each document opened");
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        openDocument(index);
        EXPECT_FALSE(gDataChanged) << "document " << index << " opened";
    }
    step("quit");
    EXPECT_TRUE(quit());
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.value(0).text.toStdString();
}

}  // namespace
