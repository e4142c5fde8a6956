#pragma once

#include <QString>
#include <memory>

class CDesignSheet;
class CDesignSheets;

// The edits of a layout's sheet list that the navigator and the new-sheet dialog make: names are
// checked the way the collection keys them (ignoring letter case), so no edit can push a sheet out.
namespace SheetListEdits {

enum class NameCheck {
    Accepted,
    Empty,
    Taken,  // another sheet has the name, ignoring letter case
};

// A name for a sheet. ownName is the sheet being renamed: its own name, in any letter case, is
// accepted.
NameCheck CheckSheetName(const CDesignSheets &sheets, const QString &name, const QString &ownName = QString());

// A new sheet with the layout defaults, named and keyed name, before position (1 … Count) or at the
// end (any other position). Null, nothing added, when the name is not accepted.
std::shared_ptr<CDesignSheet> AddNewSheet(CDesignSheets &sheets, const QString &name, int position);

// Moves the sheet at a 1-based position one place up (step −1) or down (+1) and returns its new
// position; the first sheet moved up and the last moved down stay where they are. 0 when position
// names no sheet.
int MoveSheet(CDesignSheets &sheets, int position, int step);

// Gives the sheet named oldName the name (and key) newName at the same position. False, nothing
// changed, when no sheet has oldName or newName is not accepted.
bool RenameSheet(CDesignSheets &sheets, const QString &oldName, const QString &newName);

}  // namespace SheetListEdits
