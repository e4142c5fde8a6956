// The joined boxes of a postal code (three digits, four digits) and of a telephone number (three
// parts), in every window that has them: a whole code or number brought into any of them fills them
// all, anything else goes into the box it was brought to by that box's rules, whole or not at all,
// and never changes another box; what the boxes show is what the window stores.

#include "data/RecordSet.h"
#include "data/basKihonReferring.h"
#include "data/frmDocuMaker.h"
#include "entry/application/frmGyotaiCompany.h"
#include "entry/application/frmSinsei.h"
#include "entry/common/PasteInvariant.h"
#include "entry/common/SampleCompanyWindows.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihon.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "entry/roster/HenkouSheet.h"
#include "entry/roster/frmHenkou.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "print/data/PrintDataContext.h"
#include "print/data/mdlGetData.h"
#include "support/EventLoopTurns.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// The ways text is brought into a box.
enum class Way {
    CtrlV,      // Ctrl+V (a window that refuses it in its number boxes is left out)
    MenuPaste,  // the box's menu's 貼り付け, which no key rule of the window sees
    Commit,     // an input method's commit
};

const char *nameOf(Way way)
{
    switch (way) {
    case Way::CtrlV: return "Ctrl+V";
    case Way::MenuPaste: return "menu paste";
    case Way::Commit: return "commit";
    }
    return "";
}

void bring(Way way, QLineEdit *box, const QString &text)
{
    switch (way) {
    case Way::CtrlV: {
        QGuiApplication::clipboard()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : box, &release);
        break;
    }
    case Way::MenuPaste:
        platform::pasteText(box, text);
        break;
    case Way::Commit: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

// A group of joined boxes and what the window stores of them.
struct Group {
    const char *name;
    std::vector<QLineEdit *> boxes;
    std::function<QStringList()> stored;
};

QStringList partsOf(const ZipNo &zip) { return {zip.Ue, zip.Sita}; }
QStringList partsOf(const TelNo &tel) { return {tel.Sigai, tel.Kyoku, tel.Bango}; }

// A key pressed and let go in the widget that has the keyboard.
void pressAndRelease(int key, Qt::KeyboardModifiers mods, const QString &text = QString())
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_TRUE(to);
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &up);
}

QStringList textsOf(const Group &g)
{
    QStringList texts;
    for (QLineEdit *box : g.boxes)
        texts << box->text();
    return texts;
}

void show(const Group &g, const QStringList &texts)
{
    for (size_t i = 0; i < g.boxes.size(); ++i)
        g.boxes[i]->setText(texts.at(qsizetype(i)));
}

// A window with joined boxes: how it is opened, its groups, and how it stores what they show.
struct Window {
    const char *name;
    std::function<QWidget *()> open;
    std::function<std::vector<Group>(QWidget *)> postal;
    std::function<std::vector<Group>(QWidget *)> phones;
    // Stores what the boxes show (OK of a dialog; leaving the box, in a document window).
    std::function<void(QWidget *)> store;
    bool ctrlV = true;
};

class JoinedBoxes : public entrytest::SampleCompanyWindows {
protected:
    template <class D>
    QWidget *dialog()
    {
        return SampleCompanyWindows::dialog<D>(frame.get());
    }

    std::vector<Window> windows()
    {
        // In a document window the box the user is in is stored when the keyboard leaves it.
        auto leaveBox = [](QWidget *) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            focus->clearFocus();
            QCoreApplication::processEvents();
        };
        return {
            {"会社情報", [this] { return dialog<frmKihon>(); },
             [](QWidget *w) {
                 auto *f = static_cast<frmKihon *>(w);
                 return std::vector<Group>{{"郵便番号", {f->txtKihon[8], f->txtKihon[9]}, [] { return partsOf(gKihonData.Zip); }}};
             },
             [](QWidget *w) {
                 auto *f = static_cast<frmKihon *>(w);
                 auto group = [f](const char *name, int first, TelNo KihonData::*field) {
                     return Group{name, {f->txtKihon[first], f->txtKihon[first + 1], f->txtKihon[first + 2]},
                                  [field] { return partsOf(gKihonData.*field); }};
                 };
                 return std::vector<Group>{group("電話番号", 16, &KihonData::Tel), group("FAX番号", 19, &KihonData::Fax),
                                           group("担当者 電話番号", 31, &KihonData::ChTel),
                                           group("担当者 FAX番号", 34, &KihonData::ChFax)};
             },
             [](QWidget *w) { static_cast<frmKihon *>(w)->cmdOK->click(); }},
            {"登記上の所在地", [this] { return dialog<frmCustomerRegisteredAddress>(); },
             [](QWidget *w) {
                 auto *f = static_cast<frmCustomerRegisteredAddress *>(w);
                 return std::vector<Group>{{"郵便番号", {f->txtZipCode[0], f->txtZipCode[1]},
                                            [] { return partsOf(gRegisteredAddressData.Zip); }}};
             },
             [](QWidget *) { return std::vector<Group>{}; },
             [](QWidget *w) { static_cast<frmCustomerRegisteredAddress *>(w)->cmdOK->click(); }},
            {"代理・代行申請者情報", [this] { return dialog<frmDocuMaker>(); },
             [](QWidget *w) {
                 auto *f = static_cast<frmDocuMaker *>(w);
                 return std::vector<Group>{{"郵便番号", {f->txtDocu[0], f->txtDocu[1]}, [] {
                                                return QStringList{gDocuMakerData.YubinTNo, gDocuMakerData.YubinDNo};
                                            }}};
             },
             [](QWidget *w) {
                 auto *f = static_cast<frmDocuMaker *>(w);
                 return std::vector<Group>{
                     {"電話番号", {f->txtDocu[7], f->txtDocu[8], f->txtDocu[9]},
                      [] { return QStringList{gDocuMakerData.TelFNo, gDocuMakerData.TelMNo, gDocuMakerData.TelLNo}; }},
                     {"FAX番号", {f->txtDocu[10], f->txtDocu[11], f->txtDocu[12]},
                      [] { return QStringList{gDocuMakerData.FaxFNo, gDocuMakerData.FaxMNo, gDocuMakerData.FaxLNo}; }}};
             },
             [](QWidget *w) { static_cast<frmDocuMaker *>(w)->cmdOK->click(); }},
            {"様式１", [this] { return document(0); },
             [](QWidget *w) {
                 auto *f = static_cast<frmSinsei *>(w);
                 return std::vector<Group>{
                     {"郵便番号", {f->txtInp[12], f->txtInp[13]}, [] { return partsOf(gSinseiData.Zip); }},
                     {"申請代理人 郵便番号", {f->txtInp[36], f->txtInp[37]}, [] { return partsOf(gSinseiData.DairiZip); }}};
             },
             [](QWidget *w) {
                 auto *f = static_cast<frmSinsei *>(w);
                 auto group = [f](const char *name, int first, TelNo SinseiData::*field) {
                     return Group{name, {f->txtInp[size_t(first)], f->txtInp[size_t(first + 1)], f->txtInp[size_t(first + 2)]},
                                  [field] { return partsOf(gSinseiData.*field); }};
                 };
                 return std::vector<Group>{group("担当者 電話番号", 22, &SinseiData::ChTel),
                                           group("本社（店）電話番号", 26, &SinseiData::Tel),
                                           group("FAX番号", 29, &SinseiData::Fax),
                                           group("申請代理人 電話番号", 38, &SinseiData::DairiTel)};
             },
             leaveBox},
            {"様式３-１", [this] { return document(2); }, [](QWidget *) { return std::vector<Group>{}; },
             [](QWidget *w) {
                 auto *f = static_cast<frmGyotaiCompany *>(w);
                 std::vector<Group> groups;
                 for (int b = 0; b < 2; ++b) {
                     const int first = b * 7 + 2;
                     groups.push_back({b == 0 ? "親会社１ 電話番号" : "親会社２ 電話番号",
                                       {f->txtInp[size_t(first)], f->txtInp[size_t(first + 1)], f->txtInp[size_t(first + 2)]},
                                       [b] { return partsOf(gGyotaiData.OyaTel[size_t(b)]); }});
                 }
                 return groups;
             },
             leaveBox},
            {"変更届", [this] { return document(8); },
             [](QWidget *w) {
                 auto *f = static_cast<frmHenkou *>(w);
                 return std::vector<Group>{{"郵便番号", {f->txtInp[HenkouSheet::ZipUpper], f->txtInp[HenkouSheet::ZipLower]},
                                            [] { return partsOf(gHenkouData.Zip); }}};
             },
             [](QWidget *) { return std::vector<Group>{}; }, leaveBox, false},
        };
    }

    // Gives the box the keyboard with its caret at `at` (nullopt: its whole text selected).
    static void placeCaret(QLineEdit *box, std::optional<int> at)
    {
        box->setFocus(Qt::OtherFocusReason);
        if (at) {
            box->deselect();
            box->setCursorPosition(*at);
        } else {
            box->selectAll();
        }
    }
};

