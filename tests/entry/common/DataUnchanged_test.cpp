// Opening and closing a window without editing leaves the data unchanged, so that quitting asks about
// saving only when there is something to save; a real edit still marks the data changed.

#include "data/RecordSet.h"
#include "entry/application/JVTotals.h"
#include "entry/application/frmSinsei.h"
#include "entry/common/SampleCompanyWindows.h"
#include "entry/roster/frmMeibomaster.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MdlMainStartup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// A main frame with every subsystem's windows and a company filled in every document.
class DataUnchanged : public entrytest::SampleCompanyWindows {
protected:
    void SetUp() override
    {
        SampleCompanyWindows::SetUp();
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
    }

    QWidget *open(int documentIndex)
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(documentIndex));
        QCoreApplication::processEvents();
        return mdlControlform::gDocumentForms[size_t(documentIndex)].form.data();
    }

    // Scripts a dialog that presses one of its buttons (by object name) and ends as it then stands.
    void scriptPress(const char *button, std::function<void(QDialog &)> before = {})
    {
        modals.script([button, before](QDialog &d) {
            if (before)
                before(d);
            auto *b = d.findChild<QPushButton *>(QString::fromLatin1(button));
            EXPECT_TRUE(b) << d.metaObject()->className() << " " << button;
            if (b)
                b->click();
            return d.result();
        });
    }

    // Goes through every input the user can reach as leaving each would, and through the first
    // cells of every grid, opening each cell's editor and leaving it without a change.
    static void visitInputs(QWidget *form)
    {
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (auto *grid = qobject_cast<platform::SpreadGrid *>(w)) {
                grid->setFocus(Qt::TabFocusReason);
                for (int row = 1; row <= std::min(grid->maxRows(), 6); ++row) {
                    for (int col = 1; col <= std::min(grid->maxCols(), 20); ++col) {
                        grid->setActiveCell(col, row);
                        grid->setEditMode(true);
                        grid->setEditMode(false);
                    }
                }
                QCoreApplication::processEvents();
            } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
                if (w->parentWidget() && qobject_cast<QComboBox *>(w->parentWidget()))
                    continue;  // a combo box's own editor
                if (w->focusPolicy() == Qt::NoFocus)
                    continue;
                w->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
            }
        }
    }
};

}  // namespace

TEST_F(DataUnchanged, EveryDocumentWindowOpenedWalkedThroughAndClosed)
{
    for (int index = 0; index < mdlControlform::DocumentCount; ++index) {
        SCOPED_TRACE(index);
        if (index == 10)
            scriptPress("cmdCancel");  // the roster opens the single-person editor once
        const RecordSet before = gRecordSet;
        QWidget *form = open(index);
        ASSERT_TRUE(form);
        visitInputs(form);
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(gDataChanged);
        EXPECT_TRUE(gRecordSet == before);
        gDataChanged = false;
    }
}

