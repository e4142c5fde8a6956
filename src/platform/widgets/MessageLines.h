#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The lines a message box shows. Qt breaks Japanese text between any two characters once a line is
// too wide, so a question could end 「…変更されていま」 / 「す。」; the box lays its text out itself.
namespace platform::messageLines {

// The width of a piece of text in the box's font.
using Measure = std::function<int(QStringView)>;
Measure measureIn(const QFontMetrics &metrics);

// The text's lines, none wider than limit where it can be helped. Each line of the text (ended by
// CR LF, CR or LF) stays whole when it fits. A longer one breaks where Japanese text may break:
// never before 「。」「、」, a closing bracket or a small kana, never after an opening bracket, never
// inside a run of Latin letters and digits; by preference after punctuation or a space, or where
// hiragana end a phrase. A file path breaks only when it alone is wider than the limit (then after
// a folder separator), as does a bracket of Latin text such as 「(*.wmf, *.emf)」 (then at a space);
// a run with no break at all is cut where it must be.
QStringList layOut(const QString &text, const Measure &width, int limit);

// The width of the widest stretch of the text that the rules above keep on one line when they can:
// how narrow the text can be laid out without cutting a word or a file name.
int widestUnit(const QString &text, const Measure &width);

// The same with two widths: lines are kept within comfortable, except a line of the text that holds
// a path or word wider than that, which may take up to widest (and stays whole when it fits there).
QStringList layOut(const QString &text, const Measure &width, int comfortable, int widest);

}  // namespace platform::messageLines