// The places of the caret in a box holding a text: its whole text selected, then before each
// character and at the end.
std::vector<std::optional<int>> caretsIn(const QString &held)
{
    std::vector<std::optional<int>> carets{std::nullopt};
    for (int at = 0; at <= int(held.size()); ++at)
        carets.push_back(at);
    return carets;
}

std::vector<Way> waysOf(const Window &w)
{
    if (w.ctrlV)
        return {Way::CtrlV, Way::MenuPaste, Way::Commit};
    return {Way::MenuPaste, Way::Commit};
}

// Every joined group of a window, each with whether it is a postal code's.
std::vector<std::pair<Group, bool>> groupsOf(const Window &w, QWidget *window)
{
    std::vector<std::pair<Group, bool>> groups;
    for (const Group &g : w.postal(window))
        groups.push_back({g, true});
    for (const Group &g : w.phones(window))
        groups.push_back({g, false});
    return groups;
}

// Undo or redo in a box, by its key or by the item of the box's own menu.
void undoOrRedo(QKeySequence::StandardKey k, QLineEdit *box, bool byMenu)
{
    box->setFocus(Qt::OtherFocusReason);
    if (!byMenu) {
        const QKeyCombination c = QKeySequence(k)[0];
        QKeyEvent press(QEvent::KeyPress, c.key(), c.keyboardModifiers());
        QApplication::sendEvent(box, &press);
        return;
    }
    const QPoint at(4, box->height() / 2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const bool undo = k == QKeySequence::Undo;
    QAction *found = nullptr;
    for (QAction *item : menu->actions())
        if (item->objectName() == QLatin1String(undo ? "edit-undo" : "edit-redo") ||
            item->text().startsWith(QLatin1String(undo ? "&Undo" : "&Redo")))
            found = item;
    ASSERT_NE(found, nullptr);
    found->trigger();
    menu->close();
}

}  // namespace

