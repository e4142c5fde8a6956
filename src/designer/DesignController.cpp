#include "designer/DesignController.h"

#include "data/RecordSet.h"
#include "designer/DesignDrag.h"
#include "designer/DesignValues.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"

#include <cmath>

namespace {

int whole(double v) { return designValues::CRound(v).value_or(0); }

const QString kPointerTool = QStringLiteral("IDM_MNUINSCTRL0");

}  // namespace

DesignController::DesignController(const QString &sheetName, double zoom) : view(sheetName, zoom) {}

// --- Mouse -------------------------------------------------------------------------------------------

void DesignController::selectionChanged(MouseResult &r, const DesignObject &reference)
{
    DesignerState &d = gDesigner();
    d.gSelSource = reference;
    r.out.tools += mdlDesign::SetSelectKind();
    r.out.refreshProperty = true;
    r.setTlbFont = designObject::hasFont(d.gSelKind);
    r.setTlbXY = true;
    r.pointerTool = mdlDesign::ResetInsertTool();
}

void DesignController::showSelectionRubber()
{
    const double z = view.msngZoom;
    const dwRECT &s = view.SelCtrlRgn;
    shSelect.kind = Rubber::Solid;
    shSelect.rect = QRectF(s.Left() * z, s.Top() * z, s.width() * z, s.height() * z);
    shSelect.visible = true;
}

DesignController::MouseResult DesignController::MouseDown(int button, int shift, double X, double Y)
{
    MouseResult r;
    DesignerState &d = gDesigner();
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    view.mDownPoint.X = float(X / z);
    view.mDownPoint.Y = float(Y / z);
    const CPoint P = view.mDownPoint;

    if (button == Right) {
        d.gEasyTableMode = false;
        // The menu that opens at the release acts on the object under the mouse: one not selected
        // becomes the selection, as a plain click makes it; a selected one keeps the selection it is in.
        const auto h = view.HitControl(P.X, P.Y, twipsPerPixel);
        if (!h || designObject::isSelected(h->source()))
            return r;
        view.mCurHandle = h;
        mdlSelectControl::ClearSelectControl(view.Tag, view.mintCurPage);
        designObject::setSelected(h->source(), true);
        view.CalcSelCtrlRgn();
        selectionChanged(r, h->source());
        r.out.repaint = true;
        r.out.tools += view.SetMenuStatus();
        return r;
    }

    if (auto grab = view.HitGrab(X, Y)) {
        view.mCurHandle = grab;
        mbResizeDrag = true;
        if (designObject::lineOf(grab->source()))
            ResizeLine(shift, P.X, P.Y);
        else
            ResizeControl(P.X, P.Y);
        selectionChanged(r, grab->source());
        return r;
    }

    const auto h = view.HitControl(P.X, P.Y, twipsPerPixel);
    if (view.mCurHandle) {
        if (h && h == view.mCurHandle && designObject::kindOf(h->source()) == 1 && mbLabelEdit) {
            r.startLabelEdit = true;
            return r;
        }
        view.mCurHandle.reset();
    }
    view.mCurHandle = h;

    if (!h) {
        if (shift == 0) {
            mdlSelectControl::ClearSelectControl(view.Tag, view.mintCurPage);
            r.out.repaint = true;
        }
        d.gSelKind = 0;
        r.out.refreshProperty = true;
        view.ResetSelRgn();
        shSelect.kind = Rubber::Solid;
        shSelect.rect = QRectF(P.X, P.Y, 1, 1);
        shSelect.visible = false;
        r.setTlbXY = true;
        mbBandDrag = true;
        return r;
    }

    const DesignObject &object = h->source();
    bool s = designObject::isSelected(object);
    if ((shift & Shift) != 0) {
        s = !s;
    } else if (shift == 0 && !s) {
        mdlSelectControl::ClearSelectControl(view.Tag, view.mintCurPage);
        s = true;
    }
    designObject::setSelected(object, s);
    if (view.CalcSelCtrlRgn())
        showSelectionRubber();
    if (!d.gLockControl)
        mbMoveDrag = true;
    if (s) {
        selectionChanged(r, object);
    } else {
        d.gSelKind = 0;
        view.mCurHandle = view.GetFirstSelHandle();
        selectionChanged(r, view.mCurHandle ? view.mCurHandle->source() : DesignObject());
    }
    r.out.repaint = true;
    r.out.tools += view.SetMenuStatus();
    return r;
}

