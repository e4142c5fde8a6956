#pragma once

#include "designer/DesignObject.h"
#include "print/wrappers/dwRECT.h"

#include <array>
#include <memory>
#include <vector>

// The selection adorner of one print object: its grab squares, kept in screen twips of the page
// surface at the window's zoom, and its hit tests. Squares are numbered 0 top-left, 1 middle-left,
// 2 bottom-left, 3 top-middle, 4 bottom-middle, 5 top-right, 6 middle-right, 7 bottom-right; a line
// has 0 (its first end) and 1 (its second), a circle the four corners.
class CHandle {
public:
    CHandle() = default;
    CHandle(const DesignObject &source, double zoom) { setSource(source, zoom); }

    const DesignObject &source() const { return m_source; }
    // Replaces the object and recomputes the squares at the zoom.
    void setSource(const DesignObject &source, double zoom);

    // Recomputes the squares from the object at the zoom; nothing without an object.
    void SetGrabPos(double zoom);
    // The numbers of the squares the object has.
    std::vector<int> grabNumbers() const;
    const dwRECT &grab(int number) const { return mGrab[size_t(number & 7)]; }

    // Whether (x, y), screen twips, lies in a square (edges included) of the object while it is
    // selected; the first square in number order wins and goes to grabNo.
    bool InGrab(int &grabNo, double x, double y) const;
    // Whether (x, y), page twips, hits the object. A line and an unfilled rectangle are found within
    // their border width (in screen pixels of twipsPerPixel twips) plus 30 twips of their strokes;
    // every other object within 25 twips of its box.
    bool InHandle(double x, double y, double twipsPerPixel) const;

private:
    DesignObject m_source;
    std::array<dwRECT, 8> mGrab{};
};

// The handles of a page in hit-test order; positions from 1.
class CHandles {
public:
    using Ptr = std::shared_ptr<CHandle>;

    // Stores handle (a new one when null) for source: before position index when 1 <= index <=
    // Count, else at the end.
    Ptr Add(Ptr handle, int index, const DesignObject &source, double zoom);
    Ptr Item(int position) const;
    int Count() const { return int(m_items.size()); }
    bool Remove(int position);
    // 1-based position of a handle, 0 when absent.
    int indexOf(const CHandle *handle) const;
    void clear() { m_items.clear(); }

    std::vector<Ptr>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Ptr>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<Ptr> m_items;
};