// Boxes holding 476 | 2190: a whole code, however it comes, fills both; anything else, at any place
// of the caret in either box, goes into that box whole or not at all (a hyphen, a long vowel mark, a
// number too long for a code) and never changes the other box.
TEST_F(JoinedBoxes, APostalCodeFillsBothBoxesAndAnythingElseChangesNoOtherBox)
{
    struct Text {
        const char *text;
        bool wholeCode;  // fills both boxes with 100 | 0001
    } const texts[] = {
        {"-", false},
        {"ー", false},
        {"1000001", true},
        {"100-0001", true},
        {"〒100-0001 東京都千代田区千代田1-1", true},
        {"1234567890123", false},
        {"12345-6789", false},
        {"１００－０００１", true},
        {"大阪支店", false},
        // Digits that run straight into other text are no code: a time, a date, an address.
        {"〒100-0001東京都", true},
        {"1000001番地", false},
        {"100番地", false},
        {"2024/04/01", false},
        {"2024年4月1日", false},
        {"9:00〜17:00", false},
        {"3人", false},
        {"2024(令和6)年", false},
        // A phone number written with brackets gives no code of its first digits to either box.
        {"03(1234)5678", false},
        {"〒 100-0001", true},
    };
    const QStringList held{u("476"), u("2190")};
    const QStringList code{u("100"), u("0001")};
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        std::vector<Group> groups = w.postal(window);
        if (groups.empty())
            continue;
        SCOPED_TRACE(w.name);
        for (const Group &g : groups) {
            for (size_t into = 0; into < g.boxes.size(); ++into) {
                for (const std::optional<int> &at : caretsIn(held.at(qsizetype(into)))) {
                    for (const Way way : waysOf(w)) {
                        for (const Text &t : texts) {
                            SCOPED_TRACE(std::string(g.name) + " box " + std::to_string(into) + " caret " +
                                         (at ? std::to_string(*at) : std::string("all")) + " " + nameOf(way) + " " +
                                         t.text);
                            show(g, held);
                            placeCaret(g.boxes[into], at);
                            bring(way, g.boxes[into], u(t.text));
                            EXPECT_EQ(textsOf(g), t.wholeCode ? code : held);
                        }
                    }
                }
            }
        }
        // Up to four digits brought over the second box are its own value, never a code of 000 | 1.
        for (const Group &g : groups) {
            for (const Way way : waysOf(w)) {
                for (const auto &[text, second] : {std::pair{"0001", "0001"}, std::pair{"１２３４", "1234"},
                                                   std::pair{" 0001 東京都", "0001"}, std::pair{"7", "7"}}) {
                    SCOPED_TRACE(std::string(g.name) + " second box " + nameOf(way) + " " + text);
                    show(g, held);
                    placeCaret(g.boxes[1], std::nullopt);
                    bring(way, g.boxes[1], u(text));
                    EXPECT_EQ(textsOf(g), (QStringList{held[0], u(second)}));
                }
            }
        }
        // An old code of five digits, written with its hyphen, is read from the first box alone; five
        // bare digits (the municipality code beside the boxes), a date or a number of four or six digits
        // is no code in either box (the second box takes a leading number of its own where it ends, and
        // the digits of a date run on into it).
        const struct {
            const char *text;
            size_t into;
            const char *ue, *sita;  // nullptr: the boxes hold what they held
        } older[] = {
            {"100-01", 0, "100", "01"},      {"〒100-01 東京都", 0, "100", "01"}, {"100-01", 1, nullptr, nullptr},
            {"10001", 0, nullptr, nullptr},  {"54234", 0, nullptr, nullptr},     {"54234", 1, nullptr, nullptr},
            {"〒54234", 0, nullptr, nullptr}, {"2020/02/30", 0, nullptr, nullptr}, {"2020/02/30", 1, nullptr, nullptr},
            {"2020 年", 1, "476", "2020"},
            {"1000", 0, nullptr, nullptr}, {"1000", 1, "476", "1000"}, {"100000", 0, nullptr, nullptr},
            {"100000", 1, nullptr, nullptr},
        };
        for (const Group &g : groups) {
            for (const Way way : waysOf(w)) {
                for (const auto &o : older) {
                    SCOPED_TRACE(std::string(g.name) + " box " + std::to_string(o.into) + " " + nameOf(way) + " " +
                                 o.text);
                    show(g, held);
                    placeCaret(g.boxes[o.into], std::nullopt);
                    bring(way, g.boxes[o.into], u(o.text));
                    const QStringList expected = o.ue ? QStringList{u(o.ue), u(o.sita)} : held;
                    EXPECT_EQ(textsOf(g), expected);
                }
            }
        }
        // What the boxes show is stored, also the box the user was not in.
        for (const Group &g : groups) {
            show(g, held);
            placeCaret(g.boxes.back(), std::nullopt);
            bring(Way::Commit, g.boxes.back(), u("〒530-0002 大阪市北区梅田"));
            EXPECT_EQ(textsOf(g), (QStringList{u("530"), u("0002")}));
        }
        w.store(window);
        for (const Group &g : groups)
            EXPECT_EQ(g.stored(), (QStringList{u("530"), u("0002")})) << g.name;
    }
}

// Digits over two lines (a copied cell of two lines) or over two cells that are no three and four
// are no code: brought over the first box they are that box's first line or cell, never 123 | 4.
TEST_F(JoinedBoxes, DigitsOverLinesOrCellsAreNoCode)
{
    const QStringList held{u("476"), u("2190")};
    struct Text {
        const char *text;
        QStringList after;
    } const texts[] = {
        {"12\r\n34", {u("12"), u("2190")}},
        {"12\n34", {u("12"), u("2190")}},
        {"12\t34", {u("12"), u("2190")}},
        {"1 234", {u("476"), u("2190")}},
        {"\"12\n34\"", {u("476"), u("2190")}},
        {"100 0001", {u("100"), u("0001")}},
        {"100\t0001\t東京都", {u("100"), u("0001")}},
    };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        for (const Group &g : w.postal(window)) {
            for (const Way way : waysOf(w)) {
                for (const Text &t : texts) {
                    SCOPED_TRACE(std::string(w.name) + " " + g.name + " " + nameOf(way) + " " + t.text);
                    show(g, held);
                    placeCaret(g.boxes[0], std::nullopt);
                    bring(way, g.boxes[0], u(t.text));
                    EXPECT_EQ(textsOf(g), t.after);
                }
            }
        }
    }
}

// A digit pasted at the end of a first box that holds its three digits goes nowhere, the second box
// untouched; only an input method's commit of it, which types it, goes on into the second box.
TEST_F(JoinedBoxes, ADigitPastedAfterThreeLeavesTheSecondBoxAlone)
{
    const QStringList held{u("476"), u("2190")};
    const QStringList typed{u("476"), u("5")};
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        for (const Group &g : w.postal(window)) {
            for (const Way way : waysOf(w)) {
                SCOPED_TRACE(std::string(w.name) + " " + g.name + " " + nameOf(way));
                show(g, held);
                placeCaret(g.boxes[0], 3);
                bring(way, g.boxes[0], u("5"));
                EXPECT_EQ(textsOf(g), way == Way::Commit ? typed : held);
            }
        }
    }
}

