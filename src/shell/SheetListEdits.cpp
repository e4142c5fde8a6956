#include "shell/SheetListEdits.h"

#include "layout/CDesignSheets.h"

#include <algorithm>

namespace SheetListEdits {

NameCheck CheckSheetName(const CDesignSheets &sheets, const QString &name, const QString &ownName)
{
    if (name.isEmpty())
        return NameCheck::Empty;
    if (!sheets.Exists(name) || (!ownName.isEmpty() && layout::sameKey(name, ownName)))
        return NameCheck::Accepted;
    return NameCheck::Taken;
}

std::shared_ptr<CDesignSheet> AddNewSheet(CDesignSheets &sheets, const QString &name, int position)
{
    if (CheckSheetName(sheets, name) != NameCheck::Accepted)
        return nullptr;
    return sheets.Add(nullptr, position, name, name);
}

int MoveSheet(CDesignSheets &sheets, int position, int step)
{
    if (position < 1 || position > sheets.Count())
        return 0;
    const int target = std::clamp(position + step, 1, sheets.Count());
    sheets.Move(position, target);
    return target;
}

bool RenameSheet(CDesignSheets &sheets, const QString &oldName, const QString &newName)
{
    if (!sheets.Exists(oldName) || CheckSheetName(sheets, newName, oldName) != NameCheck::Accepted)
        return false;
    return sheets.Rename(oldName, newName);
}

}  // namespace SheetListEdits
