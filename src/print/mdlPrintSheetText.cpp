// Text objects: the label and data-field layers and the text routines they share.

#include "print/PrintSheetCommon.h"

#include "layout/CDesignSheet.h"
#include "layout/CStdFont.h"
#include "platform/Cp932.h"
#include "print/PrintDataSource.h"
#include "print/basLogicalFont.h"
#include "print/mdlFigureDrawEx.h"

#include <QRegularExpression>
#include <cmath>

namespace mdlPrintSheet {

using gdi::roundHalfEven;
using gdi::roundToInt;

namespace {

constexpr QChar kLongSoundMark(0x30FC);  // ー

// A font selected into a device context for a scope; the previous font comes back at its end.
class SelectedFont {
public:
    SelectedFont(GdiDevice *dc, const std::shared_ptr<gdi::Font> &font) : m_dc(dc)
    {
        if (font)
            m_previous = dc->SelectObject(font);
    }
    ~SelectedFont()
    {
        if (m_previous)
            m_dc->SelectObject(m_previous);
    }
    SelectedFont(const SelectedFont &) = delete;
    SelectedFont &operator=(const SelectedFont &) = delete;

private:
    GdiDevice *m_dc;
    gdi::Handle m_previous;
};

// VB's a \ b: both rounded to whole numbers, the quotient truncated.
int intDiv(double a, double b)
{
    const double bb = roundHalfEven(b);
    if (bb == 0)
        return 0;
    return int(std::trunc(roundHalfEven(a) / bb));
}

double clampedPoints(float size)
{
    return std::isfinite(size) && size > 0 ? std::min(double(size), 1000.0) : 1.0;
}

}  // namespace

void DrawEqualSpacedText(GdiDevice *dc, const QString &text, const dwRECT &rect, int row)
{
    if (!dc || text.isEmpty())
        return;
    const QSize first = dc->GetTextExtentPoint32(text.left(1));
    dwRECT copy = rect;
    if (row == 1)
        copy.setTop(rect.Top() + (rect.height() - first.height()) / 2);
    else if (row == 2)
        copy.setTop(rect.Top() + rect.height() - first.height());
    const int n = int(text.size());
    if (n == 1) {
        dc->DrawText(text, -1, rect.toQRect(), gdi::DT_CENTER);
        return;
    }
    const double w1 = first.width();
    const double wn = dc->GetTextExtentPoint32(text.right(1)).width();
    const double step = (rect.Right() - rect.Left() - (w1 + wn) / 2.0) / (n - 1);
    for (int i = 0; i < n; ++i) {
        const QString ch = text.mid(i, 1);
        const double wi = dc->GetTextExtentPoint32(ch).width();
        dwRECT r = copy;
        r.setLeft(roundToInt(rect.Left() + (w1 - wi) / 2.0 + step * i));
        dc->DrawText(ch, -1, r.toQRect(), 0);
    }
}

void DrawShrinkText(GdiDevice *dc, const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font)
{
    if (!dc)
        return;
    const double w = std::abs(rect.Right() - rect.Left());
    const double h = std::abs(rect.Bottom() - rect.Top());
    const QStringList lines = text.split(QLatin1Char('\r'));
    const int n = int(lines.size());
    QString measured = text;
    if (n > 1) {
        measured = lines.first();
        for (const QString &line : lines) {
            if (line.size() > measured.size())
                measured = line;
        }
    }
    // A size beyond any page would take as many steps as pixels to come down.
    if (!(font.SIZE() <= 4000))
        font.setSIZE(4000);
    for (;;) {
        SelectedFont selected(dc, basLogicalFont::CreateFontFromStdFont(&font));
        bool fits;
        if (wordWrap) {
            double added = 0;
            double charHeight = 0;
            for (const QString &line : lines) {
                const QSize extent = dc->GetTextExtentPoint32(line);
                charHeight = extent.height();
                if (extent.width() > w)
                    added += w > 0 ? roundHalfEven(extent.width() / w) : 1e9;
            }
            fits = charHeight * (n + added) < h;
        } else {
            const QSize extent = dc->GetTextExtentPoint32(measured);
            fits = extent.width() < w && n * extent.height() < h;
        }
        if (fits)
            return;
        const double old = roundHalfEven(font.SIZE());
        font.setSIZE(font.SIZE() - 1);
        if (roundHalfEven(font.SIZE()) == old)
            font.setSIZE(font.SIZE() - 1);
        if (font.SIZE() <= 1) {
            font.setSIZE(1);
            return;
        }
    }
}

int DrawFittedText(DrawTarget &target, GdiDevice *dc, const QString &text, int left, int top, int width, int height,
                   int spacing, uint32_t color, const QString &faceName)
{
    Q_UNUSED(target);
    Q_UNUSED(height);
    Q_UNUSED(color);
    if (!dc || text.isEmpty())
        return 0;
    // The condensed text keeps the object's colour, weight and style.
    gdi::LogFont lf = dc->currentFont()->lf;
    lf.faceName = faceName;
    lf.height = dc->GetTextExtentPoint32(text).height();
    lf.width = 0;
    auto font = gdi::CreateFontIndirect(lf);
    SelectedFont selected(dc, font);
    const int available = width;
    QSize extent = dc->GetTextExtentPoint32(text);
    if (extent.width() <= available)
        return -1;
    int charWidth = std::max(1, roundToInt(double(available) / std::max(AnsiByteLength(text), 1)));
    std::shared_ptr<gdi::Font> condensed;
    for (int attempt = 0; attempt < 21; ++attempt) {
        lf.width = charWidth;
        condensed = gdi::CreateFontIndirect(lf);
        dc->SelectObject(condensed);
        extent = dc->GetTextExtentPoint32(text);
        if (extent.width() <= available || charWidth <= 1)
            break;
        charWidth = charWidth > 5 ? roundToInt(charWidth * 0.9) : charWidth - 1;
    }
    const int n = int(text.size());
    const bool fits = extent.width() <= available;
    // The characters advance by their own extents, which, each rounded up to whole pixels, can add up
    // to more than the extent of the whole text; the room left is what remains after them.
    QVector<int> advances(n);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        advances[i] = dc->GetTextExtentPoint32(text.mid(i, 1)).width();
        total += advances[i];
    }
    // Text that cannot be made to fit is drawn at the smallest width, clipped to its box.
    const double gap = fits && n > 1 ? double(available - total) / (n - 1) + spacing : spacing;
    const QRect clip(left, top, std::max(available, 0), std::max(extent.height(), 1));
    // The characters one by one, each advancing by its own extent plus the gap, in one call.
    QVector<int> dx(n);
    double x = left;
    double drawn = 0;
    for (int i = 0; i < n; ++i) {
        const int advance = advances[i];
        const int from = roundToInt(x);
        x += advance + gap;
        drawn += advance + gap;
        dx[i] = roundToInt(x) - from;
    }
    dc->ExtTextOut(left, top, fits ? QRect() : clip, text, dx);
    return roundToInt(drawn - gap);
}