// Boxes holding 098 | 765 | 4321: a number whose three parts are marked fills all three, whichever
// box it is brought to and wherever the caret is (an extension after it left out); anything else goes
// into that box whole or not at all: a number of ten digits fits no box, digits wide or narrow are
// read as digits, letters around them refuse them.
TEST_F(JoinedBoxes, ATelephoneNumberFillsItsThreeBoxesAndAnythingElseChangesNoOtherBox)
{
    const QStringList held{u("098"), u("765"), u("4321")};
    struct Text {
        const char *text;
        QStringList after;  // empty: as held
        const char *alone = nullptr;  // what the box it was brought to holds when it alone changes
    } const texts[] = {
        {"03-1234-5678 内線12", {u("03"), u("1234"), u("5678")}},
        {"03(1234)5678", {u("03"), u("1234"), u("5678")}},
        {"03-3210-0001", {u("03"), u("3210"), u("0001")}},
        {"０３－３２１０－０００１", {u("03"), u("3210"), u("0001")}},
        {"TEL 03-3210-0001", {}},
        {"0312345678", {}},
        {"03-1234", {}},
        {"ab１２３４cd", {}},
        {"１２３４", {}, "1234"},
        {" 56 ", {}, "56"},
        // A number is the text's value only where it ends; one of three groups ends before any letter.
        {"03-1234-5678内線12", {u("03"), u("1234"), u("5678")}},
        {"03-7777-8888 (代)", {u("03"), u("7777"), u("8888")}},
        {"9:00〜17:00", {}},
        {"2024/04/01", {}},
        {"2024年4月1日", {}},
        {"100番地", {}},
        {"3人", {}},
        {"56 番", {}, "56"},
        // A date written year first is no number of three groups, nor its year one of its own.
        {"2024-04-01", {}},
        {"２０２４－４－１ (月)", {}},
        {"2024(令和6)年", {}},
        {"0120-123-456", {u("0120"), u("123"), u("456")}},
        {"090-1234-5678", {u("090"), u("1234"), u("5678")}},
    };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        std::vector<Group> groups = w.phones(window);
        if (groups.empty())
            continue;
        SCOPED_TRACE(w.name);
        for (const Group &g : groups) {
            for (size_t into = 0; into < g.boxes.size(); ++into) {
                for (const std::optional<int> &at : {std::optional<int>(), std::optional<int>(1)}) {
                    for (const Way way : waysOf(w)) {
                        for (const Text &t : texts) {
                            if (t.alone && at)
                                continue;
                            SCOPED_TRACE(std::string(g.name) + " box " + std::to_string(into) + " caret " +
                                         (at ? std::to_string(*at) : std::string("all")) + " " + nameOf(way) + " " +
                                         t.text);
                            show(g, held);
                            placeCaret(g.boxes[into], at);
                            bring(way, g.boxes[into], u(t.text));
                            QStringList expected = t.after.isEmpty() ? held : t.after;
                            if (t.alone)
                                expected[qsizetype(into)] = u(t.alone);
                            EXPECT_EQ(textsOf(g), expected);
                        }
                    }
                }
            }
        }
        for (const Group &g : groups) {
            show(g, held);
            placeCaret(g.boxes.front(), std::nullopt);
            bring(Way::Commit, g.boxes.front(), u("06(6345)6789 代表"));
            EXPECT_EQ(textsOf(g), (QStringList{u("06"), u("6345"), u("6789")}));
        }
        w.store(window);
        for (const Group &g : groups)
            EXPECT_EQ(g.stored(), (QStringList{u("06"), u("6345"), u("6789")})) << g.name;
    }
}

// A postal code or a telephone number spread over the boxes is one step back: Ctrl+Z in the box the
// keyboard is left in, or 元に戻す of its menu, gives every box what it held, never a number of old and
// new parts; a second Ctrl+Z, after that box was typed in, takes back only the typing.
TEST_F(JoinedBoxes, UndoTakesAWholeCodeOrNumberBackFromEveryBox)
{
    const auto undo = [] {
        QWidget *to = QApplication::focusWidget();
        ASSERT_TRUE(to);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        QApplication::sendEvent(to, &release);
    };
    // 元に戻す of the box's menu, opened over it as a right click opens it.
    const auto undoFromMenu = [](QLineEdit *box) {
        const QPoint at(4, box->height() / 2);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Qt names the item in newer versions and shows its key in every one.
        const QString key = u'\t' + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
        QAction *item = nullptr;
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String("edit-undo") || action->text().endsWith(key))
                item = action;
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        menu->close();
    };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        struct Case {
            Group group;
            QStringList held;
            const char *brought;
        };
        std::vector<Case> cases;
        for (const Group &g : w.postal(window))
            cases.push_back({g, {u("476"), u("2190")}, "〒100-0001 東京都千代田区"});
        for (const Group &g : w.phones(window))
            cases.push_back({g, {u("098"), u("765"), u("4321")}, "03-1234-5678 内線12"});
        for (const Case &c : cases) {
            SCOPED_TRACE(c.group.name);
            for (const Way way : waysOf(w)) {
                SCOPED_TRACE(nameOf(way));
                show(c.group, c.held);
                placeCaret(c.group.boxes.front(), std::nullopt);
                bring(way, c.group.boxes.front(), u(c.brought));
                ASSERT_NE(textsOf(c.group), c.held);
                const QStringList spread = textsOf(c.group);
                undo();
                EXPECT_EQ(textsOf(c.group), c.held);

                // The same by the box's own menu.
                show(c.group, c.held);
                placeCaret(c.group.boxes.front(), std::nullopt);
                bring(way, c.group.boxes.front(), u(c.brought));
                undoFromMenu(c.group.boxes.back());
                EXPECT_EQ(textsOf(c.group), c.held);

                // Typing after the spread is taken back first, then the spread.
                show(c.group, c.held);
                placeCaret(c.group.boxes.front(), std::nullopt);
                bring(way, c.group.boxes.front(), u(c.brought));
                QLineEdit *last = c.group.boxes.back();
                ASSERT_EQ(QApplication::focusWidget(), last);
                last->backspace();
                undo();
                EXPECT_EQ(textsOf(c.group), spread);
                undo();
                EXPECT_EQ(textsOf(c.group), c.held);
            }
        }
        w.store(window);
        for (const Case &c : cases)
            EXPECT_EQ(c.group.stored(), c.held) << c.group.name;
    }
}

// A paste after typing in a box of the group is a step of its own: Ctrl+Z takes back the paste alone and
// leaves the typed digit, and redo, by Ctrl+Y and by Ctrl+Shift+Z alike, brings it back.
TEST_F(JoinedBoxes, APasteAfterTypingIsItsOwnStepAndCtrlYRedoesIt)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        std::vector<Group> groups = w.postal(window);
        for (const Group &g : w.phones(window))
            groups.push_back(g);
        for (const Group &g : groups) {
            SCOPED_TRACE(g.name);
            QStringList held;
            for (size_t i = 0; i < g.boxes.size(); ++i)
                held << QString();
            show(g, held);
            QLineEdit *box = g.boxes.back();
            placeCaret(box, 0);
            pressAndRelease(Qt::Key_1, Qt::NoModifier, u("1"));
            ASSERT_EQ(box->text(), u("1"));
            bring(w.ctrlV ? Way::CtrlV : Way::MenuPaste, box, u("2"));
            ASSERT_EQ(box->text(), u("12"));
            for (const QKeySequence &redo : {QKeySequence(Qt::ControlModifier | Qt::Key_Y),
                                            QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z)}) {
                pressAndRelease(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
                EXPECT_EQ(box->text(), u("1"));
                pressAndRelease(redo[0].key(), redo[0].keyboardModifiers());
                EXPECT_EQ(box->text(), u("12"));
            }
        }
    }
}

