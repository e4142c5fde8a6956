// The editing commands of a design view: undo, clipboard, duplicate, deletion, alignment and order.
#include "designer/DesignView.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/mdlChangeRect.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"
#include "layout/basDgUndoFileIO.h"
#include "resources/StringTable.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kUndoTool = QStringLiteral("IDM_MNUEDITUNDO");

void markChanged(DesignOutcome &out)
{
    gDesignChanged = true;
    out.changed = true;
    out.repaint = true;
    out.refreshProperty = true;
}

}  // namespace

DesignOutcome DesignView::SaveUndo()
{
    DesignOutcome out;
    gUndoFile = basDgUndoFileIO::UndoFilePath();
    // A snapshot that cannot be written still offers undo: the command then finds the older file
    // or none.
    basDgUndoFileIO::SaveUndoSheet(gUndoFile, Tag);
    DesignerState &d = gDesigner();
    d.undoOffered = true;
    DesignerState::UndoSelection &memo = d.undoSelection;
    memo = {Tag, CurrentPage(), {}, -1};
    if (const auto p = page()) {
        const std::vector<DesignObject> objects = designObject::objectsOf(*p);
        for (int i = 0; i < int(objects.size()); ++i) {
            if (designObject::isSelected(objects[size_t(i)]))
                memo.selected.push_back(i);
            if (designObject::same(objects[size_t(i)], d.gSelSource))
                memo.reference = i;
        }
    }
    out.tool(kUndoTool, true);
    return out;
}

DesignOutcome DesignView::fncUndo()
{
    DesignOutcome out;
    if (gUndoFile.isEmpty() || !QFile::exists(gUndoFile))
        return out;
    const DesignFileResult r = basDgUndoFileIO::LoadUndoSheet(gUndoFile, Tag);
    if (!r) {
        out.notice(r.message, r.title);
        out.notice(QStringLiteral("復元ファイルが読み込めませんでした。 "), QStringLiteral("元に戻せません"));
        return out;
    }
    mHandles = CHandles();
    mCurHandle.reset();
    ResetSelRgn();
    mDownPoint = CPoint();
    // The snapshot may hold fewer pages than were shown: the handles are those of the page the
    // window shows after the undo.
    mintCurPage = std::min(mintCurPage, PageCount());
    MakeHandles();
    mdlSelectControl::ClearSelectControl(Tag, mintCurPage);
    // The objects the reference pointed at are gone with the restored pages. What was selected when
    // the snapshot was taken is selected again in the restored page, so that the property window and
    // the position boxes show the restored values; without it the property window shows the sheet.
    // The page count is read again from the restored sheet.
    DesignerState &d = gDesigner();
    d.gSelSource = DesignObject();
    d.gSelKind = 0;
    d.undoOffered = false;
    reselectAfterUndo();
    if (!designObject::isNone(d.gSelSource))
        out.tools += mdlDesign::SetSelectKind();
    out.tool(kUndoTool, false);
    out.repaint = true;
    out.refreshProperty = true;
    out.pagesChanged = true;
    out.sizeChanged = true;
    return out;
}

void DesignView::reselectAfterUndo()
{
    DesignerState &d = gDesigner();
    const DesignerState::UndoSelection &memo = d.undoSelection;
    const auto p = page();
    if (!p || memo.sheet.compare(Tag, Qt::CaseInsensitive) != 0 || memo.page != CurrentPage())
        return;
    const std::vector<DesignObject> objects = designObject::objectsOf(*p);
    auto at = [&](int i) { return i >= 0 && i < int(objects.size()) ? objects[size_t(i)] : DesignObject(); };
    for (int i : memo.selected)
        designObject::setSelected(at(i), true);
    DesignObject reference = at(memo.reference);
    if (!designObject::isSelected(reference))
        reference = DesignObject();
    for (const auto &h : mHandles) {
        if (designObject::isNone(reference) ? designObject::isSelected(h->source())
                                            : designObject::same(h->source(), reference)) {
            mCurHandle = h;
            d.gSelSource = h->source();
            break;
        }
    }
    CalcSelCtrlRgn();
}

