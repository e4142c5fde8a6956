#include "platform/widgets/LineBreakLabel.h"
#include "platform/widgets/MessageLines.h"
#include "platform/widgets/MessageWindow.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// A stand-in for the font: a Latin character is one unit wide, any other two, as in a Japanese font.
int units(QStringView text)
{
    int w = 0;
    for (QChar c : text)
        w += c.unicode() < 0x80 ? 1 : 2;
    return w;
}

QStringList layOut(const char *text, int limit)
{
    return platform::messageLines::layOut(u(text), units, limit);
}

// A line too wide for its limit, and the lines it must break into, none wider than the limit.
struct Case {
    const char *what;
    const char *text;
    int limit;
    QStringList expected;
};

void expectLines(const Case &c)
{
    SCOPED_TRACE(c.what);
    const QStringList lines = layOut(c.text, c.limit);
    EXPECT_EQ(lines, c.expected) << lines.join(u(" | ")).toStdString();
    for (const QString &line : lines)
        EXPECT_LE(units(line), c.limit) << line.toStdString();
}

}  // namespace

TEST(MessageLines, ALineThatFitsStaysWholeAndEachLineOfTheTextIsKept)
{
    EXPECT_EQ(layOut("書類1.qnsは変更されています。\r\n変更を保存しますか？\r\n\r\n保存して閉じる", 40),
              (QStringList{u("書類1.qnsは変更されています。"), u("変更を保存しますか？"), QString(), u("保存して閉じる")}));
    EXPECT_EQ(layOut("一行目\r二行目\n三行目", 10), (QStringList{u("一行目"), u("二行目"), u("三行目")}));
}

TEST(MessageLines, ALongLineBreaksOnlyWhereJapaneseTextMayBreak)
{
    const Case cases[] = {
        {"the save question: after the particle, never before 「す。」", "C:\\Users\\Tanaka\\書類1.qnsは変更されています。", 43,
         {u("C:\\Users\\Tanaka\\書類1.qnsは"), u("変更されています。")}},
        {"never before 「、」 or 「。」: the mark goes with the word before it", "保存しますか、閉じますか。", 14,
         {u("保存しますか、"), u("閉じますか。")}},
        {"never before a small kana or a long-vowel mark", "ファイルがロックされています", 8,
         {u("ファイル"), u("がロック"), u("されてい"), u("ます")}},
        {"never after an opening bracket or before a closing one", "保存先の「書類」を選ぶ", 10,
         {u("保存先の"), u("「書類」"), u("を選ぶ")}},
        {"after a slash between choices", "保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]", 30,
         {u("保存して閉じる[はい]/"), u("保存せずに閉じる[いいえ]/"), u("閉じない[ｷｬﾝｾﾙ]")}},
        {"Latin words break at spaces only", "Ostrel Talvor Velk Corporation", 14,
         {u("Ostrel Talvor"), u("Velk"), u("Corporation")}},
        {"a path stays whole where the words around it can break", "ファイル /home/user/data/書類1.qns が見つかりません。", 30,
         {u("ファイル"), u("/home/user/data/書類1.qns"), u("が見つかりません。")}},
        {"a path wider than the box breaks after a folder separator; a word with okurigana stays whole",
         "/home/user/documents/company/書類1.qnsは読み込めません。", 24,
         {u("/home/user/documents/"), u("company/書類1.qnsは"), u("読み込めません。")}},
        {"an honorific prefix stays with its word", "著作権の侵害となりますのでご注意ください。", 40,
         {u("著作権の侵害となりますので"), u("ご注意ください。")}},
        {"no few characters alone on the last line", "データの保存が完了しましたがご確認ください。", 40,
         {u("データの保存が完了しましたが"), u("ご確認ください。")}},
        {"a run with no break at all is cut where it must be", "abcdefghijklmnopqrstuvwxyz", 10,
         {u("abcdefghij"), u("klmnopqrst"), u("uvwxyz")}},
    };
    for (const Case &c : cases)
        expectLines(c);
}