// In the windows' own boxes (会社名 with its reading, 事務所名) a paste after typing is a step of its
// own too: Ctrl+Z leaves what was typed, and Ctrl+Y, as Ctrl+Shift+Z, brings the paste back.
TEST_F(JoinedBoxes, APasteAfterTypingInAWindowsBoxIsItsOwnStep)
{
    struct Box {
        const char *name;
        std::function<QLineEdit *()> open;
    };
    const Box boxes[] = {
        {"会社名", [this]() -> QLineEdit * { return static_cast<frmKihon *>(dialog<frmKihon>())->txtCorpName; }},
        {"事務所名", [this]() -> QLineEdit * { return static_cast<frmDocuMaker *>(dialog<frmDocuMaker>())->txtDocu[3]; }},
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.name);
        QLineEdit *box = b.open();
        ASSERT_TRUE(box);
        box->setText(QString());
        box->setFocus(Qt::OtherFocusReason);
        for (const char *c : {"a", "b", "c"})
            pressAndRelease(Qt::Key_A + (c[0] - 'a'), Qt::NoModifier, u(c));
        ASSERT_EQ(box->text(), u("abc"));
        QGuiApplication::clipboard()->setText(u("def"));
        pressAndRelease(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        ASSERT_EQ(box->text(), u("abcdef"));
        pressAndRelease(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        EXPECT_EQ(box->text(), u("abc"));
        pressAndRelease(Qt::Key_Y, Qt::ControlModifier, QString(QChar(0x19)));
        EXPECT_EQ(box->text(), u("abcdef"));
        pressAndRelease(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        pressAndRelease(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(0x1a)));
        EXPECT_EQ(box->text(), u("abcdef"));
    }
}

// The company's telephone number pasted with its extension into the first box of 会社情報 is the
// whole number there, in 様式１, which takes it from the company profile, and on what 様式１ prints.
TEST_F(JoinedBoxes, ATelephoneNumberPastedInTheCompanyProfileIsPrintedWhole)
{
    const TelNo fax = gKihonData.Fax;
    auto *kihon = static_cast<frmKihon *>(dialog<frmKihon>());
    placeCaret(kihon->txtKihon[16], std::nullopt);
    bring(Way::CtrlV, kihon->txtKihon[16], u("03-1234-5678 内線12"));
    placeCaret(kihon->txtKihon[19], std::nullopt);
    bring(Way::Commit, kihon->txtKihon[19], u("ＦＡＸ 03-1234-5679"));
    kihon->cmdOK->click();
    EXPECT_EQ(partsOf(gKihonData.Tel), (QStringList{u("03"), u("1234"), u("5678")}));
    basKihonReferring::ReferKihonToSinsei(true);
    const PrintDataContext context = currentPrintDataContext();
    EXPECT_EQ(mdlGetData::GetSinseiData(context, 37, 1, false), u("03-1234-5678"));
    // A fax number after other text is no number: the boxes keep what they held.
    EXPECT_EQ(partsOf(gKihonData.Fax), partsOf(fax));
}

// A whole code or number fills its boxes as one step of their undo: undo in the box the caret went on
// to, or in any other of them, by key or by the box's menu, gives every box back what it held, and
// redo the whole value again; an edit in a box after the fill is what that box's undo takes back first.
TEST_F(JoinedBoxes, AWholeValueFilledIntoItsBoxesIsUndoneInAllOfThem)
{
    // By its key, or by the item of the box's own menu.
    bool byMenu = false;
    const auto command = [&byMenu](QKeySequence::StandardKey k, QLineEdit *box) { undoOrRedo(k, box, byMenu); };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        const std::vector<std::pair<Group, bool>> groups = groupsOf(w, window);
        for (const auto &[g, postal] : groups) {
            const QStringList held = postal ? QStringList{u("476"), u("2190")} : QStringList{u("098"), u("765"), u("4321")};
            const QString whole = postal ? u("〒100-0001 東京都") : u("03-1234-5678 内線12");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("03"), u("1234"), u("5678")};
            for (size_t into = 0; into < g.boxes.size(); ++into) {
                for (const Way way : waysOf(w)) {
                    for (size_t undoIn = 0; undoIn < g.boxes.size(); ++undoIn) {
                        byMenu = (into + undoIn) % 2 == 1;
                        SCOPED_TRACE(std::string(g.name) + " into box " + std::to_string(into) + " " + nameOf(way) +
                                     ", undone in box " + std::to_string(undoIn) + (byMenu ? " by its menu" : " by key"));
                        show(g, held);
                        placeCaret(g.boxes[into], std::nullopt);
                        bring(way, g.boxes[into], whole);
                        ASSERT_EQ(textsOf(g), filled);
                        command(QKeySequence::Undo, g.boxes[undoIn]);
                        EXPECT_EQ(textsOf(g), held);
                        command(QKeySequence::Redo, g.boxes[undoIn]);
                        EXPECT_EQ(textsOf(g), filled);
                    }
                }
            }
            // A digit deleted in the last box after the fill is what its undo takes back first.
            SCOPED_TRACE(std::string(g.name) + " edited after the fill");
            byMenu = false;
            show(g, held);
            placeCaret(g.boxes.front(), std::nullopt);
            bring(Way::MenuPaste, g.boxes.front(), whole);
            QLineEdit *last = g.boxes.back();
            placeCaret(last, int(last->text().size()));
            entrytest::key(Qt::Key_Backspace);
            command(QKeySequence::Undo, last);
            EXPECT_EQ(textsOf(g), filled);
            command(QKeySequence::Undo, last);
            EXPECT_EQ(textsOf(g), held);
        }
    }
}

