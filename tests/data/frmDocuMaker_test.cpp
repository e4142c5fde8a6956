#include "data/basRegDocuMaker.h"
#include "data/frmDocuMaker.h"
#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"
#include "platform/mdlRegControl.h"
#include "shell/MdlMainStartup.h"
#include "shell/FrameCommands.h"
#include "shell/MdlRegistory.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Each test starts from an empty settings store and an empty record.
class DocuMakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
        gDocuMakerData = DocuMakerData{};
    }
    void TearDown() override { platform::settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder()); }

    // The values the store holds, read from its file as another product of the family would.
    QMap<QString, QString> stored()
    {
        QSettings ini(platform::settings::fileForTitle(QStringLiteral("Talvor")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("DocuMaker"));
        QMap<QString, QString> values;
        for (const QString &k : ini.childKeys())
            values.insert(k, ini.value(k).toString());
        return values;
    }
};

}  // namespace

TEST_F(DocuMakerTest, FirstOKStoresAllNineteenValuesWithTheDefaultCaptions)
{
    frmDocuMaker form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("代理・代行申請者情報"));
    for (QLineEdit *box : form.txtDocu)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    form.cmdOK->click();

    const QMap<QString, QString> values = stored();
    EXPECT_EQ(values.size(), 19);
    for (const char *name : {"YubinTNo", "YubinDNo", "Address", "KaisyaName", "SyokuName", "Namae", "TelFNo", "TelMNo",
                             "TelLNo", "FaxFNo", "FaxMNo", "FaxLNo", "Mail", "Other0", "Other1", "Other2"})
        EXPECT_EQ(values.value(QString::fromLatin1(name), QStringLiteral("<missing>")), QString()) << name;
    EXPECT_EQ(values.value(QStringLiteral("OtherName0")), QStringLiteral("その他1"));
    EXPECT_EQ(values.value(QStringLiteral("OtherName1")), QStringLiteral("その他2"));
    EXPECT_EQ(values.value(QStringLiteral("OtherName2")), QStringLiteral("その他3"));
}

TEST_F(DocuMakerTest, BoxesMapToTheirFieldsAndOKStoresThem)
{
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("OtherName1"),
                               QStringLiteral("備考欄"));
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("Namae"),
                               QStringLiteral("鈴木一郎"));
    frmDocuMaker form;
    EXPECT_EQ(form.txtDocu[5]->text(), QStringLiteral("鈴木一郎"));
    form.txtDocu[6]->setText(QStringLiteral("12345"));
    form.txtDocu[14]->setText(QStringLiteral("https://example.jp"));
    form.txtDocu[15]->setText(QStringLiteral("その他の事項"));
    form.txtDocu[13]->setText(QStringLiteral("a@example.jp"));
    form.cmdOK->click();

    EXPECT_EQ(gDocuMakerData.Other[2], QStringLiteral("12345"));
    EXPECT_EQ(gDocuMakerData.Other[0], QStringLiteral("https://example.jp"));
    EXPECT_EQ(gDocuMakerData.Other[1], QStringLiteral("その他の事項"));
    EXPECT_EQ(gDocuMakerData.Mail, QStringLiteral("a@example.jp"));
    EXPECT_EQ(gDocuMakerData.OtherName[1], QStringLiteral("備考欄"));
    const QMap<QString, QString> values = stored();
    EXPECT_EQ(values.value(QStringLiteral("Other2")), QStringLiteral("12345"));
    EXPECT_EQ(values.value(QStringLiteral("Other0")), QStringLiteral("https://example.jp"));
    EXPECT_EQ(values.value(QStringLiteral("Other1")), QStringLiteral("その他の事項"));
    EXPECT_EQ(values.value(QStringLiteral("OtherName1")), QStringLiteral("備考欄"));

    // The next start reads what was saved.
    gDocuMakerData = DocuMakerData{};
    basRegDocuMaker::LoadDocuMaker();
    EXPECT_EQ(gDocuMakerData.Namae, QStringLiteral("鈴木一郎"));
    EXPECT_EQ(gDocuMakerData.Other[2], QStringLiteral("12345"));
}