// A box is kept to a comfortable width; only a line of the text that holds a name or word wider
// than that may take more, up to the widest, and it stays whole when it fits there.
TEST(MessageLines, ALongFileNameWidensItsLineUpToTheWidest)
{
    const QString question = u("C:\\Users\\Tanaka\\書類1.qnsは変更されています。\r\n変更を保存しますか？");
    const auto lines = [&](const QString &text, int comfortable, int widest) {
        return platform::messageLines::layOut(text, units, comfortable, widest);
    };
    EXPECT_EQ(lines(question, 20, 50), (QStringList{u("C:\\Users\\Tanaka\\書類1.qnsは変更されています。"), u("変更を保存しますか？")}));
    EXPECT_EQ(lines(question, 20, 40),
              (QStringList{u("C:\\Users\\Tanaka\\書類1.qnsは"), u("変更されています。"), u("変更を保存しますか？")}));
    // Sentences with no long name keep to the comfortable width, broken after their marks.
    EXPECT_EQ(lines(u("最新のファイルが公開されているか確認しますか？確認には接続が必要です。"), 50, 200),
              (QStringList{u("最新のファイルが公開されているか確認しますか？"), u("確認には接続が必要です。")}));
}

TEST(MessageLines, ACharacterWiderThanTheBoxStillTakesALineOfItsOwn)
{
    EXPECT_EQ(layOut("書類", 1), (QStringList{u("書"), u("類")}));
    // A character outside the basic plane is never split in two.
    const QString wide = QString::fromUcs4(U"𠮷野家");
    EXPECT_EQ(platform::messageLines::layOut(wide, units, 2), (QStringList{QString::fromUcs4(U"𠮷"), u("野"), u("家")}));
}

// A bracket of Latin text, a list of file patterns or a key, reads as one name: it is not broken at
// its spaces while a line can hold it, and the name before it goes with it.
TEST(MessageLines, ABracketOfLatinTextStaysWhole)
{
    const char *pictures = "読み込める図のファイルは、ビットマップ (*.bmp)、アイコン (*.ico)、メタファイル (*.wmf, *.emf)、JPEG (*.jpg) です。";
    const Case cases[] = {
        {"the list of picture files at the box's width", pictures, 90,
         {u("読み込める図のファイルは、ビットマップ (*.bmp)、アイコン (*.ico)、"), u("メタファイル (*.wmf, *.emf)、JPEG (*.jpg) です。")}},
        {"narrower: each name with its pattern, broken after 「、」", pictures, 60,
         {u("読み込める図のファイルは、ビットマップ (*.bmp)、"), u("アイコン (*.ico)、メタファイル (*.wmf, *.emf)、"), u("JPEG (*.jpg) です。")}},
        {"a key in full-width brackets", "保存するには（Ctrl + S）を押してください。", 20,
         {u("保存するには"), u("（Ctrl + S）を"), u("押してください。")}},
        {"square brackets", "範囲は [A1, B2] です。", 12, {u("範囲は"), u("[A1, B2]"), u("です。")}},
        {"a list wider than a line breaks at its spaces only, starting a line of its own",
         "ファイルの種類 (*.bmp, *.ico, *.wmf, *.emf, *.jpg) から選びます。", 24,
         {u("ファイルの種類"), u("(*.bmp, *.ico, *.wmf,"), u("*.emf, *.jpg) から"), u("選びます。")}},
    };
    for (const Case &c : cases)
        expectLines(c);
}

// A long text (every file of a folder that could not be read) costs in proportion to its length,
// counted in the characters measured: four times the text, not much more than four times the work.
TEST(MessageLines, AParagraphCostsInProportionToItsLength)
{
    const auto charactersMeasured = [](int sentences) {
        QString text;
        for (int i = 0; i < sentences; ++i)
            text += u("ファイル /home/user/data/書類%1.qns は読み込めませんでした。").arg(i);
        qint64 characters = 0;
        const platform::messageLines::Measure counting = [&characters](QStringView s) {
            characters += s.size();
            return units(s);
        };
        platform::messageLines::layOut(text, counting, 60);
        return characters;
    };
    const qint64 shorter = charactersMeasured(50);
    const qint64 longer = charactersMeasured(200);
    EXPECT_LT(longer, shorter * 5) << shorter << " characters measured for the shorter text, " << longer
                                   << " for the one four times as long";
}