bool DesignController::MouseMove(int button, int shift, double X, double Y)
{
    if (mbClosing)
        return true;
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    const double e = X / z, f = Y / z;
    const double W = view.paperWidth(), H = view.paperHeight();
    const CPoint P = view.mDownPoint;
    if (mbResizeDrag) {
        if (view.mCurHandle && designObject::lineOf(view.mCurHandle->source()))
            ResizeLine(shift, e, f);
        else
            ResizeControl(e, f);
        return true;
    }
    if (mbMoveDrag) {
        const dwRECT &s = view.SelCtrlRgn;
        const QPointF m = designDrag::MovePosition(s, P, e, f, W, H, (shift & Shift) != 0);
        shSelect.kind = Rubber::Solid;
        shSelect.rect = QRectF(m.x() * z, m.y() * z, s.width() * z, s.height() * z);
        shSelect.visible = true;
        return true;
    }
    if (mbBandDrag) {
        const int tool = gDesigner().gInsertTool;
        const double g = tool != 0 ? designDrag::kMargin : 0.0;
        const designDrag::Band band = designDrag::BandRect(P, e, f, W, H, g);
        if (tool == 3) {
            QPointF end(band.e, band.f);
            if ((shift & Shift) != 0)
                end = designDrag::StraightEnd(P, band.e, band.f);
            linSelect = {true, QPointF(P.X * z, P.Y * z), end * z};
        } else if (tool == 8) {
            linSelect = {true, QPointF(P.X * z, P.Y * z), QPointF(band.e * z, band.f * z)};
            const double r = designDrag::CircleRadius(P, band.e, band.f, z, W, H, g);
            shSelect.kind = Rubber::Circle;
            shSelect.rect = QRectF(P.X * z - r, P.Y * z - r, 2 * r, 2 * r);
            shSelect.visible = true;
            mdlInitializeDesign::gCircleRadius = whole(r / z);
        } else if (tool != 0) {
            shSelect.kind = Rubber::Solid;
            shSelect.rect = QRectF(band.left * z, band.top * z, std::max(band.right - band.left, 100.0) * z,
                                   std::max(band.bottom - band.top, 100.0) * z);
            shSelect.visible = true;
        } else {
            shSelect.kind = Rubber::Dotted;
            shSelect.rect = QRectF(band.left * z, band.top * z, (band.right - band.left) * z,
                                   (band.bottom - band.top) * z);
            shSelect.visible = true;
        }
        return true;
    }
    Q_UNUSED(button);
    return false;
}

dwRECT DesignController::bandFromRubber() const
{
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    if (gDesigner().gInsertTool == 3)
        return dwRECT(whole(linSelect.from.x() / z), whole(linSelect.from.y() / z), whole(linSelect.to.x() / z),
                      whole(linSelect.to.y() / z));
    const QRectF &s = shSelect.rect;
    return dwRECT(whole(s.left() / z), whole(s.top() / z), whole(s.left() / z + s.width() / z),
                  whole(s.top() / z + s.height() / z));
}