TEST_F(DocuMakerTest, CancelKeepsWhatTheStoreHolds)
{
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("Address"),
                               QStringLiteral("東京都"));
    gDocuMakerData.Address = QStringLiteral("古い値");
    frmDocuMaker form;
    form.txtDocu[2]->setText(QStringLiteral("大阪府"));
    form.cmdCancel->click();
    EXPECT_EQ(gDocuMakerData.Address, QStringLiteral("東京都"));
    EXPECT_EQ(stored().value(QStringLiteral("Address")), QStringLiteral("東京都"));
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(DocuMakerTest, StoredValuesLongerThanTheBoxesTakeAreKeptWhole)
{
    // Written by hand or by another product of the family: the dialog's OK must not cut them.
    const QString longName = QString(20, QChar(u'名'));
    for (const auto &[key, value] : {std::pair{"YubinTNo", QStringLiteral("1000")},
                                     std::pair{"YubinDNo", QStringLiteral("000123")},
                                     std::pair{"Namae", longName}})
        mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QString::fromLatin1(key),
                                   value);
    frmDocuMaker form;
    EXPECT_EQ(form.txtDocu[1]->text(), QStringLiteral("000123"));
    form.cmdOK->click();
    EXPECT_EQ(stored().value(QStringLiteral("YubinTNo")), QStringLiteral("1000"));
    EXPECT_EQ(stored().value(QStringLiteral("YubinDNo")), QStringLiteral("000123"));
    EXPECT_EQ(stored().value(QStringLiteral("Namae")), longName);
}

// A postal or telephone part refuses a character other than a digit as it is typed, with a beep;
// what it took stays when the box is left (by Tab or by a click on the next box), and so does a value
// of its own read from the store that is no number, through a number filled over the parts and the
// undo of that fill; OK stores what the boxes show.
TEST_F(DocuMakerTest, TheNumberBoxesRefuseAsTypedAndKeepWhatTheyHold)
{
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("FaxFNo"),
                               QStringLiteral("069ab"));
    frmDocuMaker form;
    form.show();
    ASSERT_TRUE(testsupport::activateWindow(&form));
    const auto type = [&form](int box, const QString &text) {
        form.txtDocu[box]->setFocus(Qt::TabFocusReason);
        form.txtDocu[box]->end(false);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form.txtDocu[box], &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(form.txtDocu[box], &release);
        }
    };
    const auto texts = [&form](std::initializer_list<int> boxes) {
        QStringList out;
        for (int i : boxes)
            out << form.txtDocu[i]->text();
        return out;
    };
    struct Case {
        int box;
        const char *typed;
        const char *kept;
        Qt::FocusReason left;
    };
    const Case cases[] = {
        {7, "12a", "12", Qt::TabFocusReason},       {8, "0123", "0123", Qt::TabFocusReason},
        {0, "1a", "1", Qt::MouseFocusReason},       {1, "0001", "0001", Qt::TabFocusReason},
        {12, "-", "", Qt::MouseFocusReason},        {5, "山田a", "山田a", Qt::TabFocusReason},
        {6, "第1", "第1", Qt::TabFocusReason},        {9, "03ーa", "03", Qt::TabFocusReason},
        {10, "9x", "069ab9", Qt::MouseFocusReason},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.box, QString::fromUtf8(c.typed));
        form.txtDocu[c.box + 1]->setFocus(c.left);
        EXPECT_EQ(form.txtDocu[c.box]->text(), QString::fromUtf8(c.kept));
    }
    // A number filled over the FAX parts, then undone: the first part is back as it was.
    form.txtDocu[11]->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("06-6123-4567"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(form.txtDocu[11], &paste);
    ASSERT_EQ(texts({10, 11, 12}), (QStringList{QStringLiteral("06"), QStringLiteral("6123"), QStringLiteral("4567")}));
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
    QApplication::sendEvent(form.txtDocu[12], &undo);
    EXPECT_EQ(texts({10, 11, 12}), (QStringList{QStringLiteral("069ab9"), QString(), QString()}));
    form.txtDocu[9]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(texts({10, 11, 12}), (QStringList{QStringLiteral("069ab9"), QString(), QString()}));
    form.cmdOK->click();
    const QMap<QString, QString> values = stored();
    for (const auto &[name, value] : {std::pair{"TelFNo", "12"}, std::pair{"TelMNo", "0123"}, std::pair{"TelLNo", "03"},
                                      std::pair{"YubinTNo", "1"}, std::pair{"YubinDNo", "0001"},
                                      std::pair{"FaxFNo", "069ab9"}, std::pair{"FaxMNo", ""}, std::pair{"FaxLNo", ""},
                                      std::pair{"Namae", "山田a"}})
        EXPECT_EQ(values.value(QString::fromLatin1(name)), QString::fromUtf8(value)) << name;
}

TEST_F(DocuMakerTest, EachBoxTakesAsManyCharactersAsItsField)
{
    frmDocuMaker form;
    // The postal code's first box takes a whole code and hands the rest on to the second.
    const int lengths[frmDocuMaker::BoxCount] = {32767, 4, 36, 36, 14, 14, 36, 6, 6, 6, 6, 6, 6, 36, 36, 36};
    for (int i = 0; i < frmDocuMaker::BoxCount; ++i)
        EXPECT_EQ(form.txtDocu[i]->maxLength(), lengths[i]) << i;
}

