#include "sheets/basSpread.h"

#include "print/data/SpreadCellTable.h"
#include "shell/MdlMainHelpers.h"
#include "shell/MdlRegistory.h"

#include <algorithm>
#include <cmath>

SpreadSize gSpreadSize;
QString gSpreadFileName;

namespace basSpread {

int HoldSize(double value, int max)
{
    if (std::isnan(value))
        return 1;
    const double whole = std::nearbyint(std::clamp(value, -1.0, double(max)));
    return std::clamp(int(whole), 1, max);
}

std::optional<int> SizeFromText(const QString &text, int max)
{
    const std::optional<double> number = MdlMain::TextToNumber(text);
    if (!number)
        return std::nullopt;
    return HoldSize(*number, max);
}

void LoadSpreadSettings()
{
    if (const auto rows = SizeFromText(MdlRegistory::Read(SettingValues::SpreadRows), MaxRows))
        gSpreadSize.Rows = *rows;
    if (const auto cols = SizeFromText(MdlRegistory::Read(SettingValues::SpreadCols), MaxCols))
        gSpreadSize.Cols = *cols;
    if (const auto move = MdlMain::TextToNumber(MdlRegistory::Read(SettingValues::SprEntMove));
        move && std::abs(*move) < 1e9)
        gSpreadSize.EnterMove = qint32(std::nearbyint(*move));
    // A size read before this rule may be out of range; the table holds it to the limits too.
    gSpreadCells.reset(gSpreadSize.Rows, gSpreadSize.Cols);
    SyncSizeFromTable();
}

void SaveSpreadSettings(int rows, int cols, int enterMove)
{
    MdlRegistory::Write(SettingValues::SpreadRows, QString::number(rows));
    MdlRegistory::Write(SettingValues::SpreadCols, QString::number(cols));
    MdlRegistory::Write(SettingValues::SprEntMove, QString::number(enterMove));
}

void ReshapeSheet(int rows, int cols)
{
    gSpreadCells.reshape(rows, cols);
    SyncSizeFromTable();
}

void SyncSizeFromTable()
{
    gSpreadSize.Rows = gSpreadCells.rows();
    gSpreadSize.Cols = gSpreadCells.cols();
}

platform::grid::GridLayout FreshSheetLayout(int cols, int rows)
{
    platform::grid::GridLayout layout(cols, rows);
    layout.setDefaultColWidth(ColWidth);
    layout.setDefaultRowHeight(RowHeight);
    layout.setColWidth(0, 600);
    platform::grid::CellFormat format;
    format.maxLength = InputLimit;
    format.backColor = 0xFFFFFFFF;
    layout.putSheetFormat(format);
    return layout;
}

namespace {

int lineCount(Axis axis) { return axis == Axis::Rows ? gSpreadCells.rows() : gSpreadCells.cols(); }
int lineLimit(Axis axis) { return axis == Axis::Rows ? MaxRows : MaxCols; }
QString lineWord(Axis axis) { return axis == Axis::Rows ? QStringLiteral("行目") : QStringLiteral("列目"); }

LineEdit refusal(const QString &message, const QString &title = QString())
{
    LineEdit edit;
    edit.refused = true;
    edit.message = message;
    edit.title = title;
    return edit;
}

}  // namespace

LineRange SelectedLines(Axis axis, const platform::grid::Block &block, bool blockSelected, int activeLine)
{
    if (!blockSelected)
        return {activeLine, activeLine};
    // Whole columns selected means every row, and whole rows every column.
    const bool every = axis == Axis::Rows ? block.wholeCols() : block.wholeRows();
    if (every)
        return {1, lineCount(axis)};
    const int a = axis == Axis::Rows ? block.row1 : block.col1;
    const int b = axis == Axis::Rows ? block.row2 : block.col2;
    return {std::min(a, b), std::max(a, b)};
}

LineEdit InsertLines(Axis axis, LineRange range)
{
    if (lineCount(axis) >= lineLimit(axis))
        return refusal(QStringLiteral("これ以上挿入できません"));
    const int n = axis == Axis::Rows ? gSpreadCells.insertRows(range.first, range.count())
                                     : gSpreadCells.insertCols(range.first, range.count());
    SyncSizeFromTable();
    LineEdit edit;
    edit.first = range.first;
    edit.count = n;
    return edit;
}

LineEdit AddLines(Axis axis, int count)
{
    const QString full = QStringLiteral("これ以上追加できません");
    if (lineCount(axis) >= lineLimit(axis))
        return refusal(full, full);
    const int end = lineCount(axis) + 1;
    LineEdit edit;
    edit.first = end;
    edit.count = axis == Axis::Rows ? gSpreadCells.insertRows(end, count) : gSpreadCells.insertCols(end, count);
    SyncSizeFromTable();
    return edit;
}

DeleteQuestion PlanDeleteLines(Axis axis, LineRange range)
{
    DeleteQuestion plan;
    const int total = lineCount(axis);
    if (total <= 1) {
        plan.refused = true;
        plan.message = QStringLiteral("これ以上削除できません");
        return plan;
    }
    range.first = std::clamp(range.first, 1, total);
    range.last = std::clamp(range.last, range.first, total);
    // Deleting every row would leave none: the last selected one stays.
    if (range.count() >= total)
        range.last = range.first + total - 2;
    plan.range = range;
    const QString word = lineWord(axis);
    const QString tail = QStringLiteral("を削除します。よろしいですか？");
    plan.question = range.count() == 1 ? QString::number(range.first) + word + tail
                                       : QString::number(range.first) + word + QStringLiteral("から") +
                                             QString::number(range.last) + word + tail;
    return plan;
}

int DeleteLines(Axis axis, LineRange range)
{
    const int n = axis == Axis::Rows ? gSpreadCells.removeRows(range.first, range.count())
                                     : gSpreadCells.removeCols(range.first, range.count());
    SyncSizeFromTable();
    return n;
}

}  // namespace basSpread