DesignController::MouseResult DesignController::MouseUp(int button, int shift, double X, double Y)
{
    MouseResult r;
    DesignerState &d = gDesigner();
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    const CPoint P = view.mDownPoint;
    const double c = X / z, b = Y / z;

    if (button == Right) {
        view.CalcSelCtrlRgn();
        r.popup = true;
        return r;
    }
    const bool bandShown = shSelect.visible || linSelect.visible;
    shSelect.visible = false;
    linSelect.visible = false;

    if (d.gEasyTableMode) {
        mbBandDrag = false;
        mbMoveDrag = false;
        mbResizeDrag = false;
        r.easyTable = true;
        return r;
    }

    if (mbResizeDrag) {
        mbResizeDrag = false;
        if (!view.mCurHandle) {
            r.out.tools += view.SetMenuStatus();
            return r;
        }
        if (designObject::lineOf(view.mCurHandle->source()))
            EndResizeLine(r.out);
        else
            EndResizeControl(r.out);
        r.setTlbXY = true;
        gDesignChanged = true;
        r.out.changed = true;
        return r;
    }

    if (mbMoveDrag) {
        mbMoveDrag = false;
        const dwRECT sel = view.SelCtrlRgn;
        if ((shift & Ctrl) != 0) {
            double dx = c - P.X, dy = b - P.Y;
            if (shift == (Shift | Ctrl)) {
                if (std::abs(dx) > std::abs(dy))
                    dy = 0;
                else
                    dx = 0;
            }
            r.out.add(view.fncCopy());
            r.out.add(view.fncFukusha(dx, dy));
        } else {
            const double dx = bandShown ? shSelect.rect.left() - sel.Left() * z : 0.0;
            const double dy = bandShown ? shSelect.rect.top() - sel.Top() * z : 0.0;
            // A press and release without movement, or a move the margins refuse, leaves the layout,
            // its snapshot and its changed mark alone.
            if ((std::lround(dx / z) != 0 || std::lround(dy / z) != 0) &&
                view.MoveAllowed(sel, dx, dy, view.Movexmax(), view.Moveymax(), false, 0)) {
                r.out.add(view.SaveUndo());
                view.MoveControl(sel, dx, dy, view.Movexmax(), view.Moveymax(), false, 0);
                view.CalcSelCtrlRgn();
                gDesignChanged = true;
                r.out.changed = true;
                r.out.repaint = true;
                r.out.refreshProperty = true;
            }
        }
        r.setTlbXY = true;
        return r;
    }

    if (mbBandDrag) {
        mbBandDrag = false;
        const int tool = d.gInsertTool;
        if (tool != 0) {
            const dwRECT R = bandFromRubber();
            if (!bandShown || !designDrag::InsertsObject(R, P, c, b))
                return r;
            mdlInitializeDesign::RECT rect{R.Left(), R.Top(), R.Right(), R.Bottom()};
            QString refusal;
            const DesignObject obj = mdlDesign::AddNewControl(view, rect, view.mintCurPage, toolbarFont, &refusal);
            if (designObject::isNone(obj)) {
                if (!refusal.isEmpty())
                    r.out.notice(refusal);
                return r;
            }
            designObject::setSelected(obj, true);
            view.mCurHandle = view.AddHandle(obj, true);
            view.CalcSelCtrlRgn();
            gDesignChanged = true;
            r.out.changed = true;
            d.gSelSource = obj;
            d.gSelKind = tool;
            r.out.refreshProperty = true;
            r.setTlbXY = true;
            shSelect.kind = Rubber::Solid;
        } else {
            const dwRECT R = bandFromRubber();
            // A click leaves a band of no size; it selects nothing new (a point would stand for the
            // whole page).
            const bool point = !bandShown || (R.Left() == R.Right() && R.Top() == R.Bottom());
            if (!point) {
                if (shift == 0)
                    r.out.add(view.SelectInRect(R, false));
                else if (shift == Shift)
                    r.out.add(view.SelectInRect(R, true));
                // A band fills the font name and size; the bold, italic and underline tools stay.
                r.setTlbFontNameSize = view.selectedCount() > 0 && designObject::hasFont(d.gSelKind);
            }
            view.CalcSelCtrlRgn();
        }
        r.out.repaint = true;
        r.out.tools += view.SetMenuStatus();
        return r;
    }
    return r;
}

dwRECT DesignController::EasyTableBand() const
{
    const QRectF &s = shSelect.rect;
    return EasyTable::BandOnPage(view, s.left(), s.top(), s.right(), s.bottom());
}

DesignOutcome DesignController::MakeEasyTable(const frmEasySpr::Result &result)
{
    return EasyTable::MakeEasyTable(view, EasyTableBand(), result, toolbarFont);
}