// Opening a number box's own menu does not leave it: what was typed there stays to be mended or
// pasted over.
TEST_F(DocuMakerTest, ANumberBoxsOwnMenuLeavesWhatWasTypedThere)
{
    frmDocuMaker form;
    form.show();
    ASSERT_TRUE(testsupport::activateWindow(&form));
    QLineEdit *box = form.txtDocu[8];
    box->setFocus(Qt::TabFocusReason);
    box->setText(QStringLiteral("12a"));
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("東京"));
    windowinput::pasteFromMenu(box);
    EXPECT_EQ(box->text(), QStringLiteral("12a"));
    QApplication::clipboard()->setText(QStringLiteral("3456"));
    windowinput::pasteFromMenu(box);
    EXPECT_EQ(box->text(), QStringLiteral("3456"));
}

TEST_F(DocuMakerTest, APostalCodePastedIntoTheFirstBoxFillsBothBoxes)
{
    frmDocuMaker form;
    form.txtDocu[1]->setText(QStringLiteral("9999"));
    for (const char *code : {"530\t0002\r\n", "530 0002"}) {
        SCOPED_TRACE(code);
        form.txtDocu[0]->setText(QStringLiteral("1"));
        form.txtDocu[0]->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(code));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(form.txtDocu[0], &paste);
        EXPECT_EQ(form.txtDocu[0]->text(), QStringLiteral("530"));
        EXPECT_EQ(form.txtDocu[1]->text(), QStringLiteral("0002"));
    }
    form.cmdOK->click();
    EXPECT_EQ(stored().value(QStringLiteral("YubinTNo")), QStringLiteral("530"));
    EXPECT_EQ(stored().value(QStringLiteral("YubinDNo")), QStringLiteral("0002"));
}

// The first box leaves the input method on: a code it converts goes on as a pasted one does.
TEST_F(DocuMakerTest, APostalCodeCommittedIntoTheFirstBoxFillsBothBoxes)
{
    frmDocuMaker form;
    for (const char *code : {"１０００００１", "1000001", "１００－０００１", "100-0001"}) {
        SCOPED_TRACE(code);
        form.txtDocu[0]->setText(QStringLiteral("1"));
        form.txtDocu[0]->selectAll();
        form.txtDocu[1]->setText(QStringLiteral("9999"));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(code));
        QApplication::sendEvent(form.txtDocu[0], &commit);
        EXPECT_EQ(form.txtDocu[0]->text(), QStringLiteral("100"));
        EXPECT_EQ(form.txtDocu[1]->text(), QStringLiteral("0001"));
    }
    form.cmdOK->click();
    EXPECT_EQ(stored().value(QStringLiteral("YubinTNo")), QStringLiteral("100"));
    EXPECT_EQ(stored().value(QStringLiteral("YubinDNo")), QStringLiteral("0001"));
}

TEST_F(DocuMakerTest, EnterAndArrowsMoveTheFocus)
{
    frmDocuMaker form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.txtDocu[2]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.txtDocu[2]);

    auto press = [](QWidget *w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(w, &e);
    };
    press(form.txtDocu[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtDocu[3]);
    press(form.txtDocu[3], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form.txtDocu[4]);
    press(form.txtDocu[4], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form.txtDocu[3]);
    press(form.txtDocu[3], Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.txtDocu[3]);
}

TEST_F(DocuMakerTest, KeyReleaseClearsThePendingEditExceptEnterEndingAConversion)
{
    frmDocuMaker form;
    QLineEdit *box = form.txtDocu[5];
    auto release = [box](int k) {
        QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };

    gEditPending = true;
    release(Qt::Key_A);
    EXPECT_FALSE(gEditPending);

    // Enter that commits the input method's conversion.
    gEditPending = true;
    QInputMethodEvent preedit(QStringLiteral("やまだ"), {});
    QApplication::sendEvent(box, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("山田"));
    QApplication::sendEvent(box, &commit);
    release(Qt::Key_Return);
    EXPECT_TRUE(gEditPending);
    EXPECT_EQ(box->text(), QStringLiteral("山田"));

    // The next Enter is an ordinary one.
    release(Qt::Key_Return);
    EXPECT_FALSE(gEditPending);
}

TEST_F(DocuMakerTest, SettingsLoadReadsTheAgentDetails)
{
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("KaisyaName"),
                               QStringLiteral("鈴木行政書士事務所"));
    const AppOptions options = gAppOptions;
    frameCommands::installSubsystems();
    MdlRegistory::LoadSettings();
    gAppOptions = options;
    EXPECT_EQ(gDocuMakerData.KaisyaName, QStringLiteral("鈴木行政書士事務所"));
    EXPECT_EQ(gDocuMakerData.OtherName[2], QStringLiteral("その他3"));
}
