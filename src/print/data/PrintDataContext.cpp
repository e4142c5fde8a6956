#include "print/data/PrintDataContext.h"

#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"
#include "print/data/SpreadCellTable.h"
#include "shell/MdlRegistory.h"
#include "shell/basInputDate.h"

DocuMakerData gDocuMakerData;
PrintDataSettings gPrintDataSettings;

int bunruiOfList(int list)
{
    static const int flags[9] = {-1, 0, 1, 2, 3, 7, 4, 5, 6};
    return list >= 1 && list <= 8 ? flags[list] : -1;
}

const std::vector<int> &PrintDataContext::listMembers(int list) const
{
    static const std::vector<int> none;
    const int flag = bunruiOfList(list);
    if (flag < 0 || !records)
        return none;
    auto &members = m_members[list];
    if (!members) {
        members.emplace();
        const auto &order = records->gMeiboOrder;
        const auto &staff = records->gMeiboList;
        const qsizetype count = std::min<qsizetype>(records->gMeiboCount, order.size());
        for (qsizetype p = 0; p < count; ++p) {
            const int index = order[p];
            if (index < 0 || index >= staff.size()) {
                // A position that names no record is counted, as the old walk did; it prints nothing.
                members->push_back(-1);
                continue;
            }
            if (!staff[index].Bunrui[flag].isEmpty())
                members->push_back(index);
        }
    }
    return *members;
}

std::optional<QDate> PrintDataContext::parseDate(const QString &text) const
{
    if (text.isEmpty())
        return std::nullopt;
    const auto known = m_dates.constFind(text);
    if (known != m_dates.cend())
        return *known;
    // A damaged file could hold any number of distinct texts; the memory stays bounded.
    if (m_dates.size() > 4096)
        m_dates.clear();
    const auto date = basInputDate::ParseDate(text);
    m_dates.insert(text, date);
    return date;
}

void PrintDataContext::forgetCaches() const
{
    for (auto &m : m_members)
        m.reset();
    m_dates.clear();
}

PrintDataContext currentPrintDataContext()
{
    PrintDataContext context;
    context.records = &gRecordSet;
    context.cells = &gSpreadCells;
    context.kyokaDates = &gKyokaDateList;
    context.docuMaker = gDocuMakerData;
    context.prtNashiMode = gAppOptions.PrtNashiMode;
    context.currentSheetKind = gPrintDataSettings.currentSheetName ? sheetKindOf(*gPrintDataSettings.currentSheetName) : -1;
    return context;
}

int sheetKindOf(const QString &sheetName)
{
    const auto sheet = gDesignSheets().Item(sheetName);
    return sheet ? sheet->MainShNo : -1;
}
