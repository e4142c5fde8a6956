#include "designer/DesignView.h"

#include "designer/DesignValues.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"
#include "print/data/mdlPageCount.h"

#include <algorithm>
#include <cmath>

DesignView::DesignView(const QString &sheetName, double zoom) : Tag(sheetName), msngZoom(zoom) {}

std::shared_ptr<CDesignSheet> DesignView::sheet() const { return gDesignSheets().Item(Tag); }

int DesignView::CurrentPage() const
{
    const auto s = sheet();
    return s && s->ShType == 0 ? 1 : mintCurPage;
}

int DesignView::PageCount() const
{
    const auto s = sheet();
    if (!s)
        return 1;
    return std::max(1, s->ShType != 0 ? int(s->MaxPage) : mdlPageCount::GetSheetPageCount(*s));
}

std::shared_ptr<CDesignPage> DesignView::page() const
{
    const auto s = sheet();
    if (!s || !s->DPages)
        return nullptr;
    return s->DPages->Item(CurrentPage());
}

int32_t DesignView::paperWidth() const
{
    const auto s = sheet();
    return s && s->SIZE ? s->SIZE->cx : 0;
}

int32_t DesignView::paperHeight() const
{
    const auto s = sheet();
    return s && s->SIZE ? s->SIZE->cy : 0;
}

void DesignView::MakeHandles()
{
    const auto p = page();
    if (!p)
        return;
    for (const DesignObject &o : designObject::objectsOf(*p))
        mHandles.Add(nullptr, 0, o, msngZoom);
}

std::shared_ptr<CHandle> DesignView::AddHandle(const DesignObject &object, bool front)
{
    return mHandles.Add(nullptr, front ? 1 : 0, object, msngZoom);
}

void DesignView::ClearHandles()
{
    while (mHandles.Count() > 0)
        mHandles.Remove(1);
}

std::shared_ptr<CHandle> DesignView::GetFirstSelHandle() const
{
    for (const auto &h : mHandles)
        if (designObject::isSelected(h->source()))
            return h;
    return nullptr;
}

std::shared_ptr<CHandle> DesignView::HitGrab(double x, double y)
{
    for (const auto &h : mHandles) {
        int grabNo = 0;
        if (h->InGrab(grabNo, x, y)) {
            mintGrabNo = grabNo;
            return h;
        }
    }
    return nullptr;
}

std::shared_ptr<CHandle> DesignView::HitControl(double x, double y, double twipsPerPixel) const
{
    for (const auto &h : mHandles)
        if (h->InHandle(x, y, twipsPerPixel))
            return h;
    return nullptr;
}

bool DesignView::CalcSelCtrlRgn()
{
    ResetSelRgn();
    bool any = false;
    for (const auto &h : mHandles) {
        if (!designObject::isSelected(h->source()))
            continue;
        const dwRECT r = designObject::bounds(h->source());
        if (!any)
            SelCtrlRgn = r;
        else
            SelCtrlRgn.UnionRect(dwRECT(SelCtrlRgn), r);
        any = true;
    }
    return any;
}

void DesignView::SetGrabPos()
{
    for (const auto &h : mHandles)
        if (designObject::isSelected(h->source()))
            h->SetGrabPos(msngZoom);
}

int DesignView::selectedCount() const
{
    int n = 0;
    for (const auto &h : mHandles)
        if (designObject::isSelected(h->source()))
            ++n;
    return n;
}

DesignOutcome DesignView::SelectInRect(dwRECT rect, bool add)
{
    DesignOutcome out;
    if (!add)
        mdlSelectControl::ClearSelectControl(Tag, mintCurPage);
    ResetSelRgn();
    if (rect.Left() == rect.Right() && rect.Top() == rect.Bottom())
        rect = dwRECT(-1000, -1000, paperWidth() + 1000, paperHeight() + 1000);
    std::shared_ptr<CHandle> first;
    for (const auto &h : mHandles) {
        const dwRECT b = designObject::bounds(h->source());
        if (rect.Left() <= b.Left() && rect.Top() <= b.Top() && b.Right() <= rect.Right() &&
            b.Bottom() <= rect.Bottom()) {
            designObject::setSelected(h->source(), true);
            if (!first)
                first = h;
        }
    }
    if (first) {
        mCurHandle = first;
        gDesigner().gSelSource = first->source();
        out.tools += mdlDesign::SetSelectKind();
        out.refreshProperty = true;
    }
    CalcSelCtrlRgn();
    out.repaint = true;
    return out;
}