DesignOutcome DesignView::fncCopy()
{
    DesignOutcome out;
    DesignerState &d = gDesigner();
    d.gCopyControls.clear();
    for (const auto &h : mHandles)
        if (designObject::isSelected(h->source()))
            d.gCopyControls.push_back(h->source());
    d.gCopyRect = SelCtrlRgn;
    if (!d.gCopyControls.empty()) {
        out.tool(QStringLiteral("IDM_MNUEDITPASTE"), true);
        out.tool(QStringLiteral("IDM_MNUPOPPASTE"), true);
    }
    return out;
}

DesignOutcome DesignView::fncCut()
{
    DesignOutcome out = SaveUndo();
    out.add(fncCopy());
    out.add(DeleteSelection());
    out.tools += SetMenuStatus();
    return out;
}

void DesignView::DeleteSelectControl()
{
    ClearHandles();
    if (const auto p = page()) {
        for (const DesignObject &o : designObject::objectsOf(*p))
            if (designObject::isSelected(o))
                designObject::removeFrom(*p, o);
    }
    mCurHandle.reset();
    MakeHandles();
}

DesignOutcome DesignView::DeleteSelection()
{
    DesignOutcome out;
    // Nothing to remove leaves the snapshot and the changed mark as they were.
    if (selectedCount() == 0)
        return out;
    out.add(SaveUndo());
    DeleteSelectControl();
    markChanged(out);
    ResetSelRgn();
    DesignerState &d = gDesigner();
    d.gSelKind = 0;
    d.gSelSource = DesignObject();
    out.tools += SetMenuStatus();
    return out;
}

DesignOutcome DesignView::fncPaste()
{
    return placeCopies(true, 0, 0);
}

DesignOutcome DesignView::fncFukusha(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return {};
    return placeCopies(false, dx, dy);
}

DesignOutcome DesignView::placeCopies(bool fromMouse, double dx, double dy)
{
    DesignOutcome out;
    DesignerState &d = gDesigner();
    if (d.gCopyControls.empty())
        return out;
    const auto s = sheet();
    const auto target = page();
    if (!s || !target)
        return out;
    const int64_t cx = paperWidth(), cy = paperHeight();
    const int64_t w = std::llabs(int64_t(d.gCopyRect.Right()) - d.gCopyRect.Left());
    const int64_t h = std::llabs(int64_t(d.gCopyRect.Bottom()) - d.gCopyRect.Top());
    if (w > cx || h > cy) {
        out.notice(LoadResString(15008));
        return out;
    }
    // The layout file counts each kind of a page in 16 bits: refuse before anything is added.
    std::map<int, int> adding;
    for (const DesignObject &o : d.gCopyControls)
        ++adding[designObject::kindOf(o)];
    for (const auto &[kind, n] : adding) {
        if (kind != 0 && designObject::countOf(*target, kind) + n > kMaxObjectsPerKind) {
            out.notice(QStringLiteral("これ以上追加できません"));
            return out;
        }
    }

    out.add(SaveUndo());
    mdlSelectControl::ClearSelectControl(Tag, mintCurPage);
    // The clipboard may hold objects of this page: copy from a list taken before adding.
    const std::vector<DesignObject> sources = d.gCopyControls;
    for (const DesignObject &source : sources) {
        const DesignObject copy = mdlDesign::AppendCopy(*target, source);
        if (designObject::isNone(copy))
            continue;
        designObject::setSelected(copy, true);
        AddHandle(copy, true);
    }
    CalcSelCtrlRgn();

    double x0, y0;
    if (fromMouse) {
        x0 = mDownPoint.X;
        y0 = mDownPoint.Y;
    } else {
        x0 = std::max(0.0, d.gCopyRect.Left() + dx);
        y0 = std::max(0.0, d.gCopyRect.Top() + dy);
    }
    if (x0 + double(w) + 90 > double(cx))
        x0 = double(cx - w - 90);
    if (y0 + double(h) + 90 > double(cy))
        y0 = double(cy - h - 90);
    MoveControl(SelCtrlRgn, (x0 - SelCtrlRgn.Left()) * msngZoom, (y0 - SelCtrlRgn.Top()) * msngZoom, Movexmax(),
                Moveymax(), false, 0);
    CalcSelCtrlRgn();

    markChanged(out);
    mCurHandle = GetFirstSelHandle();
    if (mCurHandle)
        d.gSelSource = mCurHandle->source();
    out.tools += mdlDesign::SetSelectKind();
    out.tools += SetMenuStatus();
    return out;
}