// The box the program shows: the question's lines as wide as the screen allows, its buttons, and the
// answers of its keys.
TEST(MessageWindow, TheSaveQuestionKeepsItsLinesWholeOnTheScreen)
{
    const QString path = u("/home/tanaka/ドキュメント/令和６年度 入札参加資格/提出用データ/書類1.qns");
    const platform::PromptRequest request{path + u("は変更されています。\r\n変更を保存しますか？\r\n\r\n"
                                                   "保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]"),
                                          platform::vbYesNoCancel + platform::vbExclamation, u("Ostrel")};
    platform::MessageWindow box(request);
    const QStringList lines = box.lblText->text().split(u'\n');
    EXPECT_EQ(lines.join(QString()), QString(request.text).remove(u'\r').remove(u'\n'));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(path); }))
        << "the file name is whole on one line: " << lines.join(u(" | ")).toStdString();
    EXPECT_TRUE(lines.contains(u("保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]")))
        << lines.join(u(" | ")).toStdString();
    box.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::availableArea(box).contains(box.frameGeometry()));
    for (const QString &line : lines)
        EXPECT_GE(box.lblText->width(), box.lblText->fontMetrics().horizontalAdvance(line))
            << "the label shows each line whole: " << line.toStdString();
}

TEST(MessageWindow, KeysAnswerAsTheButtonsSay)
{
    struct Case {
        const char *what;
        int style;
        int key;
        QString text;
        int answer;
    };
    const Case cases[] = {
        {"Return presses the default button", platform::vbYesNoCancel, Qt::Key_Return, u("\r"), platform::vbYes},
        {"Return, second button by default", platform::vbYesNo + platform::vbDefaultButton2, Qt::Key_Return, u("\r"),
         platform::vbNo},
        {"a letter presses the button it underlines", platform::vbYesNoCancel, Qt::Key_N, u("n"), platform::vbNo},
        {"Escape cancels", platform::vbYesNoCancel, Qt::Key_Escape, QString(), platform::vbCancel},
        {"Escape on a box without Cancel answers No", platform::vbYesNo, Qt::Key_Escape, QString(), platform::vbNo},
        {"Escape on a notice answers OK", platform::vbOKOnly, Qt::Key_Escape, QString(), platform::vbOK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::MessageWindow box(platform::PromptRequest{u("保存しますか？"), c.style, u("Ostrel")});
        QTimer::singleShot(0, &box, [&box, &c] {
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
            QApplication::sendEvent(focus, &press);
            QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, c.text);
            QApplication::sendEvent(focus, &release);
            // A key that answers nothing leaves the box to be closed on the next turn of the loop.
            QTimer::singleShot(0, &box, [&box] {
                if (box.isVisible()) {
                    ADD_FAILURE() << "the key left the box open";
                    box.done(QDialog::Rejected);
                }
            });
        });
        box.exec();
        EXPECT_EQ(box.answer(), c.answer);
    }
}

// A label of the program's dialogs wraps its text by the same rules, at whatever width its window
// gives it: the update dialog's question broke 「…確認しますか？」 as 「定」/「期的」.
TEST(LineBreakLabel, WrapsWhereJapaneseTextMayBreakAtItsWidth)
{
    const QString text = u("今後も最新のアップデートファイルが公開されているか定期的に確認しますか？");
    platform::LineBreakLabel label(text);
    const QFontMetrics metrics = label.fontMetrics();
    // Just wide enough for the text up to 「定」: the line ends at a phrase, not inside 「定期的」.
    const int width = metrics.horizontalAdvance(u("今後も最新のアップデートファイルが公開されているか定"));
    const QStringList lines = label.linesAt(width);
    ASSERT_EQ(lines.size(), 2) << lines.join(u(" | ")).toStdString();
    EXPECT_EQ(lines.join(QString()), text);
    EXPECT_FALSE(lines[0].endsWith(u'定')) << lines.join(u(" | ")).toStdString();
    EXPECT_EQ(label.heightForWidth(width + label.contentsMargins().left() + label.contentsMargins().right()),
              2 * metrics.lineSpacing() + label.contentsMargins().top() + label.contentsMargins().bottom());
    EXPECT_EQ(label.text(), text) << "the label keeps its text";
    // Its narrowest is its widest word, and it asks for no more than its preferred width.
    label.setPreferredTextWidth(width / 2);
    EXPECT_LE(label.sizeHint().width(), width / 2 + label.contentsMargins().left() + label.contentsMargins().right());
    EXPECT_EQ(label.linesAt(label.sizeHint().width()).join(QString()), text);
}
