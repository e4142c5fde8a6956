#include "designer/DesignObject.h"

namespace designObject {

namespace {

template <class C, class T>
bool removeMember(C &collection, const T *member)
{
    const int position = collection.indexOf(member);
    return position > 0 && collection.Remove(position);
}

}  // namespace

int kindOf(const DesignObject &o)
{
    bool present = false;
    std::visit(
        [&](const auto &p) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
                present = p != nullptr;
        },
        o);
    return present ? int(o.index()) : 0;
}

bool isNone(const DesignObject &o) { return kindOf(o) == 0; }

bool same(const DesignObject &a, const DesignObject &b)
{
    if (isNone(a) || isNone(b))
        return isNone(a) && isNone(b);
    return a == b;
}

bool isSelected(const DesignObject &o)
{
    bool on = false;
    std::visit(
        [&](const auto &p) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
                on = p && p->Selected;
        },
        o);
    return on;
}

void setSelected(const DesignObject &o, bool on)
{
    std::visit(
        [&](const auto &p) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
                if (p)
                    p->Selected = on;
        },
        o);
}

RectMembers *rectOf(const DesignObject &o)
{
    RectMembers *rect = nullptr;
    std::visit(
        [&](const auto &p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (!std::is_same_v<P, std::monostate>) {
                if constexpr (std::is_base_of_v<RectMembers, typename P::element_type>)
                    rect = p.get();
            }
        },
        o);
    return rect;
}

CLinePrintStyle *lineOf(const DesignObject &o)
{
    if (const auto *p = std::get_if<std::shared_ptr<CLinePrintStyle>>(&o))
        return p->get();
    return nullptr;
}

CFont *fontOf(const DesignObject &o)
{
    CFont *font = nullptr;
    std::visit(
        [&](const auto &p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (!std::is_same_v<P, std::monostate>) {
                if constexpr (requires { p->Font; })
                    font = p && p->Font ? p->Font.get() : nullptr;
            }
        },
        o);
    return font;
}

bool hasFont(int kind) { return kind == 1 || kind == 2 || kind == 5 || kind == 6; }

int32_t Left(const DesignObject &o)
{
    if (const auto *r = rectOf(o))
        return r->Left;
    if (const auto *l = lineOf(o))
        return l->Left();
    return 0;
}

int32_t Top(const DesignObject &o)
{
    if (const auto *r = rectOf(o))
        return r->Top;
    if (const auto *l = lineOf(o))
        return l->Top();
    return 0;
}

int32_t Width(const DesignObject &o)
{
    if (const auto *r = rectOf(o))
        return r->Width();
    if (const auto *l = lineOf(o))
        return l->Width();
    return 0;
}

int32_t Height(const DesignObject &o)
{
    if (const auto *r = rectOf(o))
        return r->Height();
    if (const auto *l = lineOf(o))
        return l->Height();
    return 0;
}

dwRECT bounds(const DesignObject &o)
{
    const int64_t left = Left(o), top = Top(o);
    return dwRECT(int32_t(left), int32_t(top), int32_t(left + Width(o)), int32_t(top + Height(o)));
}

std::vector<DesignObject> objectsOf(const CDesignPage &page)
{
    std::vector<DesignObject> out;
    auto add = [&](const auto &collection) {
        if (collection)
            for (const auto &member : *collection)
                if (member)
                    out.emplace_back(member);
    };
    add(page.Labels);
    add(page.Datas);
    add(page.Wakus);
    add(page.Checks);
    add(page.Lines);
    add(page.Squares);
    add(page.Pics);
    add(page.Cirs);
    return out;
}

bool removeFrom(CDesignPage &page, const DesignObject &o)
{
    switch (kindOf(o)) {
    case PrintStyleLabel: return page.Labels && removeMember(*page.Labels, std::get<1>(o).get());
    case PrintStyleData: return page.Datas && removeMember(*page.Datas, std::get<2>(o).get());
    case PrintStyleLine: return page.Lines && removeMember(*page.Lines, std::get<3>(o).get());
    case PrintStyleSquare: return page.Squares && removeMember(*page.Squares, std::get<4>(o).get());
    case PrintStyleWaku: return page.Wakus && removeMember(*page.Wakus, std::get<5>(o).get());
    case PrintStyleChk: return page.Checks && removeMember(*page.Checks, std::get<6>(o).get());
    case PrintStylePic: return page.Pics && removeMember(*page.Pics, std::get<7>(o).get());
    case PrintStyleCir: return page.Cirs && removeMember(*page.Cirs, std::get<8>(o).get());
    }
    return false;
}

int countOf(const CDesignPage &page, int kind)
{
    auto count = [](const auto &c) { return c ? c->Count() : 0; };
    switch (kind) {
    case PrintStyleLabel: return count(page.Labels);
    case PrintStyleData: return count(page.Datas);
    case PrintStyleLine: return count(page.Lines);
    case PrintStyleSquare: return count(page.Squares);
    case PrintStyleWaku: return count(page.Wakus);
    case PrintStyleChk: return count(page.Checks);
    case PrintStylePic: return count(page.Pics);
    case PrintStyleCir: return count(page.Cirs);
    }
    return 0;
}

}  // namespace designObject
