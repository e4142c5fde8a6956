#include "layout/CDesignSheets.h"

namespace layout {

QString FreeSheetName(const QSet<QString> &taken, int &from)
{
    const QString base = QStringLiteral("シート");
    for (;; ++from) {
        const QString candidate = base + QString::number(from);
        if (!taken.contains(foldKey(candidate)))
            return candidate;
    }
}

}  // namespace layout

QString CDesignSheets::CreateName() const
{
    // Against the sheets' names, not their keys: a sheet is found by its name.
    QSet<QString> taken;
    taken.reserve(Count());
    for (const auto &sheet : *this)
        taken.insert(layout::foldKey(sheet->Name));
    int from = 1;
    return layout::FreeSheetName(taken, from);
}

std::shared_ptr<CDesignSheet> CDesignSheets::Add(std::shared_ptr<CDesignSheet> objNewMember, int index,
                                                 const QString &sKey, const QString &Name)
{
    std::shared_ptr<CDesignSheet> sheet = std::move(objNewMember);
    if (!sheet) {
        sheet = std::make_shared<CDesignSheet>();
        sheet->Name = Name.isEmpty() ? CreateName() : Name;
    } else if (!Name.isEmpty()) {
        sheet->Name = Name;
    }
    insert(sheet, index, sKey);
    return sheet;
}

bool CDesignSheets::Rename(const QString &key, const QString &newName)
{
    if (newName.isEmpty())
        return false;
    auto sheet = Item(key);
    if (!sheet)
        return false;
    const int position = indexOf(sheet.get());
    if (!rekey(position, newName))
        return false;
    sheet->Name = newName;
    return true;
}

CDesignSheets &gDesignSheets()
{
    static CDesignSheets sheets;
    return sheets;
}