DesignOutcome DesignView::fncAlignLeft() { return alignEdge(Edge::Left); }
DesignOutcome DesignView::fncAlignRight() { return alignEdge(Edge::Right); }
DesignOutcome DesignView::fncAlignTop() { return alignEdge(Edge::Top); }
DesignOutcome DesignView::fncAlignBottom() { return alignEdge(Edge::Bottom); }
DesignOutcome DesignView::fncAlignHeight() { return alignSize(true); }
DesignOutcome DesignView::fncAlignWidth() { return alignSize(false); }

DesignOutcome DesignView::alignEdge(Edge edge)
{
    DesignOutcome out = SaveUndo();
    CalcSelCtrlRgn();
    const int32_t E = edge == Edge::Left    ? SelCtrlRgn.Left()
                      : edge == Edge::Right ? SelCtrlRgn.Right()
                      : edge == Edge::Top   ? SelCtrlRgn.Top()
                                            : SelCtrlRgn.Bottom();
    for (const auto &h : mHandles) {
        const DesignObject &o = h->source();
        if (!designObject::isSelected(o))
            continue;
        if (auto *line = designObject::lineOf(o)) {
            // A line moves whole, keeping its length and direction.
            if (!line->Pos1 || !line->Pos2)
                continue;
            const bool across = edge == Edge::Left || edge == Edge::Right;
            float d = 0;
            switch (edge) {
            case Edge::Left: d = float(int64_t(E) - line->Left()); break;
            case Edge::Right: d = float(int64_t(E) - std::max(line->x1(), line->x2())); break;
            case Edge::Top: d = float(int64_t(E) - line->Top()); break;
            case Edge::Bottom: d = float(int64_t(E) - std::max(line->Y1(), line->y2())); break;
            }
            if (across) {
                line->Pos1->X += d;
                line->Pos2->X += d;
            } else {
                line->Pos1->Y += d;
                line->Pos2->Y += d;
            }
        } else if (auto *box = designObject::rectOf(o)) {
            const int32_t w = box->Width(), hgt = box->Height();
            using designValues::Clamp32;
            switch (edge) {
            case Edge::Left: box->Left = E; break;
            case Edge::Right: box->Left = Clamp32(int64_t(E) - w); break;
            case Edge::Top: box->Top = E; break;
            case Edge::Bottom: box->Top = Clamp32(int64_t(E) - hgt); break;
            }
            box->Right = Clamp32(int64_t(box->Left) + w);
            box->Bottom = Clamp32(int64_t(box->Top) + hgt);
        }
        h->SetGrabPos(msngZoom);
    }
    CalcSelCtrlRgn();
    markChanged(out);
    return out;
}

DesignOutcome DesignView::alignSize(bool height)
{
    DesignOutcome out = SaveUndo();
    CalcSelCtrlRgn();
    const DesignObject &reference = gDesigner().gSelSource;
    const int32_t n = designObject::isNone(reference)
                          ? 0
                          : (height ? designObject::Height(reference) : designObject::Width(reference));
    // The menu command marks the layout changed whether or not anything moved.
    gDesignChanged = true;
    out.changed = true;
    const bool done = height ? mdlChangeRect::ChangeHeight(*this, n) : mdlChangeRect::ChangeWidth(*this, n);
    if (!done) {
        out.notice(LoadResString(15019));
        return out;
    }
    CalcSelCtrlRgn();
    markChanged(out);
    return out;
}

void DesignView::ChangeZOrder(int iZO)
{
    if (mHandles.Count() == 0 || !mCurHandle)
        return;
    const int position = mHandles.indexOf(mCurHandle.get());
    if (position == 0)
        return;
    const DesignObject object = mCurHandle->source();
    mHandles.Remove(position);
    // The current handle keeps naming the one taken out, so a second order command finds nothing
    // to move until an object is clicked again.
    mHandles.Add(nullptr, iZO == 0 ? 1 : 0, object, msngZoom);
}