// Text the program sets into the boxes (another record shown) starts their undo afresh, the same
// text as they show included: undo in any box, by key or by its menu, then takes back nothing of what
// came before it.
TEST_F(JoinedBoxes, TextTheProgramSetsStartsTheirUndoAfreshTheSameTextIncluded)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        for (const auto &[g, postal] : groupsOf(w, window)) {
            const QStringList held = postal ? QStringList{u("200"), u("0002")} : QStringList{u("098"), u("765"), u("4321")};
            const QString whole = postal ? u("100-0001") : u("03-1234-5678");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("03"), u("1234"), u("5678")};
            const QStringList other = postal ? QStringList{u("530"), u("0002")} : QStringList{u("06"), u("9876"), u("5432")};
            for (const QStringList &shown : {filled, other}) {
                for (size_t undoIn = 0; undoIn < g.boxes.size(); ++undoIn) {
                    for (const bool byMenu : {false, true}) {
                        SCOPED_TRACE(std::string(g.name) + " showing " + shown.join(u'|').toStdString() +
                                     ", undone in box " + std::to_string(undoIn) + (byMenu ? " by its menu" : " by key"));
                        show(g, held);
                        placeCaret(g.boxes.front(), std::nullopt);
                        bring(Way::MenuPaste, g.boxes.front(), whole);
                        ASSERT_EQ(textsOf(g), filled);
                        show(g, shown);
                        undoOrRedo(QKeySequence::Undo, g.boxes[undoIn], byMenu);
                        EXPECT_EQ(textsOf(g), shown);
                        undoOrRedo(QKeySequence::Redo, g.boxes[undoIn], byMenu);
                        EXPECT_EQ(textsOf(g), shown);
                    }
                }
            }
        }
    }
}

// Two whole values brought one after the other are two steps back, each in every box, and two steps
// forward again; an edit of the user's own after an undo is a new edit, after which redo brings no
// fill back, even where the edit left the boxes as the undo did.
TEST_F(JoinedBoxes, FillsOneAfterAnotherAreUndoneOneByOneAndANewEditEndsTheirRedo)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        const std::vector<std::pair<Group, bool>> groups = groupsOf(w, window);
        for (const auto &[g, postal] : groups) {
            const QStringList held = postal ? QStringList{u("476"), u("2190")} : QStringList{u("098"), u("765"), u("4321")};
            const QString first = postal ? u("〒100-0001 東京都") : u("03-1234-5678");
            const QString second = postal ? u("530-0002") : u("06-9876-5432");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("03"), u("1234"), u("5678")};
            const QStringList refilled = postal ? QStringList{u("530"), u("0002")} : QStringList{u("06"), u("9876"), u("5432")};
            QLineEdit *last = g.boxes.back();
            for (const bool byMenu : {false, true}) {
                SCOPED_TRACE(std::string(g.name) + (byMenu ? " by menu" : " by key"));
                show(g, held);
                placeCaret(g.boxes.front(), std::nullopt);
                bring(Way::MenuPaste, g.boxes.front(), first);
                placeCaret(g.boxes.front(), std::nullopt);
                bring(Way::Commit, g.boxes.front(), second);
                ASSERT_EQ(textsOf(g), refilled);
                undoOrRedo(QKeySequence::Undo, last, byMenu);
                EXPECT_EQ(textsOf(g), filled);
                undoOrRedo(QKeySequence::Undo, last, byMenu);
                EXPECT_EQ(textsOf(g), held);
                undoOrRedo(QKeySequence::Redo, last, byMenu);
                EXPECT_EQ(textsOf(g), filled);
                undoOrRedo(QKeySequence::Redo, last, byMenu);
                EXPECT_EQ(textsOf(g), refilled);

                // Undone, then the last digit deleted and typed again.
                undoOrRedo(QKeySequence::Undo, last, byMenu);
                undoOrRedo(QKeySequence::Undo, last, byMenu);
                ASSERT_EQ(textsOf(g), held);
                placeCaret(last, int(last->text().size()));
                const QChar digit = last->text().back();
                entrytest::key(Qt::Key_Backspace);
                entrytest::key(Qt::Key_0 + (digit.unicode() - u'0'), QString(digit));
                ASSERT_EQ(textsOf(g), held);
                undoOrRedo(QKeySequence::Redo, last, false);
                EXPECT_EQ(textsOf(g), held);
            }
        }
    }
}

// Edits of the user's own after a fill that end where the fill left the boxes are taken back first,
// by the box's own undo, before the fill is taken back from every box.
TEST_F(JoinedBoxes, EditsEndingWhereAFillLeftTheBoxesAreUndoneBeforeIt)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        for (const auto &[g, postal] : groupsOf(w, window)) {
            SCOPED_TRACE(g.name);
            const QStringList held = postal ? QStringList{u("476"), u("2190")} : QStringList{u("098"), u("765"), u("4321")};
            const QString whole = postal ? u("100-0001") : u("03-1234-5678");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("03"), u("1234"), u("5678")};
            QLineEdit *edited = g.boxes[1];
            show(g, held);
            placeCaret(g.boxes.front(), std::nullopt);
            bring(Way::MenuPaste, g.boxes.front(), whole);
            ASSERT_EQ(textsOf(g), filled);
            placeCaret(edited, std::nullopt);
            entrytest::key(Qt::Key_7, u("7"));
            placeCaret(edited, std::nullopt);
            bring(Way::MenuPaste, edited, filled.at(1));
            ASSERT_EQ(textsOf(g), filled);
            undoOrRedo(QKeySequence::Undo, edited, false);
            EXPECT_EQ(edited->text(), u("7"));
            for (int i = 0; i < 4 && textsOf(g) != held; ++i)
                undoOrRedo(QKeySequence::Undo, edited, false);
            EXPECT_EQ(textsOf(g), held);
        }
    }
}