DesignController::Hover DesignController::HoverAt(double X, double Y)
{
    if (auto grab = view.HitGrab(X, Y)) {
        if (designObject::lineOf(grab->source()))
            return Hover::LineEnd;
        switch (view.mintGrabNo) {
        case 0:
        case 7: return Hover::GrabDiagonalDown;
        case 2:
        case 5: return Hover::GrabDiagonalUp;
        case 1:
        case 6: return Hover::GrabHorizontal;
        default: return Hover::GrabVertical;
        }
    }
    const double z = view.msngZoom > 0 ? view.msngZoom : 1.0;
    if (view.HitControl(X / z, Y / z, twipsPerPixel))
        return gDesigner().gLockControl ? Hover::MoveLocked : Hover::Move;
    return Hover::Default;
}

// --- Resizing ----------------------------------------------------------------------------------------

void DesignController::ResizeControl(double x, double y)
{
    if (!view.mCurHandle)
        return;
    const double z = view.msngZoom;
    const QRectF box = designDrag::ResizeBox(view.mintGrabNo, designObject::bounds(view.mCurHandle->source()),
                                             view.mDownPoint, x, y, view.paperWidth(), view.paperHeight());
    shSelect.kind = Rubber::Solid;
    shSelect.rect = QRectF(box.left() * z, box.top() * z, box.width() * z, box.height() * z);
    shSelect.visible = true;
}

void DesignController::EndResizeControl(DesignOutcome &out)
{
    shSelect.visible = false;
    const DesignObject obj = view.mCurHandle->source();
    RectMembers *box = designObject::rectOf(obj);
    if (!box)
        return;
    const double z = view.msngZoom;
    const QRectF &s = shSelect.rect;
    if (auto *circle = std::get_if<std::shared_ptr<CCirPrintStyle>>(&obj); circle && *circle) {
        const designDrag::CircleFit fit =
            designDrag::FitCircle(s.left() / z, s.top() / z, s.width() / z, s.height() / z, view.paperWidth(),
                                  view.paperHeight());
        box->Left = fit.left;
        box->Top = fit.top;
        box->Right = fit.left + fit.size;
        box->Bottom = fit.top + fit.size;
        (*circle)->rd = fit.size / 2;
    } else {
        box->Left = whole(s.left() / z);
        box->Top = whole(s.top() / z);
        box->Right = box->Left + whole(s.width() / z);
        box->Bottom = box->Top + whole(s.height() / z);
    }
    view.mCurHandle->SetGrabPos(z);
    view.CalcSelCtrlRgn();
    out.refreshProperty = true;
    out.repaint = true;
}

void DesignController::ResizeLine(int shift, double x, double y)
{
    if (!view.mCurHandle)
        return;
    const CLinePrintStyle *line = designObject::lineOf(view.mCurHandle->source());
    if (!line || !line->Pos1 || !line->Pos2)
        return;
    const double z = view.msngZoom;
    const designDrag::LineDrag drag =
        designDrag::DragLineEnd(view.mintGrabNo, *line, x, y, shift != 0, view.paperWidth(), view.paperHeight());
    linSelect = {true, drag.first * z, drag.second * z};
}

void DesignController::EndResizeLine(DesignOutcome &out)
{
    linSelect.visible = false;
    CLinePrintStyle *line = designObject::lineOf(view.mCurHandle->source());
    if (!line || !line->Pos1 || !line->Pos2)
        return;
    const double z = view.msngZoom;
    // The dragged end becomes the first, whichever end it was.
    line->Pos1->X = float(linSelect.from.x() / z);
    line->Pos1->Y = float(linSelect.from.y() / z);
    line->Pos2->X = float(linSelect.to.x() / z);
    line->Pos2->Y = float(linSelect.to.y() / z);
    view.mCurHandle->SetGrabPos(z);
    view.CalcSelCtrlRgn();
    out.refreshProperty = true;
    out.repaint = true;
}

// --- Keys --------------------------------------------------------------------------------------------