void DrawWrappedText(GdiDevice *dc, const QString &text, const dwRECT &box, int align, uint32_t color)
{
    if (!dc || text.isEmpty())
        return;
    const int boxWidth = box.width(), boxHeight = box.height();
    QStringList lines;
    for (const QString &paragraph : text.split(QStringLiteral("\r\n"))) {
        QString rest = paragraph;
        while (!rest.isEmpty()) {
            qsizetype fit = rest.size();
            while (fit > 0 && dc->GetTextExtentPoint32(rest.left(fit)).width() > boxWidth)
                --fit;
            if (fit == 0)
                break;  // a character wider than the box ends the paragraph
            lines << rest.left(fit);
            rest = rest.mid(fit);
        }
    }
    if (lines.isEmpty())
        return;
    dc->SetTextColor(color);
    const int h = dc->GetTextExtentPoint32(lines.first()).height();
    const int n = int(lines.size());
    const int column = (align >= 0 && align <= 8) ? align % 3 : 0;
    const int row = (align >= 0 && align <= 8) ? align / 3 : 0;
    for (int k = 0; k < n; ++k) {
        const int w = dc->GetTextExtentPoint32(lines[k]).width();
        int x = box.Left();
        if (column == 1)
            x = box.Left() + intDiv(boxWidth - w, 2);
        else if (column == 2)
            x = box.Left() + roundToInt(boxWidth - w);
        int y = box.Top() + h * k;
        if (row == 1)
            y = box.Top() + intDiv(boxHeight - h * n, 2) + h * k;
        else if (row == 2)
            y = roundToInt(box.Top() + boxHeight - double(h) * n + h * k);
        y = std::max(y, box.Top() + h * k);
        if (y >= box.Bottom())
            break;
        const QRect r(QPoint(std::max(x, box.Left()), y), QPoint(x + w - 1, std::min(y + h, box.Bottom()) - 1));
        dc->DrawText(lines[k], -1, r, gdi::DT_SINGLELINE);
    }
}

