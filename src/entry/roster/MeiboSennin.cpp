#include "entry/roster/MeiboSennin.h"

#include "designer/DesignValues.h"
#include "entry/roster/SikakuCodeTable.h"

namespace MeiboSennin {

Classes ClassTexts(const MeiboRecord &record)
{
    Classes cells;
    for (int i = 0; i < WorkTypes; ++i) {
        const quint8 digit = record.SenninClass2[size_t(i)];
        cells[size_t(i)] = digit == 0 ? QString() : QString::number(digit);
    }
    return cells;
}

Boxes BoxTexts(const MeiboRecord &record)
{
    Boxes boxes;
    for (int i = 0; i < CodeBoxes; ++i) {
        const qint16 code = record.SenninCode[size_t(i)];
        boxes[size_t(i)] = code <= 0 ? QString() : QString::number(code).rightJustified(2, u'0');
    }
    return boxes;
}

bool ClassKey(QChar c) { return c >= u'1' && c <= u'9'; }

QStringList CodeItems(const std::array<qint32, 10> &codes)
{
    QStringList items;
    for (const qint32 code : codes) {
        if (code < 1)
            continue;
        const QString text = SikakuCodeTable::FormatCode(code);
        items << QStringLiteral(" ") + text.right(2) + QStringLiteral(" : ") + ListName(text);
    }
    return items;
}

QString ItemCode(const QString &item) { return item.mid(1, 2); }

bool BoxCharacter(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool BoxAcceptsKey(const QString &text, const QString &selected, QChar c)
{
    return BoxCharacter(c) && text.size() - selected.size() + 1 <= BoxLength;
}

QString LeftBox(const QString &text)
{
    if (text.size() >= 3)
        return text.mid(1, 2);
    if (text.size() == 1)
        return QStringLiteral("0") + text;
    return text;
}

QString ListCode(qint32 code) { return code < 1 ? QString() : SikakuCodeTable::FormatCode(code); }

QString ListName(const QString &codeCell)
{
    if (codeCell.size() != 3)
        return QString();
    for (int k = 0; k < SikakuCodeTable::Count; ++k)
        if (SikakuCodeTable::FormatCode(SikakuCodeTable::CodeValue(k)) == codeCell)
            return SikakuCodeTable::Name(k);
    return QString();
}

int FillTarget(const Boxes &boxes, const QString &codeCell)
{
    const QString code = codeCell.right(2);
    if (code.isEmpty())
        return -1;
    int empty = -1;
    for (int i = 0; i < CodeBoxes; ++i) {
        const QString &box = boxes[size_t(i)];
        if (box.isEmpty()) {
            if (empty < 0)
                empty = i;
        } else if (box == code) {
            return -1;
        }
    }
    return empty;
}

void Store(MeiboRecord &record, const Classes &classes, const Boxes &boxes)
{
    for (int i = 0; i < WorkTypes; ++i)
        record.SenninClass2[size_t(i)] = designValues::CByte(designValues::Val(classes[size_t(i)])).value_or(0);
    for (int i = 0; i < CodeBoxes; ++i) {
        const std::optional<qint32> code = designValues::CRound(designValues::Val(boxes[size_t(i)]));
        record.SenninCode[size_t(i)] = qint16(code && *code >= -32768 && *code <= 32767 ? *code : 0);
    }
}

}  // namespace MeiboSennin