DesignOutcome DesignController::Nudge(Key key, int shift, const NudgeSteps &steps)
{
    DesignOutcome out;
    double step = shift == 0 ? steps.noShift : shift == Shift ? steps.shift : shift == Ctrl ? steps.ctrl : 0.0;
    step *= view.msngZoom;
    double dx = 0, dy = 0;
    int direction = 0;
    switch (key) {
    case Key::Left: dx = -step, direction = 1; break;
    case Key::Up: dy = -step, direction = 2; break;
    case Key::Right: dx = step, direction = 3; break;
    case Key::Down: dy = step, direction = 4; break;
    }
    // A nudge that moves nothing (no selection, no step, a refusal at the margin) takes no snapshot
    // and leaves the layout unchanged.
    if (step == 0 || !view.CalcSelCtrlRgn() ||
        !view.MoveAllowed(view.SelCtrlRgn, dx, dy, view.Movexmax(), view.Moveymax(), true, direction))
        return out;
    out.add(view.SaveUndo());
    view.MoveControl(view.SelCtrlRgn, dx, dy, view.Movexmax(), view.Moveymax(), true, direction);
    view.CalcSelCtrlRgn();
    gDesignChanged = true;
    out.changed = true;
    out.repaint = true;
    out.refreshProperty = true;
    return out;
}

DesignOutcome DesignController::DeleteKey()
{
    DesignOutcome out = view.DeleteSelection();
    view.ResetSelRgn();
    if (out.changed)
        out.refreshProperty = true;
    return out;
}

// --- Pages -------------------------------------------------------------------------------------------

DesignController::PageStatus DesignController::ShowPageStatus(int p, int max) const
{
    PageStatus s;
    s.text = QStringLiteral("%1ページ/%2ページ").arg(p).arg(max);
    const auto sheet = view.sheet();
    const bool multi = sheet && sheet->ShType != 0;
    auto set = [&s](const char *id, bool on) { s.tools.append({QString::fromLatin1(id), on}); };
    for (const char *id : {"IDM_MNUEDITPAGEDEL", "IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT",
                           "IDM_MNUVIEWLAST"})
        set(id, false);
    if (p == 1) {
        if (max >= 2) {
            set("IDM_MNUVIEWNEXT", true);
            set("IDM_MNUVIEWLAST", true);
            s.buttons[2] = s.buttons[3] = true;
            if (multi)
                set("IDM_MNUEDITPAGEDEL", true);
        }
    } else {
        set("IDM_MNUVIEWTOP", true);
        set("IDM_MNUVIEWBACK", true);
        s.buttons[0] = s.buttons[1] = true;
        if (multi)
            set("IDM_MNUEDITPAGEDEL", true);
        if (p < max) {
            set("IDM_MNUVIEWNEXT", true);
            set("IDM_MNUVIEWLAST", true);
            s.buttons[2] = s.buttons[3] = true;
        }
    }
    return s;
}

DesignController::PageStatus DesignController::SheetMnuSts()
{
    QList<ToolState> tools;
    const auto sheet = view.sheet();
    if (sheet) {
        mintMaxPage = view.PageCount();
        const bool multi = sheet->ShType != 0;
        for (const char *id : {"IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUEDITPAGEDEL"})
            tools.append({QString::fromLatin1(id), multi});
    }
    mintMaxPage = std::max(mintMaxPage, 1);
    if (mintMaxPage < view.mintCurPage) {
        // The page shown is gone: show the last one, with handles of its own objects.
        view.mintCurPage = mintMaxPage;
        view.ClearHandles();
        view.mCurHandle.reset();
        view.MakeHandles();
        view.ResetSelRgn();
    }
    PageStatus s = ShowPageStatus(view.mintCurPage, mintMaxPage);
    s.tools = tools + s.tools;
    return s;
}

DesignController::PageStatus DesignController::ChangePage(int n, QString *mainStatus)
{
    const int old = view.mintCurPage;
    const auto sheet = view.sheet();
    if (sheet)
        mintMaxPage = view.PageCount();
    switch (n) {
    case 0: view.mintCurPage = 1; break;
    case 1: view.mintCurPage = std::max(view.mintCurPage - 1, 1); break;
    case 2: view.mintCurPage = std::min(view.mintCurPage + 1, mintMaxPage); break;
    case 3: view.mintCurPage = mintMaxPage; break;
    default: break;
    }
    mdlSelectControl::ClearSelectControl(view.Tag, old);
    view.ClearHandles();
    view.mCurHandle.reset();
    view.MakeHandles();
    view.ResetSelRgn();
    if (mainStatus)
        *mainStatus = QStringLiteral("%1/%2ページ").arg(view.mintCurPage).arg(mintMaxPage);
    return ShowPageStatus(view.mintCurPage, mintMaxPage);
}

