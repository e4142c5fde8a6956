#pragma once

#include "layout/CDesignPage.h"
#include "layout/PrintStyles.h"
#include "print/wrappers/dwRECT.h"

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

// A reference to one print object of any kind, shared with its page: the variant's index is the
// object's PrintStyleKind (0 none, 1 label … 8 circle).
using DesignObject = std::variant<std::monostate, std::shared_ptr<CLabelPrintStyle>, std::shared_ptr<CDataPrintStyle>,
                                  std::shared_ptr<CLinePrintStyle>, std::shared_ptr<CSquarePrintStyle>,
                                  std::shared_ptr<CWakuPrintStyle>, std::shared_ptr<CChkPrintStyle>,
                                  std::shared_ptr<CPicPrintStyle>, std::shared_ptr<CCirPrintStyle>>;

namespace designObject {

// The PrintStyleKind; 0 for none (also for a null reference).
int kindOf(const DesignObject &o);
bool isNone(const DesignObject &o);
// Whether two references name the same object (two nones are the same).
bool same(const DesignObject &a, const DesignObject &b);

bool isSelected(const DesignObject &o);
void setSelected(const DesignObject &o, bool on);

// The box of every kind but lines (nullptr for lines and none).
RectMembers *rectOf(const DesignObject &o);
CLinePrintStyle *lineOf(const DesignObject &o);
// The font of labels, data fields, frames and check marks (nullptr for the others).
CFont *fontOf(const DesignObject &o);
// Whether the kind carries a font (1, 2, 5, 6).
bool hasFont(int kind);

int32_t Left(const DesignObject &o);
int32_t Top(const DesignObject &o);
int32_t Width(const DesignObject &o);
int32_t Height(const DesignObject &o);
// (Left, Top, Left + Width, Top + Height): for a line its derived bounds, whose right and bottom are
// its larger end coordinates.
dwRECT bounds(const DesignObject &o);

// Every object of a page in hit-test order: labels, data fields, frames, check marks, lines,
// rectangles, pictures, circles, each kind in its collection's order.
std::vector<DesignObject> objectsOf(const CDesignPage &page);

// Whether T is one of the kinds listed.
template <class T, class... Kinds>
constexpr bool isOneOf = (std::is_same_v<T, Kinds> || ...);

// Calls f(object) on every object of a page in the order of the layout file's blocks: labels, data
// fields, lines, rectangles, frames, check marks, pictures, circles.
template <class F>
void forEachObject(const CDesignPage &page, F &&f)
{
    auto run = [&](const auto &collection) {
        if (collection)
            for (const auto &o : *collection)
                if (o)
                    f(*o);
    };
    run(page.Labels);
    run(page.Datas);
    run(page.Lines);
    run(page.Squares);
    run(page.Wakus);
    run(page.Checks);
    run(page.Pics);
    run(page.Cirs);
}

// The same for the selected objects of the kinds listed (every kind when none is listed).
template <class... Kinds, class F>
void forEachSelected(const std::shared_ptr<CDesignPage> &page, F &&f)
{
    if (!page)
        return;
    forEachObject(*page, [&](auto &o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (sizeof...(Kinds) == 0 || isOneOf<T, Kinds...>)
            if (o.Selected)
                f(o);
    });
}

// Calls f(object) on the object a reference names; nothing for none.
template <class F>
void withObject(const DesignObject &o, F &&f)
{
    std::visit(
        [&](const auto &p) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
                if (p)
                    f(*p);
        },
        o);
}

// Removes the object from its page's collection; false when it is not there.
bool removeFrom(CDesignPage &page, const DesignObject &o);
// The number of objects of a kind on a page.
int countOf(const CDesignPage &page, int kind);

}  // namespace designObject
