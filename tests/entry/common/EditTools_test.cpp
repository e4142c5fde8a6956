// The frame's paste while an entry window's grid or box has the keyboard: it follows the clipboard,
// whatever put text there or took it away, and however the window came to the front.

#include "entry/application/frmSinsei.h"
#include "entry/common/SampleCompanyWindows.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class EditTools : public entrytest::SampleCompanyWindows {
protected:
    static bool enabled(const char *id)
    {
        const QAction *a = mdlControlform::MainTools()->action(QString::fromLatin1(id));
        return a && a->isEnabled();
    }
    // Another program puts its text on the clipboard, or quits and takes it away.
    static void foreignClipboard(const QString &text)
    {
        if (text.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(text);
        QCoreApplication::processEvents();
    }
};

// The grids of the entry windows and whether the window gives them the frame's edit commands.
struct Grid {
    int document;
    const char *name;
    bool editTools;
};

const Grid kGrids[] = {
    {0, "ssKojidaka", true},    {1, "ssKoji", true},         {2, "sprKogaisya", false}, {2, "sprKennin", false},
    {3, "ssSikaku", false},     {4, "ssKibou", true},        {6, "ssItiran0", true},    {7, "ssSyokuin", true},
    {8, "ssHenkou", true},      {9, "sprTourokuData", true}, {10, "ssMeibo", true},
};

}  // namespace

// 様式４ opens with its first sheet holding the keyboard: with another program's text on the
// clipboard, 貼り付け is there at once, and it comes and goes with the text while the cell keeps the
// keyboard. Every grid of every entry window does the same, as it takes the keyboard and as its
// window comes back to the front; a grid whose window offers no edit commands never offers paste.
TEST_F(EditTools, PasteFollowsTheClipboardWhileAGridHasTheKeyboard)
{
    foreignClipboard(QStringLiteral("東京支店"));
    QWidget *eigyo = document(6);
    ASSERT_NE(eigyo, nullptr);
    auto *sheet0 = eigyo->findChild<platform::SpreadGrid *>(QStringLiteral("ssItiran0"));
    ASSERT_EQ(QApplication::focusWidget(), sheet0);
    EXPECT_TRUE(enabled("IDM_MNUEDITPASTE"));
    EXPECT_TRUE(enabled("IDM_MNUEDITCOPY"));
    EXPECT_TRUE(enabled("IDM_MNUEDITALL"));
    foreignClipboard(QString());
    EXPECT_FALSE(enabled("IDM_MNUEDITPASTE"));
    EXPECT_TRUE(enabled("IDM_MNUEDITCOPY"));
    foreignClipboard(QStringLiteral("大阪支店"));
    EXPECT_TRUE(enabled("IDM_MNUEDITPASTE"));
    closeDocuments();

    for (const Grid &g : kGrids) {
        SCOPED_TRACE(g.name);
        foreignClipboard(QString());
        QWidget *form = document(g.document);
        ASSERT_NE(form, nullptr);
        if (auto *sinsei = qobject_cast<frmSinsei *>(form))
            sinsei->ShowPage(2);
        auto *grid = form->findChild<platform::SpreadGrid *>(QString::fromLatin1(g.name));
        ASSERT_NE(grid, nullptr);
        grid->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        for (const char *way : {"taking the keyboard", "back in front"}) {
            SCOPED_TRACE(way);
            if (way[0] == 'b') {
                // The program loses the keyboard to another one and gets it back, the grid holding it.
                QApplication::setActiveWindow(nullptr);
                QCoreApplication::processEvents();
                QApplication::setActiveWindow(frame.get());
                QCoreApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), grid);
            }
            EXPECT_FALSE(enabled("IDM_MNUEDITPASTE"));
            foreignClipboard(QStringLiteral("abc"));
            EXPECT_EQ(enabled("IDM_MNUEDITPASTE"), g.editTools);
            EXPECT_EQ(enabled("IDM_MNUEDITCOPY"), g.editTools);
            foreignClipboard(QString());
            EXPECT_FALSE(enabled("IDM_MNUEDITPASTE"));
        }
        closeDocuments();
    }
}

// A box of an entry window, reached from the window's grid: paste goes with the edit commands the
// window leaves on, and with them on, with the clipboard.
TEST_F(EditTools, PasteGoesWithTheEditCommandsWhileABoxHasTheKeyboard)
{
    for (int document = 0; document < mdlControlform::DocumentCount; ++document) {
        QWidget *form = this->document(document);
        if (!form)
            continue;
        for (auto *grid : form->findChildren<platform::SpreadGrid *>())
            if (grid->isVisible())
                grid->setFocus(Qt::MouseFocusReason);
        for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !box->focusPolicy())
                continue;
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(document).arg(box->objectName()).toStdString());
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != box)
                continue;
            for (const char *text : {"abc", "", "xyz"}) {
                foreignClipboard(QString::fromUtf8(text));
                EXPECT_EQ(enabled("IDM_MNUEDITPASTE"), enabled("IDM_MNUEDITCOPY") && *text) << text;
            }
        }
        closeDocuments();
    }
}
