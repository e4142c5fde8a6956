#pragma once

#include "print/wrappers/GdiObjects.h"

// Holds one pen: the stock white pen until a pen is created or given. A pen it created is deleted
// when it lets the pen go; a device context that has the pen selected keeps it alive until then.
class dwPen {
public:
    static constexpr int WHITE_PEN = gdi::WHITE_PEN;
    static constexpr int BLACK_PEN = gdi::BLACK_PEN;
    static constexpr int NULL_PEN = gdi::NULL_PEN;

    dwPen();
    ~dwPen();
    dwPen(const dwPen &) = delete;
    dwPen &operator=(const dwPen &) = delete;

    const gdi::Handle &hPen() const { return m_pen; }
    void setHPen(const gdi::Handle &pen);
    bool created() const { return m_created; }
    void Cleanup();
    // Index outside WHITE_PEN to NULL_PEN raises 30006 (after the held pen is let go).
    void GetStockObject(int index);
    // Width rounded half to even. The held pen is let go first; a pen Windows would refuse raises
    // 30000.
    void CreatePen(double style, double width, gdi::COLORREF color);

private:
    gdi::Handle m_pen;
    bool m_created = false;
};
