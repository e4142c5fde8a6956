#include "layout/mdlInitializeDesign.h"

#include "layout/CDesignSheets.h"
#include "resources/StringTable.h"

#include <cmath>

namespace mdlInitializeDesign {

int32_t gCircleRadius = 0;

namespace {

void setRect(RectMembers &o, const RECT &r)
{
    // Set edge by edge, not through Width: a frame keeps its box width.
    o.Left = r.Left;
    o.Right = r.Right;
    o.Top = r.Top;
    o.Bottom = r.Bottom;
}

// A value the toolbar cannot give leaves the font's class default.
void applyToolbarFont(CFont &font, const ToolbarFont &t)
{
    if (!t.name.isEmpty())
        font.Name = t.name;
    bool ok = false;
    const float size = t.sizeText.trimmed().toFloat(&ok);
    if (ok && std::isfinite(size))
        font.SIZE = size;
    font.Bold = t.bold;
    font.Italic = t.italic;
    font.Underline = t.underline;
}

void applyToolbarFont(const std::shared_ptr<CFont> &font, const ToolbarFont &t)
{
    if (font)
        applyToolbarFont(*font, t);
}

}  // namespace

void InitDesignSheets()
{
    CDesignSheets &sheets = gDesignSheets();
    while (sheets.Count() > 0)
        sheets.Remove(1);
    for (int i = 0; i <= 4; ++i) {
        const QString name = LoadResString(10 + i);
        sheets.Add(nullptr, 0, name, name);
    }
}

void InitLabelStyle(CLabelPrintStyle &label, int32_t n, const RECT &rect, const ToolbarFont &toolbar)
{
    label.prt = 0;
    label.Text = QStringLiteral("ラベル") + QString::number(n);
    setRect(label, rect);
    applyToolbarFont(label.Font, toolbar);
}

void InitDataStyle(CDataPrintStyle &data, const RECT &rect, const ToolbarFont &toolbar)
{
    data.prt = 0;
    setRect(data, rect);
    applyToolbarFont(data.Font, toolbar);
    data.StartRow = 1;
}

void InitLineStyle(CLinePrintStyle &line, const RECT &rect)
{
    line.prt = 0;
    line.setX1(rect.Left);
    line.setY1(rect.Top);
    line.setX2(rect.Right);
    line.setY2(rect.Bottom);
    line.BorderStyle = 0;
    line.BorderWidth = 1;
}

void InitSquareStyle(CSquarePrintStyle &square, const RECT &rect)
{
    square.prt = 0;
    setRect(square, rect);
    square.Shape = 0;
    square.BorderStyle = 0;
    square.BorderWidth = 1;
}

void InitWakuStyle(CWakuPrintStyle &waku, const RECT &rect, const ToolbarFont &toolbar)
{
    waku.prt = 0;
    setRect(waku, rect);
    waku.WNum = 2;
    waku.WWidth = 300;
    waku.WPrint = true;
    waku.StartRow = 1;
    applyToolbarFont(waku.Font, toolbar);
}

void InitChkStyle(CChkPrintStyle &chk, const RECT &rect, const ToolbarFont &toolbar)
{
    chk.prt = 0;
    setRect(chk, rect);
    applyToolbarFont(chk.Font, toolbar);
    chk.StartRow = 1;
}

void InitPicStyle(CPicPrintStyle &pic, const RECT &rect)
{
    pic.prt = 0;
    setRect(pic, rect);
    pic.BorderStyle = 0;
}

void InitCirStyle(CCirPrintStyle &cir, const RECT &rect)
{
    cir.prt = 0;
    cir.rd = gCircleRadius;
    cir.StAn = 0;
    cir.EdAn = 0;
    setRect(cir, rect);
    cir.BorderStyle = 0;
    cir.BorderWidth = 1;
}

}  // namespace mdlInitializeDesign