// One undo for the group, as for one value: boxes holding text of the user's own (typed into the first
// box), then a fill, then an edit in one box (a digit typed at the end of a telephone part, a digit
// deleted from a full part). Undo in any box, by key or by its menu, takes back the edit first, then
// the fill from every box, then the typing; redo puts each back in turn. Never a number of parts from
// different steps (03 | 6123 | 45679).
TEST_F(JoinedBoxes, UndoInAnyBoxTakesBackTheGroupsLatestChangeWhereverItWasMade)
{
    const auto typeIn = [](QLineEdit *box, const QString &text) {
        placeCaret(box, std::nullopt);
        for (const QChar c : text)
            entrytest::key(entrytest::keyOf(c), QString(c));
    };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        for (const auto &[g, postal] : groupsOf(w, window)) {
            const QStringList held = postal ? QStringList{u("476"), u("2190")} : QStringList{u("098"), u("765"), u("4321")};
            const QString typed = postal ? u("47") : u("03");
            const QString whole = postal ? u("100-0001") : u("06-6123-4567");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("06"), u("6123"), u("4567")};
            QStringList own = held;
            own[0] = typed;
            for (size_t edited = 0; edited < g.boxes.size(); ++edited) {
                for (size_t undoIn = 0; undoIn < g.boxes.size(); ++undoIn) {
                    for (const bool byMenu : {false, true}) {
                        SCOPED_TRACE(std::string(g.name) + ", edited in box " + std::to_string(edited) +
                                     ", undone in box " + std::to_string(undoIn) + (byMenu ? " by its menu" : " by key"));
                        show(g, held);
                        typeIn(g.boxes.front(), typed);
                        ASSERT_EQ(textsOf(g), own);
                        placeCaret(g.boxes.back(), std::nullopt);
                        bring(Way::MenuPaste, g.boxes.back(), whole);
                        ASSERT_EQ(textsOf(g), filled);
                        // A 9 typed at the end of the part, or where the part is full its last digit deleted.
                        QLineEdit *box = g.boxes[edited];
                        placeCaret(box, int(box->text().size()));
                        QStringList after = filled;
                        after[qsizetype(edited)] += u'9';
                        if (!postal)
                            entrytest::key(Qt::Key_9, u("9"));
                        if (textsOf(g) != after) {
                            after[qsizetype(edited)].chop(2);
                            entrytest::key(Qt::Key_Backspace);
                        }
                        ASSERT_EQ(textsOf(g), after);
                        const QList<QStringList> steps{after, filled, own, held};
                        for (qsizetype i = 1; i < steps.size(); ++i) {
                            undoOrRedo(QKeySequence::Undo, g.boxes[undoIn], byMenu);
                            EXPECT_EQ(textsOf(g), steps[i]) << "undo " << i;
                        }
                        for (qsizetype i = steps.size() - 2; i >= 0; --i) {
                            undoOrRedo(QKeySequence::Redo, g.boxes[undoIn], byMenu);
                            EXPECT_EQ(textsOf(g), steps[i]) << "redo to step " << i;
                        }
                    }
                }
            }
        }
        // What the boxes show after the last redo is stored.
        std::vector<std::pair<Group, QStringList>> shown;
        for (const auto &[g, postal] : groupsOf(w, window))
            shown.push_back({g, textsOf(g)});
        w.store(window);
        for (const auto &[g, texts] : shown)
            EXPECT_EQ(g.stored(), texts) << g.name;
    }
}

// A box whose part the fill left as it was (the area code the number already had) has no undo of its
// own for the fill, yet 元に戻す of its menu takes the fill back from every box, as its key does, and
// やり直し puts it back.
TEST_F(JoinedBoxes, TheMenuOfABoxTheFillLeftAsItWasUndoesAndRedoesIt)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        const std::vector<std::pair<Group, bool>> groups = groupsOf(w, window);
        for (const auto &[g, postal] : groups) {
            SCOPED_TRACE(g.name);
            const QStringList held = postal ? QStringList{u("100"), u("2190")} : QStringList{u("03"), u("765"), u("4321")};
            const QString whole = postal ? u("100-0001") : u("03-1234-5678");
            const QStringList filled = postal ? QStringList{u("100"), u("0001")} : QStringList{u("03"), u("1234"), u("5678")};
            show(g, held);
            placeCaret(g.boxes.back(), std::nullopt);
            bring(Way::MenuPaste, g.boxes.back(), whole);
            ASSERT_EQ(textsOf(g), filled);
            undoOrRedo(QKeySequence::Undo, g.boxes.front(), true);
            EXPECT_EQ(textsOf(g), held);
            undoOrRedo(QKeySequence::Redo, g.boxes.front(), true);
            EXPECT_EQ(textsOf(g), filled);
        }
    }
}

// An input method that converts again what was typed before the caret replaces that range: the
// range gives way to a whole code in both boxes, and to anything else in its own box by that box's
// rules; a digit that replaces the last of three digits does not go on into the second box.
TEST_F(JoinedBoxes, APostalCodeConvertedAgainReplacesItsRange)
{
    struct Case {
        int box;
        int caret;
        const char *commit;
        int start, length;
        QStringList after;
    } const cases[] = {
        {0, 3, "100-0001", -3, 3, {u("100"), u("0001")}},
        {0, 2, "ー", -2, 2, {u("476"), u("2190")}},
        {0, 3, "5", -1, 1, {u("475"), u("2190")}},
        {0, 3, "１２３", -3, 3, {u("123"), u("2190")}},
        {0, 1, "ー", -1, 1, {u("476"), u("2190")}},
        {1, 4, "0001", -4, 4, {u("476"), u("0001")}},
        {1, 4, "〒530-0002 大阪市", -4, 4, {u("530"), u("0002")}},
        {1, 2, "８", -1, 1, {u("476"), u("2890")}},
    };
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        for (const Group &g : w.postal(window)) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(w.name) + " " + g.name + " " + c.commit);
                show(g, {u("476"), u("2190")});
                placeCaret(g.boxes[size_t(c.box)], c.caret);
                QInputMethodEvent commit;
                commit.setCommitString(u(c.commit), c.start, c.length);
                QApplication::sendEvent(g.boxes[size_t(c.box)], &commit);
                EXPECT_EQ(textsOf(g), c.after);
            }
        }
    }
}

// Typed key by key over the first box, a code goes on into the second box after three digits: a
// fourth digit starts it (where the window's key rule drops a typed hyphen, the digit after it does),
// and the second box holds what is typed there, four digits at most.
TEST_F(JoinedBoxes, APostalCodeTypedGoesOnIntoTheSecondBox)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        for (const Group &g : w.postal(window)) {
            for (const char *typed : {"1000001", "100-0001", "１００－０００１", "10000012"}) {
                SCOPED_TRACE(std::string(w.name) + " " + g.name + " " + typed);
                show(g, {u("476"), u("2190")});
                placeCaret(g.boxes[0], std::nullopt);
                for (const QChar c : u(typed)) {
                    QWidget *to = QApplication::focusWidget();
                    ASSERT_TRUE(to);
                    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus;
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(to, &press);
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(QApplication::focusWidget(), &release);
                }
                EXPECT_EQ(textsOf(g), (QStringList{u("100"), u("0001")}));
                EXPECT_EQ(QApplication::focusWidget(), g.boxes[1]);
            }
        }
    }
}