QString DesignController::OnePageRefusal()
{
    return QStringLiteral("ページﾞデザインが「1ページ」に設定されているため追加できません。") + QStringLiteral("\r") +
           QStringLiteral("ページを追加する場合は、シートプロパティのページデザインを「複数ページ」にしてください。");
}

std::optional<QString> DesignController::InsertPageRefusal() const
{
    const auto sheet = view.sheet();
    if (!sheet || sheet->ShType == 0)
        return OnePageRefusal();
    return std::nullopt;
}

DesignController::PageStatus DesignController::InsertPage(QString *mainStatus)
{
    const auto sheet = view.sheet();
    if (!sheet || sheet->ShType == 0 || !sheet->DPages)
        return {};
    sheet->DPages->Add(view.mintCurPage);
    sheet->MaxPage = sheet->MaxPage + 1;
    // The page in view stays in view under its new number.
    ++view.mintCurPage;
    mintMaxPage = sheet->MaxPage;
    gDesignChanged = true;
    if (mainStatus)
        *mainStatus = QStringLiteral("%1/%2ページ").arg(view.mintCurPage).arg(mintMaxPage);
    return ShowPageStatus(view.mintCurPage, mintMaxPage);
}

DesignController::PageStatus DesignController::AddPage()
{
    const auto sheet = view.sheet();
    if (!sheet || sheet->ShType == 0 || !sheet->DPages)
        return {};
    sheet->DPages->Add(0);
    sheet->MaxPage = sheet->MaxPage + 1;
    mintMaxPage = sheet->MaxPage;
    gDesignChanged = true;
    return ShowPageStatus(view.mintCurPage, mintMaxPage);
}

std::optional<QString> DesignController::DeletePageRefusal() const
{
    const auto sheet = view.sheet();
    if (!sheet || sheet->MaxPage <= 1)
        return QStringLiteral("これ以上削除できません");
    return std::nullopt;
}

DesignController::PageStatus DesignController::DeletePage()
{
    const auto sheet = view.sheet();
    if (!sheet || sheet->MaxPage <= 1 || !sheet->DPages)
        return {};
    sheet->DPages->Remove(view.mintCurPage);
    sheet->MaxPage = sheet->MaxPage - 1;
    if (sheet->MaxPage < view.mintCurPage)
        view.mintCurPage = sheet->MaxPage;
    mintMaxPage = sheet->MaxPage;
    view.ClearHandles();
    view.mCurHandle.reset();
    view.MakeHandles();
    view.ResetSelRgn();
    gDesignChanged = true;
    PageStatus s = ShowPageStatus(view.mintCurPage, mintMaxPage);
    s.tools += view.SetMenuStatus();
    return s;
}

// --- Label editing -----------------------------------------------------------------------------------

DesignController::LabelTyping::Action DesignController::LabelTyping::keyPress(bool enter, bool ctrl, bool composing)
{
    if (!enter) {
        m_typing = true;
        return Action::Pass;
    }
    if (ctrl)
        return Action::LineBreak;
    // An Enter that confirms the input method's composition belongs to the input method.
    if (composing)
        return Action::Swallow;
    if (m_typing)
        return Action::Swallow;
    return Action::End;
}

void DesignController::LabelTyping::keyRelease(bool enter, bool ctrlAlone)
{
    if (enter && ctrlAlone)
        return;
    m_typing = false;
}

std::shared_ptr<CLabelPrintStyle> DesignController::editedLabel() const
{
    if (!view.mCurHandle)
        return nullptr;
    if (auto *label = std::get_if<std::shared_ptr<CLabelPrintStyle>>(&view.mCurHandle->source()))
        return *label;
    return nullptr;
}

void DesignController::LabelTextChanged(const QString &text)
{
    const auto label = editedLabel();
    if (!label || label->Text == text)
        return;
    label->Text = text;
    gDesignChanged = true;
}
