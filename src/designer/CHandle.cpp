#include "designer/CHandle.h"

#include "designer/DesignValues.h"

#include <cmath>

namespace {

int32_t whole(double v) { return designValues::CRound(v).value_or(0); }

int32_t borderWidthOf(const DesignObject &o)
{
    if (const auto *line = designObject::lineOf(o))
        return line->BorderWidth;
    if (const auto *square = std::get_if<std::shared_ptr<CSquarePrintStyle>>(&o))
        return (*square)->BorderWidth;
    return 0;
}

}  // namespace

void CHandle::setSource(const DesignObject &source, double zoom)
{
    m_source = source;
    SetGrabPos(zoom);
}

void CHandle::SetGrabPos(double z)
{
    if (designObject::isNone(m_source))
        return;
    if (const auto *line = designObject::lineOf(m_source)) {
        auto square = [&](const CPoint &p) {
            const int32_t l = whole(z * p.X - 45), t = whole(z * p.Y - 45);
            return dwRECT(l, t, l + 90, t + 90);
        };
        mGrab[0] = line->Pos1 ? square(*line->Pos1) : dwRECT();
        mGrab[1] = line->Pos2 ? square(*line->Pos2) : dwRECT();
        return;
    }
    const RectMembers *box = designObject::rectOf(m_source);
    const int32_t FL = whole(z * box->Left - 90), FT = whole(z * box->Top - 90);
    const int32_t FR = whole(z * box->Right + 90), FB = whole(z * box->Bottom + 90);
    const int32_t myTop = whole((double(FT) + FB - 90) / 2), myBottom = whole((double(FT) + FB + 90) / 2);
    const int32_t mxLeft = whole((double(FL) + FR - 90) / 2), mxRight = whole((double(FL) + FR + 90) / 2);
    mGrab[0] = dwRECT(FL, FT, FL + 90, FT + 90);
    mGrab[1] = dwRECT(FL, myTop, FL + 90, myBottom);
    mGrab[2] = dwRECT(FL, FB - 90, FL + 90, FB);
    mGrab[3] = dwRECT(mxLeft, FT, mxRight, FT + 90);
    mGrab[4] = dwRECT(mxLeft, FB - 90, mxRight, FB);
    mGrab[5] = dwRECT(FR - 90, FT, FR, FT + 90);
    mGrab[6] = dwRECT(FR - 90, myTop, FR, myBottom);
    mGrab[7] = dwRECT(FR - 90, FB - 90, FR, FB);
}

std::vector<int> CHandle::grabNumbers() const
{
    switch (designObject::kindOf(m_source)) {
    case 0: return {};
    case PrintStyleLine: return {0, 1};
    case PrintStyleCir: return {0, 2, 5, 7};
    }
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

bool CHandle::InGrab(int &grabNo, double x, double y) const
{
    if (!designObject::isSelected(m_source))
        return false;
    for (const int n : grabNumbers()) {
        const dwRECT &g = mGrab[size_t(n)];
        if (g.Left() <= x && x <= g.Right() && g.Top() <= y && y <= g.Bottom()) {
            grabNo = n;
            return true;
        }
    }
    return false;
}

bool CHandle::InHandle(double x, double y, double twipsPerPixel) const
{
    const int kind = designObject::kindOf(m_source);
    if (kind == 0)
        return false;
    const double t = borderWidthOf(m_source) * twipsPerPixel + 30;

    if (const auto *line = designObject::lineOf(m_source)) {
        if (!line->Pos1 || !line->Pos2)
            return false;
        const double x1 = line->Pos1->X, y1 = line->Pos1->Y, x2 = line->Pos2->X, y2 = line->Pos2->Y;
        if (x1 == x2)
            return std::fabs(x - x1) <= t && std::min(y1, y2) - t <= y && y <= std::max(y1, y2) + t;
        if (y1 == y2)
            return std::fabs(y - y1) <= t && std::min(x1, x2) - t <= x && x <= std::max(x1, x2) + t;
        const double k = (y1 - y2) / (x2 - x1);
        const double d = std::fabs(k * x + y + (y1 * x2 - y2 * x1) / (x1 - x2)) / std::sqrt(k * k + 1);
        const double L = line->Left(), T = line->Top();
        return d <= t && L - t <= x && x <= L + line->Width() + t && T - t <= y && y <= T + line->Height() + t;
    }

    const RectMembers *box = designObject::rectOf(m_source);
    const double L = box->Left, T = box->Top, W = box->Width(), H = box->Height();
    const auto *square = std::get_if<std::shared_ptr<CSquarePrintStyle>>(&m_source);
    if (square && (*square)->Shape == 0) {
        // An unfilled rectangle is found on its border band only, never in its middle.
        const bool inOuter = L - t <= x && x <= L + W + t && T - t <= y && y <= T + H + t;
        const bool inInner = L + t <= x && x <= L + W - t && T + t <= y && y <= T + H - t;
        return inOuter && !inInner;
    }
    return L - 25 <= x && x <= L + W + 25 && T - 25 <= y && y <= T + H + 25;
}

CHandles::Ptr CHandles::Add(Ptr handle, int index, const DesignObject &source, double zoom)
{
    if (!handle)
        handle = std::make_shared<CHandle>();
    handle->setSource(source, zoom);
    if (index >= 1 && index <= Count())
        m_items.insert(m_items.begin() + (index - 1), handle);
    else
        m_items.push_back(handle);
    return handle;
}

CHandles::Ptr CHandles::Item(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return m_items[size_t(position - 1)];
}

bool CHandles::Remove(int position)
{
    if (position < 1 || position > Count())
        return false;
    m_items.erase(m_items.begin() + (position - 1));
    return true;
}

int CHandles::indexOf(const CHandle *handle) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == handle)
            return int(i) + 1;
    return 0;
}