DesignOutcome DesignView::SelectAll()
{
    DesignOutcome out = SelectInRect(dwRECT(0, 0, 0, 0), false);
    out.tools += SetMenuStatus();
    return out;
}

QList<ToolState> DesignView::SetMenuStatus() const
{
    QList<ToolState> tools;
    auto set = [&](const char *id, bool on) { tools.append({QString::fromLatin1(id), on}); };
    set("IDM_MNUEDITALL", mHandles.Count() > 0);
    const int selected = selectedCount();
    const char *selectionTools[] = {"IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "IDM_MNUEDITCUT",  "IDM_MNUEDITCOPY",
                                    "IDM_MNUEDITDEL",    "IDM_MNUEDITFUKUSHA", "IDM_MNUPOPCUT", "IDM_MNUPOPCOPY",
                                    "IDM_MNUPOPDEL"};
    const char *alignTools[] = {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT",
                                "IDM_MNUALIGNB", "IDM_MNUHEIGHT", "IDM_MNUWIDTH"};
    if (selected < 1) {
        for (const char *id : alignTools)
            set(id, false);
        for (const char *id : selectionTools)
            set(id, false);
        const bool paste = !gDesigner().gCopyControls.empty();
        set("IDM_MNUEDITPASTE", paste);
        set("IDM_MNUPOPPASTE", paste);
    } else {
        for (const char *id : selectionTools)
            set(id, true);
        // One selected object leaves the alignment tools as they were.
        if (selected > 1)
            for (const char *id : alignTools)
                set(id, true);
    }
    const auto s = sheet();
    if (s && s->ShType == 0) {
        set("IDM_MNUINSPAGE", false);
        set("IDM_MNUINSADDPAGE", false);
        set("IDM_MNUEDITPAGEDEL", false);
    } else if (s) {
        set("IDM_MNUINSPAGE", true);
        set("IDM_MNUINSADDPAGE", true);
        if (s->MaxPage > 1)
            set("IDM_MNUEDITPAGEDEL", true);
    }
    return tools;
}

bool DesignView::MoveAllowed(const dwRECT &cRgn, double xMove, double yMove, double xMovemax, double yMovemax,
                             bool KybdFlg, int lDirect) const
{
    // Single precision, as the surface measures.
    const float z = float(msngZoom);
    const float m = 90.0f * z;
    const float L = float(cRgn.Left()) * z, T = float(cRgn.Top()) * z;
    const float R = float(cRgn.Right()) * z, B = float(cRgn.Bottom()) * z;
    const float xm = float(xMove), ym = float(yMove), xmax = float(xMovemax), ymax = float(yMovemax);
    if (z == 0.0f)
        return false;
    if (KybdFlg) {
        switch (lDirect) {
        case 1: return !(L + xm < m);
        case 2: return !(T + ym < m);
        case 3: return !(R + xm > xmax - m);
        case 4: return !(B + ym > ymax - m);
        default: return false;
        }
    }
    return !(L + xm < m || R + xm > xmax - m || T + ym < m || B + ym > ymax - m);
}

bool DesignView::MoveControl(const dwRECT &cRgn, double xMove, double yMove, double xMovemax, double yMovemax,
                             bool KybdFlg, int lDirect)
{
    if (!MoveAllowed(cRgn, xMove, yMove, xMovemax, yMovemax, KybdFlg, lDirect))
        return false;
    const float z = float(msngZoom);
    const float xm = float(xMove), ym = float(yMove);
    const float dx = xm / z, dy = ym / z;
    auto whole = [](float v) { return designValues::CRound(v).value_or(0); };
    for (const auto &h : mHandles) {
        const DesignObject &o = h->source();
        if (!designObject::isSelected(o))
            continue;
        if (auto *line = designObject::lineOf(o)) {
            line->Move(whole(float(line->x1()) + dx), whole(float(line->Y1()) + dy), whole(float(line->x2()) + dx),
                       whole(float(line->y2()) + dy));
        } else if (auto *box = designObject::rectOf(o)) {
            const int32_t w = box->Width(), hgt = box->Height();
            box->Left = whole(float(box->Left) + dx);
            box->Top = whole(float(box->Top) + dy);
            // Edges directly: a frame keeps its box width.
            box->Right = designValues::Clamp32(int64_t(box->Left) + w);
            box->Bottom = designValues::Clamp32(int64_t(box->Top) + hgt);
        }
        h->SetGrabPos(msngZoom);
    }
    return true;
}
