#pragma once

// A main frame with every subsystem installed and the sample company's records, for the tests that
// bring text into the entry windows' grids and boxes as the user does; the records and the agent's
// details are put back afterwards (tests share one process).

#include "data/RecordSet.h"
#include "data/frmDocuMaker.h"
#include "layout/SampleCompany.h"
#include "platform/widgets/Modal.h"
#include "print/data/SpreadCellTable.h"
#include "shell/FrameFixture.h"
#include "support/EventLoopTurns.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace entrytest {

// A key to the widget that has the keyboard.
inline void key(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
}

inline void pasteKey() { key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier); }

// An input method's commit into the widget that has the keyboard.
inline void commit(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// Qt's key for a character: the digits and letters, else the character itself.
inline int keyOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return Qt::Key_0 + (c.unicode() - u'0');
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    return c.unicode();
}

// The text input of an open cell editor that has the keyboard: a line (also a drop-down's) or an area.
inline QWidget *editorInput()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
        return combo->lineEdit();
    return focus;
}

inline void selectEditorsText()
{
    QWidget *input = editorInput();
    if (auto *line = qobject_cast<QLineEdit *>(input))
        line->selectAll();
    else if (auto *area = qobject_cast<QPlainTextEdit *>(input))
        area->selectAll();
}

// The editor's text as a record keeps it (line breaks as CR LF).
inline QString editorsText()
{
    QWidget *input = editorInput();
    if (auto *line = qobject_cast<QLineEdit *>(input))
        return line->text();
    if (auto *area = qobject_cast<QPlainTextEdit *>(input))
        return area->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return QString();
}

class SampleCompanyWindows : public shelltest::FrameTest {
protected:
    void SetUp() override
    {
        m_saved = gRecordSet;
        m_docuMaker = gDocuMakerData;
        FrameTest::SetUp();
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frameCommands::installSubsystems();
        frameCommands::setDataFiles(&m_files);
        gAppOptions.StartUpDlg = false;
        frame = loadFrame();
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QCoreApplication::processEvents();
        SpreadCellTable cells{100, 10};
        samplecompany::fill(gRecordSet, cells);
        gDataChanged = false;
        gEditPending = false;
        prompts.onUnscripted = [](const platform::PromptRequest &) {};
        // The comparison with the company profile a document window offers at its first opening, and
        // the single-person editor the roster opens once, are closed at once.
        modals.onUnscripted = [](QDialog &d) {
            if (auto *cancel = d.findChild<QPushButton *>(QStringLiteral("cmdCancel")))
                cancel->click();
            return d.result();
        };
    }
    void TearDown() override
    {
        m_dialog.reset();
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        FrameTest::TearDown();
        gRecordSet = m_saved;
        gDocuMakerData = m_docuMaker;
        gDataChanged = false;
        gEditPending = false;
    }

    // A document window, opened from the frame; the first activation's own steps (a timer that puts
    // the focus into the first box) are over.
    QWidget *document(int index)
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(index));
        QCoreApplication::processEvents();
        QWidget *form = mdlControlform::gDocumentForms[size_t(index)].form.data();
        testsupport::turnEventLoopUntil([form] {
            const auto *timer = form ? form->findChild<QTimer *>(QStringLiteral("Timer1")) : nullptr;
            return !timer || !timer->isActive();
        });
        return form;
    }

    // A dialog over the frame, shown and active; it lives until the next one or the test's end.
    template <class D, class... Args>
    D *dialog(Args &&...args)
    {
        m_dialog.reset();
        auto made = std::make_unique<D>(std::forward<Args>(args)...);
        D *d = made.get();
        m_dialog = std::move(made);
        d->show();
        EXPECT_TRUE(testsupport::activateWindow(d));
        return d;
    }

    static void closeDocuments()
    {
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<MDIMain> frame;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};

private:
    std::unique_ptr<QWidget> m_dialog;
    RecordSet m_saved;
    DocuMakerData m_docuMaker;
    shelltest::RecordingDataFiles m_files;
};

}  // namespace entrytest
