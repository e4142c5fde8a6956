#include "designer/EasyTable.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/DesignView.h"
#include "designer/mdlDesign.h"
#include "print/data/SpreadCellTable.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cmath>

namespace frmEasySpr {

namespace {

int wholeCount(const QString &text) { return designValues::CRound(designValues::Val(text)).value_or(0); }

}  // namespace

bool ParseCellRef(const QString &text, Result &result)
{
    const auto ref = SpreadCellRef::parse(text);
    if (!ref || ref->col < 1 || ref->col > mdlDesign::kLastCellColumn)
        return false;
    result.pstrDtAlpha = mdlDesign::CellNumToCol(ref->col);
    result.plngDtRow = ref->row;
    result.pstrDtPitch = ref->hasStep ? QStringLiteral("P") + QString::number(ref->step) : QString();
    return true;
}

OkOutcome Ok(const Input &input)
{
    OkOutcome out;
    Result &r = out.result;
    r.pbCancel = false;
    r.plngSprRow = wholeCount(input.rows);
    r.plngSprCol = wholeCount(input.cols);
    r.useData = input.useData;
    if (input.useData) {
        // A table whose last column would lie past ZZ has no names for its cells either.
        const int columns = std::max(1, r.plngSprCol);
        if (!ParseCellRef(input.reference.trimmed().toUpper(), r) ||
            mdlDesign::CellColToNum(r.pstrDtAlpha) + columns - 1 > mdlDesign::kLastCellColumn) {
            r.pbCancel = true;
            out.refusal = {LoadResString(15021), QString(), false};
            return out;
        }
    }
    if (input.fixSize) {
        r.psngSprRowH = float(designValues::Val(input.rowHeight));
        r.psngSprColW = float(designValues::Val(input.colWidth));
        QString missing;
        if (r.psngSprRowH == 0 && r.psngSprColW == 0)
            missing = QStringLiteral("行の高さと列幅を入力してください!!");
        else if (r.psngSprRowH == 0)
            missing = QStringLiteral("行の高さを入力してください!!");
        else if (r.psngSprColW == 0)
            missing = QStringLiteral("列幅を入力してください!!");
        if (!missing.isEmpty()) {
            out.refusal = {missing, QString(), false};
            return out;
        }
    }
    gDesigner().gEasyTableUseData = input.useData;
    gDesigner().gEasyTableFixSize = input.fixSize;
    out.accepted = true;
    return out;
}

}  // namespace frmEasySpr

namespace EasyTable {

namespace {

int32_t whole(double v) { return designValues::CRound(v).value_or(0); }

void endMode()
{
    DesignerState &d = gDesigner();
    d.gEasyTableMode = false;
    d.gInsertTool = 0;
}

}  // namespace

dwRECT BandOnPage(const DesignView &view, double left, double top, double right, double bottom)
{
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    const double m = designValues::kMargin;
    const double l = std::max(std::min(left, right) / z, m);
    const double t = std::max(std::min(top, bottom) / z, m);
    const double r = std::min(std::max(left, right) / z, view.paperWidth() - m);
    const double b = std::min(std::max(top, bottom) / z, view.paperHeight() - m);
    return dwRECT(whole(l), whole(t), whole(r), whole(b));
}

DesignOutcome MakeEasyTable(DesignView &view, const dwRECT &band, const frmEasySpr::Result &result,
                            const mdlInitializeDesign::ToolbarFont &toolbar)
{
    DesignOutcome out;
    out.repaint = true;
    DesignerState &d = gDesigner();
    d.gInsertTool = PrintStyleLine;
    if (result.pbCancel) {
        endMode();
        return out;
    }
    // No rows or columns count as one, before any division by them.
    const int rows = std::max(1, result.plngSprRow);
    const int cols = std::max(1, result.plngSprCol);

    const double x0 = band.Left(), y0 = band.Top();
    double width = double(band.Right()) - band.Left();
    double height = double(band.Bottom()) - band.Top();
    // A fixed row height and column width replace the dragged size, from the band's corner.
    if (result.psngSprRowH != 0 || result.psngSprColW != 0) {
        const double H = whole(double(result.psngSprRowH) * designValues::kTwipsPerCm * rows);
        const double W = whole(double(result.psngSprColW) * designValues::kTwipsPerCm * cols);
        QString refusal;
        if (H > double(view.paperHeight()) - designValues::kMargin - y0)
            refusal = QStringLiteral("高さがシートをはみ出すので表作成できません!");
        else if (W > double(view.paperWidth()) - designValues::kMargin - x0)
            refusal = QStringLiteral("幅がシートをはみ出すので表作成できません!");
        if (!refusal.isEmpty()) {
            out.notice(refusal, QString(), true);
            endMode();
            return out;
        }
        width = W;
        height = H;
    }
    if (width < 100 || height < 100) {
        endMode();
        return out;
    }
    const auto page = view.page();
    const int lineCount = 4 + (rows - 1) + (cols - 1);
    const int fieldCount = rows * cols;
    if (!page || designObject::countOf(*page, PrintStyleLine) + lineCount > kMaxObjectsPerKind ||
        designObject::countOf(*page, PrintStyleData) + fieldCount > kMaxObjectsPerKind) {
        if (page)
            out.notice(QStringLiteral("これ以上追加できません"));
        endMode();
        return out;
    }

    const double x1 = x0 + width, y1 = y0 + height;
    auto made = [&](const DesignObject &o) {
        if (designObject::isNone(o))
            return;
        designObject::setSelected(o, true);
        view.mCurHandle = view.AddHandle(o, true);
    };
    auto line = [&](double ax, double ay, double bx, double by) {
        const DesignObject o = mdlDesign::AddNewControl(view, {whole(ax), whole(ay), whole(bx), whole(by)},
                                                        view.CurrentPage(), toolbar);
        made(o);
        return o;
    };
    line(x0, y0, x0, y1);
    line(x0, y0, x1, y0);
    line(x1, y0, x1, y1);
    const DesignObject bottom = line(x0, y1, x1, y1);
    d.gSelSource = bottom;
    d.gSelKind = PrintStyleLine;
    gDesignChanged = true;
    out.changed = true;
    out.refreshProperty = true;

    const double h = height / rows, w = width / cols;
    for (int i = 1; i < rows; ++i)
        line(x0, y0 + i * h, x1, y0 + i * h);
    for (int j = 1; j < cols; ++j)
        line(x0 + j * w, y0, x0 + j * w, y1);

    d.gInsertTool = PrintStyleData;
    const int firstColumn = mdlDesign::CellColToNum(result.pstrDtAlpha);
    for (int j = 0; j < cols; ++j) {
        for (int i = 0; i < rows; ++i) {
            const double left = x0 + j * w + w / 10, top = y0 + i * h + h / 10;
            const DesignObject o = mdlDesign::AddNewControl(
                view, {whole(left), whole(top), whole(left + w * 4 / 5), whole(top + h * 4 / 5)}, view.CurrentPage(),
                toolbar);
            if (auto *field = std::get_if<std::shared_ptr<CDataPrintStyle>>(&o); field && result.useData) {
                (*field)->shNo = 23;
                (*field)->CellPosText = mdlDesign::CellNumToCol(firstColumn + j) +
                                        QString::number(result.plngDtRow + i) + result.pstrDtPitch;
            }
            made(o);
        }
    }
    d.gEasyTableFixSize = false;
    endMode();
    view.CalcSelCtrlRgn();
    out.tools += view.SetMenuStatus();
    return out;
}

}  // namespace EasyTable
