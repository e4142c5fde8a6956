#include "print/wrappers/GdiObjects.h"

#include "platform/Cp932.h"

#include <atomic>

namespace gdi {

namespace {
std::atomic<int> g_live{0};

template <class T>
std::shared_ptr<T> makeStock()
{
    // Stock objects live for the whole program.
    static auto object = std::make_shared<T>(true);
    return object;
}
}  // namespace

GdiObject::GdiObject(bool stock) : m_stock(stock)
{
    if (!m_stock)
        ++g_live;
}

GdiObject::~GdiObject()
{
    if (!m_stock)
        --g_live;
}

int GdiObject::liveCount() { return g_live.load(); }

Handle GetStockObject(int index)
{
    auto brush = [](int which, COLORREF color, int style) -> Handle {
        static std::shared_ptr<Brush> brushes[6];
        auto &b = brushes[which];
        if (!b) {
            b = std::make_shared<Brush>(true);
            b->color = color;
            b->style = style;
        }
        return b;
    };
    auto pen = [](int which, COLORREF color, int style) -> Handle {
        static std::shared_ptr<Pen> pens[3];
        auto &p = pens[which];
        if (!p) {
            p = std::make_shared<Pen>(true);
            p->color = color;
            p->style = style;
            p->width = 1;
        }
        return p;
    };
    switch (index) {
    case WHITE_BRUSH: return brush(0, RGB(255, 255, 255), BS_SOLID);
    case LTGRAY_BRUSH: return brush(1, RGB(192, 192, 192), BS_SOLID);
    case GRAY_BRUSH: return brush(2, RGB(128, 128, 128), BS_SOLID);
    case DKGRAY_BRUSH: return brush(3, RGB(64, 64, 64), BS_SOLID);
    case BLACK_BRUSH: return brush(4, RGB(0, 0, 0), BS_SOLID);
    case NULL_BRUSH: return brush(5, 0, BS_NULL);
    case WHITE_PEN: return pen(0, RGB(255, 255, 255), PS_SOLID);
    case BLACK_PEN: return pen(1, 0, PS_SOLID);
    case NULL_PEN: return pen(2, 0, PS_NULL);
    case SYSTEM_FONT: {
        static std::shared_ptr<Font> font;
        if (!font) {
            font = std::make_shared<Font>(true);
            font->lf.height = 16;
            font->lf.weight = 700;
            font->lf.faceName = QStringLiteral("System");
        }
        return font;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<Pen> CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_NULL)
        return nullptr;
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->width = std::max(width, 0);
    pen->color = color & 0xFFFFFF;
    return pen;
}

std::shared_ptr<Brush> CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->style = BS_SOLID;
    brush->color = color & 0xFFFFFF;
    return brush;
}

std::shared_ptr<Brush> CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto brush = std::make_shared<Brush>();
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->color = color & 0xFFFFFF;
    return brush;
}

std::shared_ptr<Font> CreateFontIndirect(const LogFont &lf)
{
    auto font = std::make_shared<Font>();
    font->lf = lf;
    // Fifteen characters are at most 30 bytes: only longer names need measuring, which is slow.
    if (lf.faceName.size() > 15 && platform::cp932::encode(lf.faceName).size() > 31) {
        // Cut at a character boundary rather than leave half a double-byte character behind.
        QString cut;
        int used = 0;
        for (QChar ch : lf.faceName) {
            const int n = AnsiByteLength(QString(ch));
            if (used + n > 31)
                break;
            cut += ch;
            used += n;
        }
        font->lf.faceName = cut;
    }
    return font;
}

}  // namespace gdi
