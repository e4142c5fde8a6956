#include "entry/roster/MeiboSinglePage.h"

#include "designer/DesignValues.h"
#include "entry/roster/SikakuCodeTable.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "shell/basInputDate.h"

#include <QStringList>
#include <cmath>

namespace MeiboSinglePage {

namespace {

const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");
const QString Mark = QStringLiteral("○");

// A stored date: the short form of a text that reads as a date, any other text unchanged.
QString storedDate(const QString &text)
{
    const std::optional<QDate> date = basInputDate::ParseDate(text);
    return date ? basInputDate::FormatShortEraDate(*date) : text;
}

}  // namespace

QString ShowDate(const QString &stored) { return storedDate(stored); }

QString LeaveDate(const QString &text, bool birthDate)
{
    return mdlMeiboGrid::ShortEraDate(text, birthDate);
}

qint32 CellCode(const QString &cell)
{
    return designValues::CRound(designValues::Val(cell)).value_or(0);
}

QString SikakuName(const QString &cell)
{
    if (!mdlMeiboGrid::IsNumeric(cell))
        return QString();
    return SikakuCodeTable::NameOfCode(CellCode(cell));
}

QString GyosyuName(const QString &cell)
{
    if (!mdlMeiboGrid::IsNumeric(cell))
        return QString();
    return GyosyuPicks::NameOfCode(CellCode(cell));
}

QString EditedCode(const QString &text, int digits)
{
    const std::optional<qint32> n = designValues::CRound(designValues::Val(text));
    if (!mdlMeiboGrid::IsNumeric(text) || !n)
        return text;
    return *n == 0 ? QString(digits, u'0') : mdlMeiboGrid::FormatCode(*n, digits);
}

bool DuplicateCell(const QStringList &cells, int row)
{
    if (row < 0 || row >= cells.size() || cells[row].isEmpty())
        return false;
    for (int r = 0; r < cells.size(); ++r)
        if (r != row && cells[r] == cells[row])
            return true;
    return false;
}

Page PageOf(const MeiboRecord &m)
{
    Page p;
    p.SyokuNo = m.SyokuinNo;
    p.Sei = m.Name[0];
    p.Mei = m.Name[1];
    p.SeiKana = m.Name[2];
    p.MeiKana = m.Name[3];
    p.Jusyo = m.Address;
    p.BirthDate = ShowDate(m.BirthDate);
    p.HireDate = ShowDate(m.SaiyoDate);
    p.Gakkou = m.School;
    p.Gakka = m.Gakka;
    p.Yakusyoku = m.Title;
    p.Syokusyu = m.Syokusyu;
    p.Eigyousyo = m.Eigyosyo;
    p.Keiken = m.Keiken;
    p.Keireki = m.Keireki;
    p.SikakusyaNo = m.SikakuNo;
    p.Bikou = m.Biko;
    p.Other = m.Other;
    p.Sex = m.Sex == Male ? 1 : (m.Sex == Female ? 2 : 0);
    p.Jokin = m.Jokin == 1 || m.Jokin == 2 ? m.Jokin : 0;
    for (int j = 0; j < BunruiBoxes; ++j)
        p.Bunrui[size_t(j)] = !m.Bunrui[size_t(j)].isEmpty();
    for (int r = 0; r < SikakuRows; ++r)
        p.SikakuCells[size_t(r)] = SikakuCodeTable::FormatCode(m.SikakuCode[size_t(r)]);
    for (int r = 0; r < GyosyuRows; ++r)
        p.GyosyuCells[size_t(r)] = GyosyuPicks::FormatCode(m.GyosyuCode[size_t(r)]);
    p.MenkyoName = m.MenkyoName;
    p.MenkyoDate = m.MenkyoDate;
    return p;
}

void StorePage(MeiboRecord &m, const Page &p)
{
    m.SyokuinNo = p.SyokuNo;
    m.Name = {p.Sei, p.Mei, p.SeiKana, p.MeiKana};
    m.Address = p.Jusyo;
    m.BirthDate = storedDate(p.BirthDate);
    m.SaiyoDate = storedDate(p.HireDate);
    m.School = p.Gakkou;
    m.Gakka = p.Gakka;
    m.Title = p.Yakusyoku;
    m.Syokusyu = p.Syokusyu;
    m.Eigyosyo = p.Eigyousyo;
    m.Keiken = p.Keiken;
    m.Keireki = p.Keireki;
    m.SikakuNo = p.SikakusyaNo;
    m.Biko = p.Bikou;
    m.Other = p.Other;
    m.Sex = p.Sex == 1 ? Male : (p.Sex == 2 ? Female : QString());
    m.Jokin = qint16(p.Jokin == 1 || p.Jokin == 2 ? p.Jokin : 0);
    for (int j = 0; j < BunruiBoxes; ++j)
        m.Bunrui[size_t(j)] = p.Bunrui[size_t(j)] ? Mark : QString();
    for (int r = 0; r < SikakuRows; ++r)
        m.SikakuCode[size_t(r)] = CellCode(p.SikakuCells[size_t(r)]);
    for (int r = 0; r < GyosyuRows; ++r)
        m.GyosyuCode[size_t(r)] = CellCode(p.GyosyuCells[size_t(r)]);
    m.MenkyoName = p.MenkyoName;
    m.MenkyoDate = p.MenkyoDate;
}

Nav Navigate(int button, int position, int maxPositions)
{
    switch (button) {
    case 0: return {NavAction::Show, 1};
    case 1:
        if (position <= 1)
            return {NavAction::Nothing, position};
        return {NavAction::Show, position - 1};
    case 2:
        if (position < maxPositions)
            return {NavAction::Show, position + 1};
        return {NavAction::AskAppend, position};
    case 3: return {NavAction::Show, maxPositions};
    case 4: return {NavAction::Append, maxPositions + 1};
    default: return {NavAction::Nothing, position};
    }
}

std::optional<int> JumpTarget(const QString &text, int current, int maxPositions)
{
    if (!mdlMeiboGrid::IsNumeric(text))
        return std::nullopt;
    const double v = designValues::Val(text);
    if (v != std::floor(v) || v < 1 || v > maxPositions || int(v) == current)
        return std::nullopt;
    return int(v);
}

}  // namespace MeiboSinglePage