// Digits typed one by one into a joined box (the telephone number's first box: 03-1234-5678 typed
// there) fill it to its length; each one past it beeps, as a character the box does not take does,
// and changes no box. A postal code's first box, which goes on into the second, is left out.
TEST_F(JoinedBoxes, ADigitTypedPastABoxsLengthBeepsAndChangesNoBox)
{
    const QString typed = u("031234567890123");
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        for (const auto &[g, postal] : groupsOf(w, window)) {
            for (size_t i = postal ? 1 : 0; i < g.boxes.size(); ++i) {
                SCOPED_TRACE(std::string(w.name) + " " + g.name + " box " + std::to_string(i + 1));
                show(g, QStringList(qsizetype(g.boxes.size()), QString()));
                placeCaret(g.boxes[i], 0);
                const quint64 beeps = platform::beepsSounded();
                for (const QChar c : typed) {
                    QWidget *to = QApplication::focusWidget();
                    ASSERT_EQ(to, g.boxes[i]);
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
                    QApplication::sendEvent(to, &press);
                    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
                    QApplication::sendEvent(to, &release);
                }
                const QString kept = g.boxes[i]->text();
                ASSERT_FALSE(kept.isEmpty());
                ASSERT_LT(kept.size(), typed.size());
                EXPECT_EQ(kept, typed.left(kept.size()));
                EXPECT_EQ(platform::beepsSounded() - beeps, quint64(typed.size() - kept.size()));
                QStringList others(qsizetype(g.boxes.size()), QString());
                others[qsizetype(i)] = kept;
                EXPECT_EQ(textsOf(g), others);
            }
        }
    }
}

// Every hostile text, at every place of the caret in every joined box, pasted or committed: the boxes
// hold what they held, or the box it was brought to holds a value the text brings in place of its
// selection, or every box holds its part of the postal code or the telephone number the text starts
// with. Nothing else, and what the boxes show is what the window stores.
TEST_F(JoinedBoxes, AHostileTextBringsOneValueOrChangesNothingWhereverTheCaretIs)
{
    std::vector<pasteinvariant::Hostile> texts = pasteinvariant::battery();
    texts.push_back({"a number one digit too long for a box of four", u("12345")});
    texts.push_back({"a block of two rows of two cells", pasteinvariant::blockText()});
    texts.push_back({"a whole postal code", u("100-0001")});
    texts.push_back({"a whole telephone number", u("03(1234)5678")});
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        const std::vector<std::pair<Group, bool>> groups = groupsOf(w, window);
        for (const auto &[g, postal] : groups) {
            const QStringList held = postal ? QStringList{u("476"), u("2190")} : QStringList{u("098"), u("765"), u("4321")};
            for (size_t into = 0; into < g.boxes.size(); ++into) {
                for (const std::optional<int> &at : caretsIn(held.at(qsizetype(into)))) {
                    for (const Way way : waysOf(w)) {
                        for (const pasteinvariant::Hostile &t : texts) {
                            SCOPED_TRACE(std::string(g.name) + " box " + std::to_string(into) + " caret " +
                                         (at ? std::to_string(*at) : std::string("all")) + " " + nameOf(way) + " " +
                                         t.what);
                            show(g, held);
                            placeCaret(g.boxes[into], at);
                            bring(way, g.boxes[into], t.text);
                            const QStringList now = textsOf(g);
                            if (now == held)
                                continue;
                            // Every box its part of the whole code or number.
                            QStringList whole;
                            if (postal) {
                                if (const auto parts = pasteinvariant::postalParts(t.text))
                                    whole = {parts->first, parts->second};
                            } else if (const auto parts = pasteinvariant::phoneParts(t.text)) {
                                whole = *parts;
                            }
                            if (now == whole)
                                continue;
                            // Else the one box it was brought to changed: its selection gave way to a value.
                            QStringList others = now;
                            others[qsizetype(into)] = held[qsizetype(into)];
                            EXPECT_EQ(others, held) << "another box changed: " << now.join(u'|').toStdString();
                            const QString was = held[qsizetype(into)];
                            const QString box = now[qsizetype(into)];
                            const qsizetype start = at ? *at : 0;
                            const qsizetype end = at ? *at : was.size();
                            const QString left = was.left(start), right = was.mid(end);
                            const bool fits = box.startsWith(left) && box.endsWith(right) && box.size() > left.size() + right.size();
                            const QString inserted = fits ? box.mid(left.size(), box.size() - left.size() - right.size()) : box;
                            EXPECT_TRUE(fits && pasteinvariant::judge(t.text, QString(), inserted, false, true).isEmpty())
                                << "the box holds " << box.toStdString() << " (held " << was.toStdString() << ")";
                        }
                    }
                }
            }
        }
        // What the boxes show is stored, whatever was brought last.
        for (const auto &[g, postal] : groups) {
            placeCaret(g.boxes.front(), std::nullopt);
            bring(Way::Commit, g.boxes.front(), u("１２"));
        }
        std::vector<QStringList> shown;
        for (const auto &[g, postal] : groups)
            shown.push_back(textsOf(g));
        w.store(window);
        for (size_t gi = 0; gi < groups.size(); ++gi)
            EXPECT_EQ(groups[gi].first.stored(), shown[gi]) << groups[gi].first.name;
    }
}

// An input method's commit into a joined box that names a start from the caret and no length goes in
// where it was checked, as the same commit does with the caret where the start (held to the box's
// text) puts it; no box is padded with blanks to reach a start past its end.
TEST_F(JoinedBoxes, ACommitWithAStartGoesWhereItWasChecked)
{
    for (const Window &w : windows()) {
        QWidget *window = w.open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(w.name);
        for (const auto &[g, postal] : groupsOf(w, window)) {
            const QStringList held = postal ? QStringList{u("47"), u("219")} : QStringList{u("09"), u("765"), u("432")};
            for (size_t into = 0; into < g.boxes.size(); ++into) {
                const int size = int(held.at(qsizetype(into)).size());
                for (int caret = 0; caret <= size; ++caret) {
                    for (const QString &text : {u("5"), u("56"), u("5a")}) {
                        for (const int start : {-caret - 2, -1, 1, size - caret, size - caret + 3}) {
                            SCOPED_TRACE(std::string(g.name) + " box " + std::to_string(into) + " caret " +
                                         std::to_string(caret) + " start " + std::to_string(start) + " " +
                                         text.toStdString());
                            const auto commitAt = [&](int at, int from) {
                                show(g, held);
                                placeCaret(g.boxes[into], at);
                                QInputMethodEvent commit;
                                commit.setCommitString(text, from, 0);
                                QApplication::sendEvent(g.boxes[into], &commit);
                                return textsOf(g);
                            };
                            const QStringList expected = commitAt(std::clamp(caret + start, 0, size), 0);
                            const QStringList now = commitAt(caret, start);
                            EXPECT_EQ(now, expected);
                            EXPECT_FALSE(now.join(QString()).contains(u' ')) << now.join(u'|').toStdString();
                        }
                    }
                }
            }
        }
    }
}
