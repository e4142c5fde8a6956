/*
 * Provides a gtest fixture for form tests. SetUp saves the global records, builds a main frame
 * with the shell and application windows installed, and loads fresh data. TearDown closes every
 * document, destroys the frame and restores the saved records. Tests open a document by index with
 * open(), then drive it by sending synthetic key and mouse events straight to Qt widgets.
 */
#pragma once

#include "shell/FrameFixture.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/application/ApplicationWindows.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/ShellWindows.h"
#include "shell/ssActTlb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>

namespace formstest {

// A main frame with the application windows installed and fresh records; what a test changes of the
// records is put back afterwards (tests share one process).
class FormsTest : public shelltest::FrameTest {
protected:
    void SetUp() override
    {
        // The copy is taken before any setup touches gRecordSet, so TearDown can restore exactly
        // what the previous test left.
        m_records = gRecordSet;
        FrameTest::SetUp();
        ShellWindows::install();
        ApplicationWindows::install();
        // 様式３-３ follows 様式３-２; a stand-in shows that it was opened.
        mdlControlform::registerDocumentWindow(4, [] { return new shelltest::FakeDocument(QStringLiteral("様式３-３")); });
        // The setting is written before loadFrame, so it is already stored when the frame is
        // built.
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frame = loadFrame();
        QCoreApplication::processEvents();
        mdlInitialize::InitAllData();
        // Cleared after InitAllData, so loading the data does not count as a user change.
        gDataChanged = false;
    }
    void TearDown() override
    {
        mdlControlform::CloseDocuments(true, 0);
        // Flushes widgets queued with deleteLater by closing, so they are gone before the frame
        // itself is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        FrameTest::TearDown();
        gRecordSet = m_records;
        gDataChanged = false;
    }

    template <class Form>
    Form *open(int documentIndex)
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(documentIndex));
        QCoreApplication::processEvents();
        // qobject_cast yields null when the form at that index is not a Form, so a wrong type
        // shows up as a null pointer.
        return qobject_cast<Form *>(mdlControlform::gDocumentForms[size_t(documentIndex)].form.data());
    }

    QWidget *activeForm() const { return frame->ActiveForm(); }
    bool toolEnabled(const char *id) const { return frame->ssActTlb()->isEnabled(QString::fromLatin1(id)); }
    QString statusText() const { return frame->stBarMain()->currentMessage(); }

    static void key(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
        // Pressing can move focus, for example Enter advancing a cell, so the release goes to the
        // new focus widget and falls back to the original target.
        QWidget *now = QApplication::focusWidget();
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(now ? now : target, &release);
    }

    // Digits and letters as typed keys (a letter is sent as Key_A with its text).
    static void type(const QString &text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }

    // Types into a grid cell and confirms with Enter.
    static void typeInto(platform::SpreadGrid *g, int col, int row, const QString &text)
    {
        g->setFocus();
        g->setActiveCell(col, row);
        type(text);
        key(Qt::Key_Return);
    }

    static void clickCell(platform::SpreadGrid *grid, int col, int row)
    {
        const QPointF at = grid->cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        // The release carries NoButton as the button state, since no button is held after it.
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    std::unique_ptr<MDIMain> frame;

private:
    RecordSet m_records;
};

}  // namespace formstest
