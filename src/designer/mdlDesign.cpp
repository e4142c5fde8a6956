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

void CopyFontStyle(CFont &dest, const CFont &src) { dest = src; }

namespace {

// Every stored member of the source, into the destination's own font and points; the picture
// stays shared, and the selection is the destination's.
template <class T>
void copyStyle(T &dest, const T &src)
{
    if (&dest == &src)
        return;
    const bool selected = dest.Selected;
    std::shared_ptr<CFont> font;
    if constexpr (requires { dest.Font; })
        font = dest.Font;
    dest = src;
    dest.Selected = selected;
    if constexpr (requires { dest.Font; }) {
        dest.Font = font ? font : std::make_shared<CFont>();
        if (src.Font)
            CopyFontStyle(*dest.Font, *src.Font);
    }
    if constexpr (std::is_same_v<T, CLinePrintStyle>) {
        dest.Pos1 = std::make_shared<CPoint>(src.Pos1 ? *src.Pos1 : CPoint());
        dest.Pos2 = std::make_shared<CPoint>(src.Pos2 ? *src.Pos2 : CPoint());
    }
}

}  // namespace

void CopyLabelStyle(CLabelPrintStyle &dest, const CLabelPrintStyle &src) { copyStyle(dest, src); }
void CopyDataStyle(CDataPrintStyle &dest, const CDataPrintStyle &src) { copyStyle(dest, src); }
void CopyLineStyle(CLinePrintStyle &dest, const CLinePrintStyle &src) { copyStyle(dest, src); }
void CopySquareStyle(CSquarePrintStyle &dest, const CSquarePrintStyle &src) { copyStyle(dest, src); }
void CopyWakuStyle(CWakuPrintStyle &dest, const CWakuPrintStyle &src) { copyStyle(dest, src); }
void CopyChkStyle(CChkPrintStyle &dest, const CChkPrintStyle &src) { copyStyle(dest, src); }
void CopyPicStyle(CPicPrintStyle &dest, const CPicPrintStyle &src) { copyStyle(dest, src); }
void CopyCirStyle(CCirPrintStyle &dest, const CCirPrintStyle &src) { copyStyle(dest, src); }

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
