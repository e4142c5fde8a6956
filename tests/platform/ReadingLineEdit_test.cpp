#include "platform/widgets/ReadingLineEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace {

void preedit(QWidget *edit, const QString &text)
{
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(edit, &event);
}

void commit(QWidget *edit, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// Typing a word through the input method: romaji turning into kana, the conversion shown in kanji,
// then committed.
void convert(QWidget *edit, const QStringList &preedits, const QString &committed)
{
    for (const QString &p : preedits)
        preedit(edit, p);
    commit(edit, committed);
}

}  // namespace

TEST(ReadingLineEdit, CommittedConversionsAppendTheirReadings)
{
    ReadingLineEdit name;
    QLineEdit reading;
    reading.setText(QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ"));
    name.appendReadingsTo(&reading);

    convert(&name, {QStringLiteral("y"), QStringLiteral("や"), QStringLiteral("やm"), QStringLiteral("やま"),
                    QStringLiteral("やまd"), QStringLiteral("やまだ"), QStringLiteral("山田")},
            QStringLiteral("山田"));
    EXPECT_EQ(name.text(), QStringLiteral("山田"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬヤマダ"));

    convert(&name, {QStringLiteral("けんせつ")}, QStringLiteral("建設"));
    EXPECT_EQ(name.text(), QStringLiteral("山田建設"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬヤマダケンセツ"));

    // Emptying the name leaves the reading box alone.
    name.clear();
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬヤマダケンセツ"));
}

TEST(ReadingLineEdit, NoReadingWithoutAKanaPreedit)
{
    ReadingLineEdit name;
    QStringList readings;
    QObject::connect(&name, &ReadingLineEdit::readingCommitted, [&](const QString &r) { readings << r; });

    convert(&name, {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}, QStringLiteral("abc"));
    commit(&name, QStringLiteral("貼付"));  // committed without a preedit
    // A kana preedit abandoned and replaced by romaji gives no stale reading.
    convert(&name, {QStringLiteral("や"), QString(), QStringLiteral("x")}, QStringLiteral("x"));
    EXPECT_EQ(readings, QStringList());

    convert(&name, {QStringLiteral("ﾔﾏﾀﾞ")}, QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(readings, QStringList{QStringLiteral("ﾔﾏﾀﾞ")});
}
