#include "layout/CDesignSheets.h"

QString CDesignSheets::CreateName() const
{
    const QString base = QStringLiteral("シート");
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        bool taken = false;
        for (const auto &sheet : *this) {
            if (layout::sameKey(sheet->Name, candidate)) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
    }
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
