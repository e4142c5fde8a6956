#include "designer/mdlDesign.h"

#include "designer/DesignView.h"
#include "layout/CDesignSheets.h"

namespace mdlDesign {

namespace {

const QString kNoMore = QStringLiteral("これ以上追加できません");

template <class C>
auto appendTo(const std::shared_ptr<C> &collection)
{
    return collection ? collection->Add(0) : nullptr;
}

}  // namespace

QList<ToolState> SetSelectKind()
{
    DesignerState &d = gDesigner();
    const int kind = designObject::kindOf(d.gSelSource);
    if (kind != 0)
        d.gSelKind = kind;
    QList<ToolState> tools;
    if (d.gSelKind != 0)
        tools = {{QStringLiteral("IDM_MNUEDITCUT"), true},
                 {QStringLiteral("IDM_MNUEDITCOPY"), true},
                 {QStringLiteral("IDM_MNUEDITDEL"), true}};
    return tools;
}

DesignObject AddNewControl(DesignView &view, const mdlInitializeDesign::RECT &rect, int page,
                           const mdlInitializeDesign::ToolbarFont &toolbar, QString *refusal)
{
    using namespace mdlInitializeDesign;
    const auto sheet = view.sheet();
    if (!sheet || !sheet->DPages)
        return {};
    const int kind = gDesigner().gInsertTool;
    if (kind <= 0 || kind > 8)
        return {};
    const auto target = sheet->DPages->Item(sheet->ShType == 0 ? 1 : page);
    if (!target)
        return {};
    const int before = designObject::countOf(*target, kind);
    if (before >= kMaxObjectsPerKind) {
        if (refusal)
            *refusal = kNoMore;
        return {};
    }
    auto make = [](const auto &collection, auto init) -> DesignObject {
        auto o = appendTo(collection);
        if (!o)
            return {};
        init(*o);
        return o;
    };
    switch (kind) {
    case PrintStyleLabel: return make(target->Labels, [&](auto &o) { InitLabelStyle(o, before, rect, toolbar); });
    case PrintStyleData: return make(target->Datas, [&](auto &o) { InitDataStyle(o, rect, toolbar); });
    case PrintStyleLine: return make(target->Lines, [&](auto &o) { InitLineStyle(o, rect); });
    case PrintStyleSquare: return make(target->Squares, [&](auto &o) { InitSquareStyle(o, rect); });
    case PrintStyleWaku: return make(target->Wakus, [&](auto &o) { InitWakuStyle(o, rect, toolbar); });
    case PrintStyleChk: return make(target->Checks, [&](auto &o) { InitChkStyle(o, rect, toolbar); });
    case PrintStylePic: return make(target->Pics, [&](auto &o) { InitPicStyle(o, rect); });
    case PrintStyleCir: return make(target->Cirs, [&](auto &o) { InitCirStyle(o, rect); });
    }
    return {};
}

void mnuFormatLockControl_Click(bool pressed) { gDesigner().gLockControl = pressed; }

bool ResetInsertTool()
{
    if (gDesigner().gInsertTool <= 0)
        return false;
    gDesigner().gInsertTool = 0;
    return true;
}

void CopyFontStyle(CFont &dest, const CFont &src)
{
    dest.Name = src.Name;
    dest.SIZE = src.SIZE;
    dest.Bold = src.Bold;
    dest.Italic = src.Italic;
    dest.Underline = src.Underline;
    dest.Color = src.Color;
}

namespace {

void copyFont(std::shared_ptr<CFont> &dest, const std::shared_ptr<CFont> &src)
{
    if (!src)
        return;
    if (!dest)
        dest = std::make_shared<CFont>();
    CopyFontStyle(*dest, *src);
}

void copyEdges(RectMembers &dest, const RectMembers &src)
{
    dest.Left = src.Left;
    dest.Top = src.Top;
    dest.Right = src.Right;
    dest.Bottom = src.Bottom;
}

}  // namespace

void CopyLabelStyle(CLabelPrintStyle &d, const CLabelPrintStyle &s)
{
    d.prt = s.prt;
    d.Text = s.Text;
    d.Equal = s.Equal;
    d.Align = s.Align;
    d.WordWrap = s.WordWrap;
    d.RowHeight = s.RowHeight;
    d.BorderStyle = s.BorderStyle;
    d.BorderColor = s.BorderColor;
    d.Direct = s.Direct;
    d.Reduce = s.Reduce;
    copyEdges(d, s);
    copyFont(d.Font, s.Font);
}

void CopyDataStyle(CDataPrintStyle &d, const CDataPrintStyle &s)
{
    d.prt = s.prt;
    d.shNo = s.shNo;
    d.DtNo = s.DtNo;
    d.CellPosText = s.CellPosText;
    d.StartRow = s.StartRow;
    d.Text = s.Text;
    d.PageRows = s.PageRows;
    d.Equal = s.Equal;
    d.Align = s.Align;
    d.WordWrap = s.WordWrap;
    d.RowHeight = s.RowHeight;
    d.BorderStyle = s.BorderStyle;
    d.BorderColor = s.BorderColor;
    d.Direct = s.Direct;
    d.Reduce = s.Reduce;
    copyEdges(d, s);
    d.ZeroMode = s.ZeroMode;
    copyFont(d.Font, s.Font);
}

void CopyLineStyle(CLinePrintStyle &d, const CLinePrintStyle &s)
{
    d.prt = s.prt;
    if (!d.Pos1)
        d.Pos1 = std::make_shared<CPoint>();
    if (!d.Pos2)
        d.Pos2 = std::make_shared<CPoint>();
    if (s.Pos1)
        *d.Pos1 = *s.Pos1;
    if (s.Pos2)
        *d.Pos2 = *s.Pos2;
    d.BorderStyle = s.BorderStyle;
    d.BorderWidth = s.BorderWidth;
    d.BorderColor = s.BorderColor;
}

void CopySquareStyle(CSquarePrintStyle &d, const CSquarePrintStyle &s)
{
    d.prt = s.prt;
    d.Shape = s.Shape;
    d.BorderStyle = s.BorderStyle;
    d.BorderWidth = s.BorderWidth;
    d.BorderColor = s.BorderColor;
    copyEdges(d, s);
    d.Pattern = s.Pattern;
}

void CopyWakuStyle(CWakuPrintStyle &d, const CWakuPrintStyle &s)
{
    d.prt = s.prt;
    d.shNo = s.shNo;
    d.DtNo = s.DtNo;
    d.CellPosText = s.CellPosText;
    d.StartRow = s.StartRow;
    d.PageRows = s.PageRows;
    d.Text = s.Text;
    d.WNum = s.WNum;
    d.WWidth = s.WWidth;
    d.Align = s.Align;
    d.WPrint = s.WPrint;
    d.BorderColor = s.BorderColor;
    copyEdges(d, s);
    d.ZeroMode = s.ZeroMode;
    copyFont(d.Font, s.Font);
}

void CopyChkStyle(CChkPrintStyle &d, const CChkPrintStyle &s)
{
    d.prt = s.prt;
    d.shNo = s.shNo;
    d.DtNo = s.DtNo;
    d.bDt = s.bDt;
    d.StartRow = s.StartRow;
    d.Text1 = s.Text1;
    d.Text2 = s.Text2;
    d.PageRows = s.PageRows;
    d.Equal = s.Equal;
    d.Align = s.Align;
    d.WordWrap = s.WordWrap;
    d.RowHeight = s.RowHeight;
    d.BorderStyle = s.BorderStyle;
    d.BorderColor = s.BorderColor;
    copyEdges(d, s);
    copyFont(d.Font, s.Font);
}

void CopyPicStyle(CPicPrintStyle &d, const CPicPrintStyle &s)
{
    d.prt = s.prt;
    d.pic = s.pic;
    d.PicZoom = s.PicZoom;
    d.BorderStyle = s.BorderStyle;
    d.BorderColor = s.BorderColor;
    copyEdges(d, s);
}

void CopyCirStyle(CCirPrintStyle &d, const CCirPrintStyle &s)
{
    d.prt = s.prt;
    d.rd = s.rd;
    d.StAn = s.StAn;
    d.EdAn = s.EdAn;
    d.BorderWidth = s.BorderWidth;
    d.BorderStyle = s.BorderStyle;
    d.BorderColor = s.BorderColor;
    copyEdges(d, s);
}

DesignObject AppendCopy(CDesignPage &page, const DesignObject &object)
{
    auto copyInto = [](const auto &collection, const auto &source, auto copy) -> DesignObject {
        auto o = appendTo(collection);
        if (!o)
            return {};
        copy(*o, *source);
        return o;
    };
    switch (designObject::kindOf(object)) {
    case PrintStyleLabel: return copyInto(page.Labels, std::get<1>(object), CopyLabelStyle);
    case PrintStyleData: return copyInto(page.Datas, std::get<2>(object), CopyDataStyle);
    case PrintStyleLine: return copyInto(page.Lines, std::get<3>(object), CopyLineStyle);
    case PrintStyleSquare: return copyInto(page.Squares, std::get<4>(object), CopySquareStyle);
    case PrintStyleWaku: return copyInto(page.Wakus, std::get<5>(object), CopyWakuStyle);
    case PrintStyleChk: return copyInto(page.Checks, std::get<6>(object), CopyChkStyle);
    case PrintStylePic: return copyInto(page.Pics, std::get<7>(object), CopyPicStyle);
    case PrintStyleCir: return copyInto(page.Cirs, std::get<8>(object), CopyCirStyle);
    }
    return {};
}

int32_t CellColToNum(const QString &letters)
{
    const QString t = letters.trimmed().toUpper();
    int32_t n = 0;
    for (const QChar c : t) {
        if (c < u'A' || c > u'Z')
            return 0;
        n = n * 26 + (c.unicode() - 64);
        if (n > kLastCellColumn)
            return 0;
    }
    return n;
}

QString CellNumToCol(int32_t n)
{
    if (n < 1 || n > kLastCellColumn)
        return QString();
    if (n <= 26)
        return QString(QChar(u'A' + (n - 1)));
    const int32_t first = (n - 1) / 26;
    const int32_t second = (n - 1) % 26;
    return QString(QChar(u'A' + (first - 1))) + QChar(u'A' + second);
}

}  // namespace mdlDesign

namespace mdlSelectControl {

void ClearSelectControl(const QString &sheetName, int page)
{
    const auto sheet = gDesignSheets().Item(sheetName);
    if (!sheet || !sheet->DPages)
        return;
    const auto p = sheet->DPages->Item(sheet->ShType == 0 ? 1 : page);
    if (!p)
        return;
    designObject::forEachObject(*p, [](auto &o) { o.Selected = false; });
}

}  // namespace mdlSelectControl