namespace {

// One character of vertical text in its cell; the long sound mark turned upright.
void drawVerticalChar(GdiDevice *dc, QChar ch, const QRect &cell, uint32_t flags, const dwRECT &box)
{
    const QRect clipped = cell.intersected(box.toQRect());
    if (clipped.isEmpty())
        return;
    if (ch != kLongSoundMark) {
        dc->DrawText(QString(ch), -1, cell, flags);
        return;
    }
    gdi::LogFont lf = dc->currentFont()->lf;
    const QSize extent = dc->GetTextExtentPoint32(QString(ch));
    lf.escapement = lf.orientation = -900;
    SelectedFont turned(dc, gdi::CreateFontIndirect(lf));
    // Turned a quarter clockwise about its origin, the glyph's box lies left of and below it.
    double cx = cell.left() + cell.width() / 2.0;
    if (flags & gdi::DT_RIGHT)
        cx = cell.right() + 1 - extent.height() / 2.0;
    else if (!(flags & gdi::DT_CENTER) && cell.width() > extent.height())
        cx = cell.left() + extent.height() / 2.0;
    const double cy = cell.top() + cell.height() / 2.0;
    dc->ExtTextOut(roundToInt(cx + extent.height() / 2.0), roundToInt(cy - extent.width() / 2.0), clipped,
                   QString(ch));
}

}  // namespace

void DrawVerticalText(GdiDevice *dc, const QString &input, const dwRECT &box, int align, bool wordWrap, bool equal)
{
    if (!dc)
        return;
    QString text = input;
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return;
    const int n = int(text.size());
    double cellW = 0, cellH = 0;
    QVector<int> heights;
    for (QChar ch : text) {
        const QSize s = dc->GetTextExtentPoint32(QString(ch));
        cellW = std::max(cellW, double(s.width()));
        cellH = std::max(cellH, double(s.height()));
        heights.append(s.height());
    }
    const int column = (align >= 0 && align <= 8) ? align % 3 : 0;
    const int row = (align >= 0 && align <= 8) ? align / 3 : 0;
    const int left = box.Left(), top = box.Top(), right = box.Right(), bottom = box.Bottom();
    const double boxW = box.width(), boxH = box.height();
    const uint32_t columnFlag = column == 1 ? uint32_t(gdi::DT_CENTER) : column == 2 ? uint32_t(gdi::DT_RIGHT) : 0u;
    // The column a single column of text takes: the left cell, the right cell or the whole width.
    int colLeft = left, colRight = right;
    if (column == 0)
        colRight = roundToInt(left + cellW);
    else if (column == 2)
        colLeft = roundToInt(right - cellW);

    if (equal) {
        if (n == 1) {
            drawVerticalChar(dc, text.at(0), box.toQRect(), gdi::DT_SINGLELINE | gdi::DT_VCENTER | columnFlag, box);
            return;
        }
        const double pitch = (boxH - cellH) / (n - 1);
        for (int i = 0; i < n; ++i) {
            const int y = roundToInt(top + (cellH - heights[i]) / 2.0 + pitch * i);
            drawVerticalChar(dc, text.at(i), QRect(QPoint(colLeft, y), QPoint(colRight - 1, y + heights[i] - 1)),
                             gdi::DT_CENTER | gdi::DT_SINGLELINE, box);
        }
        return;
    }

    static const uint32_t rowFlags[] = {0, gdi::DT_VCENTER | gdi::DT_SINGLELINE, gdi::DT_BOTTOM | gdi::DT_SINGLELINE};
    const uint32_t flags = rowFlags[row] | columnFlag;
    if (n == 1) {
        drawVerticalChar(dc, text.at(0), box.toQRect(), flags, box);
        return;
    }
    const int cellHeight = roundToInt(cellH);
    if (cellHeight <= 0)
        return;
    auto cellAt = [&](double x, double y, double x2) {
        return QRect(QPoint(roundToInt(x), roundToInt(y)), QPoint(roundToInt(x2) - 1, roundToInt(y + cellH) - 1));
    };

    if (wordWrap) {
        // A box lower than one cell holds no character.
        const int perColumn = int(boxH) / cellHeight;
        if (perColumn <= 0)
            return;
        const int columns = (n + perColumn - 1) / perColumn;
        double blockLeft = left;
        if (column == 1)
            blockLeft = roundHalfEven(left + boxW / 2.0 - columns / 2.0 * cellW);
        else if (column == 2)
            blockLeft = roundHalfEven(right - columns * cellW);
        const double fullTop = roundHalfEven(top + boxH / 2.0 - cellH * perColumn / 2.0);
        for (int j = 0; j < columns; ++j) {
            const int first = j * perColumn;
            const int count = std::min(perColumn, n - first);
            double x = blockLeft + (columns - 1 - j) * cellW;
            x = std::clamp(x, double(left), std::max(double(left), right - cellW));
            for (int k = 0; k < count; ++k) {
                double y;
                if (row == 0)
                    y = top + cellH * k;
                else if (row == 1)
                    y = (j == columns - 1 ? roundHalfEven(fullTop + cellH * (double(perColumn) * columns - n) / 2.0)
                                          : fullTop) + cellH * k;
                else
                    y = bottom - cellH * (count - k);
                drawVerticalChar(dc, text.at(first + k), cellAt(x, y, x + cellW), flags, box);
            }
        }
        return;
    }

    if (row == 0) {
        for (int i = 0; i < n; ++i) {
            const double y = top + (cellH - heights[i]) / 2.0 + cellH * i;
            if (y >= bottom)
                break;
            drawVerticalChar(dc, text.at(i), cellAt(colLeft, y, colRight), flags, box);
        }
    } else if (row == 1) {
        int start = 0;
        double y = top;
        if (cellH * n > boxH)
            start = std::clamp(roundToInt(n / 2.0 - intDiv(boxH / 2.0, cellH) + 1) - 1, 0, n - 1);
        else
            y = roundHalfEven(top + boxH / 2.0 - cellH * n / 2.0);
        for (int i = start; i < n && y < bottom; ++i, y += cellH)
            drawVerticalChar(dc, text.at(i), cellAt(colLeft, y, colRight), gdi::DT_CENTER | gdi::DT_SINGLELINE, box);
    } else {
        for (int i = n - 1; i >= 0; --i) {
            const double end = bottom + (cellH - heights[i]) / 2.0 - cellH * (n - 1 - i);
            if (end <= top)
                break;
            drawVerticalChar(dc, text.at(i), cellAt(colLeft, end - cellH, colRight), flags, box);
        }
    }
}