TEST_F(DataUnchanged, TheRosterAndItsEditorsOpenedAndLeftWithoutAnEdit)
{
    scriptPress("cmdCancel");
    QWidget *form = open(10);
    ASSERT_TRUE(form);
    auto *grid = form->findChild<platform::SpreadGrid *>(QStringLiteral("ssMeibo"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(modals.shown(), QList<QString>{QStringLiteral("frmMeiboMasterSingle")});

    auto *members = qobject_cast<frmMeibomaster *>(form);
    ASSERT_TRUE(members);
    grid->setFocus();
    struct Case {
        const char *what;
        int col;
        std::function<void()> open;
        const char *dialog;
        const char *button;
    } cases[] = {
        {"single-person editor, OK", 2, [members] { members->ShowSingleMeibo(); }, "frmMeiboMasterSingle", "cmdOK"},
        {"single-person editor, next and back, キャンセル", 2, [members] { members->ShowSingleMeibo(); },
         "frmMeiboMasterSingle", "cmdCancel"},
        {"qualification picker, OK", 9, [members] { members->SikakuShow(); }, "frmSikakuSel", "cmdOK"},
        {"work-type picker, OK", 18, [members] { members->CodeShow(); }, "frmSelCode", "cmdOK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid->setFocus();
        grid->setActiveCell(c.col, 3);
        scriptPress(c.button, [&c](QDialog &d) {
            EXPECT_EQ(QString::fromLatin1(d.metaObject()->className()), QString::fromLatin1(c.dialog));
            if (auto *next = d.findChild<QPushButton *>(QStringLiteral("cmdMoveNo2"))) {
                next->click();
                if (auto *back = d.findChild<QPushButton *>(QStringLiteral("cmdMoveNo1")))
                    back->click();
            }
        });
        const RecordSet before = gRecordSet;
        c.open();
        EXPECT_FALSE(gDataChanged);
        EXPECT_TRUE(gRecordSet == before);
    }

    // The dedicated-engineer editor opens on a double-click in its column.
    scriptPress("cmdOK");
    grid->setActiveCell(20, 2);
    members->ssMeibo_DblClick(20, 2);
    EXPECT_FALSE(gDataChanged);

    // Moving about the grid and closing it with a cell active: still unchanged.
    for (int col : {1, 2, 6, 9, 18, 22, 43, 53}) {
        grid->setActiveCell(col, 4);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grid, &enter);
    }
    grid->setActiveCell(5, 3);
    mdlControlform::CloseDocuments(true, 0);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(DataUnchanged, ARealEditStillMarksTheData)
{
    scriptPress("cmdCancel");
    QWidget *form = open(10);
    ASSERT_TRUE(form);
    auto *grid = form->findChild<platform::SpreadGrid *>(QStringLiteral("ssMeibo"));
    ASSERT_TRUE(grid);
    grid->setFocus();
    grid->setActiveCell(3, 3);
    grid->setEditMode(true);
    auto *editor = qobject_cast<QLineEdit *>(grid->editor());
    ASSERT_TRUE(editor);
    editor->setText(u("変更"));
    mdlControlform::CloseDocuments(true, 0);
    EXPECT_TRUE(gDataChanged);

    // The company profile: OK after a change in one box.
    gDataChanged = false;
    scriptPress("cmdOK", [](QDialog &d) {
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtKihon28"));
        ASSERT_TRUE(box);
        box->setText(box->text() + u("課"));
    });
    frameCommands::entry().ShowKihon();
    EXPECT_TRUE(gDataChanged);
}

TEST_F(DataUnchanged, TheCompanyDialogsOpenedAndClosedWithoutAnEdit)
{
    // Each case: the sub-dialog pressed from 会社情報 (none: 会社情報 alone), the button that ends it,
    // and how 会社情報 ends.
    struct Case {
        const char *subButton;
        const char *subEnd;
        const char *end;
    } cases[] = {
        {nullptr, nullptr, "cmdOK"},
        {nullptr, nullptr, "cmdCancel"},
        {"cmdShowKyokaInfoDlg", "cmdOK", "cmdOK"},
        {"cmdShowKyokaInfoDlg", "cmdCancel", "cmdCancel"},
        {"cmdInputRegisteredAddress", "cmdOK", "cmdOK"},
        {"cmdInputRegisteredAddress", "cmdCancel", "cmdCancel"},
        {"cmdOther", "cmdOK", "cmdOK"},
        {"cmdFurigana", "cmdOK", "cmdOK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.subButton ? c.subButton : "会社情報") + " " + c.end);
        const RecordSet before = gRecordSet;
        scriptPress(c.end, [this, &c](QDialog &d) {
            visitInputs(&d);
            if (!c.subButton)
                return;
            scriptPress(c.subEnd, [](QDialog &sub) { visitInputs(&sub); });
            auto *b = d.findChild<QPushButton *>(QString::fromLatin1(c.subButton));
            ASSERT_TRUE(b);
            b->click();
        });
        frameCommands::entry().ShowKihon();
        EXPECT_FALSE(gDataChanged);
        EXPECT_TRUE(gRecordSet == before);
        gDataChanged = false;
    }
}

TEST_F(DataUnchanged, PastingBackWhatTheCellsHoldChangesNothing)
{
    for (int index : {0, 2, 3, 4, 6, 7, 10}) {
        SCOPED_TRACE(index);
        if (index == 10)
            scriptPress("cmdCancel");
        // 様式５'s totals as its window keeps them: the sample's are made up and a store sums them again.
        if (index == 7)
            JVTotals::RecalcTotals(gJVData);
        QWidget *form = open(index);
        ASSERT_TRUE(form);
        if (auto *sinsei = qobject_cast<frmSinsei *>(form))
            sinsei->ShowPage(2);
        platform::SpreadGrid *grid = nullptr;
        for (auto *g : form->findChildren<platform::SpreadGrid *>())
            if (g->isVisible() && !grid)
                grid = g;
        ASSERT_TRUE(grid);
        auto *members = dynamic_cast<DocumentFormMembers *>(form);
        ASSERT_TRUE(members);
        grid->setFocus();
        const int col = grid->activeCol(), row = grid->activeRow();
        // Two cells of the first column (様式１: work types; amounts would sum their total again).
        grid->setSelection({col, row, col, row + 1});
        members->fncCopy();
        ASSERT_FALSE(QApplication::clipboard()->text().isEmpty());
        grid->setActiveCell(col, row);
        grid->setSelection({col, row, col, row + 1});
        const RecordSet before = gRecordSet;
        members->fncPaste();
        EXPECT_TRUE(gRecordSet == before);
        EXPECT_FALSE(gDataChanged);
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gDataChanged = false;
    }
}
