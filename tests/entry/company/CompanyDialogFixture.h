#pragma once

#include "data/RecordSet.h"
#include "entry/company/AddressFixture.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlMainStartup.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace companytest {

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The records, the changed flag and the address databases as each test left them are put back; the
// lookups see a small fixture database; prompts and dialogs are scripted.
class CompanyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = gRecordSet;
        m_changed = gDataChanged;
        gRecordSet = RecordSet{};
        gDataChanged = false;
        gEditPending = false;
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
        addressfixture::removeDatabases();
        addressfixture::writeZipDatabase(mdlZipCode::ZipCodeFilePath(),
                                         {{1, "1000001", "東京都", "千代田区", "千代田"},
                                          {2, "5300001", "大阪府", "大阪市北区", "梅田"}});
        addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(),
                                          {{"00123", "テスト県テスト市", QVariant()},
                                           {"13101", "東京都千代田区", QVariant()}});
    }
    void TearDown() override
    {
        addressfixture::removeDatabases();
        gRecordSet = m_saved;
        gDataChanged = m_changed;
        gEditPending = false;
    }

    // The window shown and active, so that the focus moves as the user sees it.
    static void showActive(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QCoreApplication::processEvents();
    }
    // Text typed over the whole text of a box, key by key as the user types it (the box is then
    // modified); the box's key rules refuse what they refuse.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        if (text.isEmpty())
            box->del();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            press(box, Qt::Key_A, text.mid(i, n));
            i += n - 1;
        }
    }
    static void leave(QWidget *w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    static bool press(QWidget *w, int key, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    static void release(QWidget *w, int key)
    {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A conversion of the input method: the kana while composing, then the committed text.
    static void convert(QWidget *w, const QString &reading, const QString &committed)
    {
        QInputMethodEvent composing(reading, {});
        QApplication::sendEvent(w, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(w, &commit);
    }

    platform::ScriptedModals modals;
    platform::ScopedModalRunner modalScope{&modals};
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService promptScope{&prompts};

private:
    RecordSet m_saved;
    bool m_changed = false;
};

}  // namespace companytest