namespace {

// The font descriptor of a text object at the device's resolution: its cell height in pixels.
void fillStdFont(CStdFont &font, const CFont &f, int dpiX, bool label)
{
    QString name = f.Name;
    if (label && name.isEmpty())
        name = QStringLiteral("ＭＳ 明朝");
    font.setName(name);
    const double pixels = clampedPoints(f.SIZE) * effectiveZoom() * dpiX / 72.0;
    font.setSIZE(std::round(pixels * 10000.0) / 10000.0);
    font.setSIZE(roundHalfEven(font.SIZE()));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setCharset(1);
}

struct TextObject {
    QString text;
    const CFont *font;
    int align;
    bool equal;
    bool wordWrap;
    int reduce;
    int direct;
    int borderStyle;
    int32_t borderColor;
};

void drawObjectText(LayerContext &ctx, const TextObject &o, const PixelBox &b)
{
    GdiDevice *dc = ctx.dc;
    const dwRECT &inner = b.inner;
    const int row = (o.align >= 0 && o.align <= 8) ? o.align / 3 : 0;
    if (o.direct == 1) {
        DrawVerticalText(dc, o.text, inner, o.align, o.wordWrap, o.equal);
        return;
    }
    auto fittedTop = [&]() {
        const int h = dc->GetTextExtentPoint32(o.text.left(1)).height();
        if (row == 1)
            return inner.Top() + (inner.height() - h) / 2;
        if (row == 2)
            return inner.Top() + inner.height() - h;
        return inner.Top();
    };
    const QString face = dc->currentFont()->lf.faceName;
    if (o.equal) {
        if (o.reduce == 1 || o.reduce == 2) {
            DrawEqualSpacedText(dc, o.text, inner, row);
        } else if (DrawFittedText(ctx.target, dc, o.text, inner.Left(), fittedTop(), inner.width(), inner.height(), 0,
                                  0, face) < 0) {
            DrawEqualSpacedText(dc, o.text, inner, row);
        }
        return;
    }
    if (o.wordWrap) {
        DrawWrappedText(dc, o.text, inner, o.align, ctx.color(o.font->Color));
        return;
    }
    if (o.reduce == 1 || o.reduce == 2) {
        dc->DrawText(o.text, -1, inner.toQRect(), GetDrawTextFormat(o.align, false));
        return;
    }
    if (DrawFittedText(ctx.target, dc, o.text, inner.Left(), fittedTop(), inner.width(), inner.height(), 0, 0, face) < 0)
        dc->DrawText(o.text, -1, inner.toQRect(), GetDrawTextFormat(o.align, false));
}

void drawTextBorder(LayerContext &ctx, const PixelBox &b, int borderStyle, int32_t borderColor, bool label)
{
    const gdi::COLORREF c = ctx.color(borderColor);
    const double w = ctx.borderWidth();
    // On the designer's surface underlines sit half a millimetre up, clear of the outline.
    const double raise = 28.35 / ctx.tppY;
    switch (borderStyle) {
    case 1:
        ctx.boxBorder(b, c);
        break;
    case 2: {
        const double y = ctx.design() ? b.bottom - raise : b.bottom;
        mdlFigureDrawEx::DrawStyledLine(ctx.dc, b.left, y, b.right, y, c, 0, w, ctx.lineUnit);
        break;
    }
    case 3: {
        const double y = ctx.design() && label ? b.bottom - raise : b.bottom;
        mdlFigureDrawEx::DrawStyledLine(ctx.dc, b.left, y, b.right, y, c, 2, w, ctx.lineUnit);
        break;
    }
    case 4:
        mdlFigureDrawEx::DrawStyledLine(ctx.dc, b.left, b.bottom, b.right, b.bottom, c, 0, w, ctx.lineUnit);
        mdlFigureDrawEx::DrawStyledLine(ctx.dc, b.left, b.bottom - raise, b.right, b.bottom - raise, c, 0, w,
                                        ctx.lineUnit);
        break;
    default:
        break;
    }
}

// Steps shared by labels and data fields once the text is known: font, designer outline, colour,
// shrinking, text.
void drawTextObject(LayerContext &ctx, const TextObject &o, const PixelBox &b, bool label)
{
    GdiDevice *dc = ctx.dc;
    CStdFont stdFont;
    fillStdFont(stdFont, *o.font, dc->GetDeviceCaps(gdi::LOGPIXELSX), label);
    auto font = basLogicalFont::CreateFontFromStdFont(&stdFont);
    auto selected = std::make_unique<SelectedFont>(dc, font);
    if (ctx.design() && o.borderStyle != 1)
        ctx.designOutline(b);
    dc->SetTextColor(ctx.color(o.font->Color));
    if (o.reduce == 1) {
        selected.reset();
        DrawShrinkText(dc, o.text, b.inner, o.wordWrap, stdFont);
        selected = std::make_unique<SelectedFont>(dc, basLogicalFont::CreateFontFromStdFont(&stdFont));
    }
    drawObjectText(ctx, o, b);
    if (label)
        drawTextBorder(ctx, b, o.borderStyle, o.borderColor, true);
}

}  // namespace

void DrawLabelLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    for (const auto &label : *ctx.designPage->Labels) {
        if (!label || !label->Font || !PassesGate(GateRow::Plain, gAppOptions.PrtType, label->prt, mode))
            continue;
        if (ctx.outsideClip(label->Left, label->Top, label->Right, label->Bottom))
            continue;
        const PixelBox b = ctx.box(label->Left, label->Top, label->Right, label->Bottom);
        const TextObject o{label->Text, label->Font.get(), label->Align, label->Equal, label->WordWrap,
                           label->Reduce, label->Direct, label->BorderStyle, label->BorderColor};
        drawTextObject(ctx, o, b, true);
    }
}

void DrawDataLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    auto brush = std::make_shared<dwBrush>();
    if (ctx.design())
        brush->CreateSolidBrush(kDesignTint);
    else
        brush->GetStockObject(dwBrush::NULL_BRUSH);
    if (gCurrentDC)
        gCurrentDC->SelectBrush(brush);
    for (const auto &data : *ctx.designPage->Datas) {
        if (!data || !data->Font || !PassesGate(GateRow::DataFields, gAppOptions.PrtType, data->prt, mode))
            continue;
        if (ctx.outsideClip(data->Left, data->Top, data->Right, data->Bottom))
            continue;
        const PixelBox b = ctx.box(data->Left, data->Top, data->Right, data->Bottom);
        drawTextBorder(ctx, b, data->BorderStyle, data->BorderColor, false);
        const QString text = printData().GetPrintData(ctx.sheet->ShType, 2, data->shNo, data->DtNo, data->CellPosText,
                                                      data->StartRow, data->PageRows, data->ZeroMode, page,
                                                      ctx.sheet->MainShNo);
        const TextObject o{text, data->Font.get(), data->Align, data->Equal, data->WordWrap,
                           data->Reduce, data->Direct, data->BorderStyle, data->BorderColor};
        drawTextObject(ctx, o, b, false);
    }
    if (gCurrentDC) {
        gCurrentDC->SelectPen(nullptr);
        gCurrentDC->SelectBrush(nullptr);
    }
}

}  // namespace mdlPrintSheet
