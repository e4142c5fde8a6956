/*
 * Maps paper codes 1 to 41, and the user size 256, to Qt page sizes and back. Paper sizes come
 * from the layout's paper table in twips. StandardPapers builds the named codes once; PageSizeOf
 * prefers Qt's predefined size when it matches the table within 0.6 mm, and PaperOf falls back to
 * the given dimensions. CodeOf goes the other way, first through Qt's own Windows id and then
 * through the table.
 */
#include "print/PaperCodes.h"

#include "layout/mdlGetPaperSize.h"

#include <cmath>

namespace paperCodes {

namespace {

// Twips of the layout's paper table to millimetres.
QSizeF millimetresOf(int code)
{
    CSize twips;
    mdlGetPaperSize::GetPaperSize(twips, int16_t(code), 0);
    // 56.7 twips per millimetre (1440 / 25.4 ≈ 56.69): 11906 twips give about 210 mm.
    return QSizeF(twips.cx / 56.7, twips.cy / 56.7);
}

bool sameSize(QSizeF a, QSizeF b, double tolerance)
{
    // Each dimension is checked on its own, and a difference equal to the tolerance still matches.
    return std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

}  // namespace

const QList<Paper> &StandardPapers()
{
    // Built once on first call; the static's initialisation runs only once.
    static const QList<Paper> papers = [] {
        // The index is the code minus 1; codes 24 to 26 are nullptr and are skipped, which leaves
        // 38 papers.
        static const char *names[] = {
            "Letter", "Letter Small", "Tabloid", "Ledger", "Legal", "Statement", "Executive", "A3", "A4", "A4 Small",
            "A5", "B4 (JIS)", "B5 (JIS)", "Folio", "Quarto", "10×14", "11×17", "Note", "Envelope #9",
            "Envelope #10", "Envelope #11", "Envelope #12", "Envelope #14", nullptr, nullptr, nullptr,
            "Envelope DL", "Envelope C5", "Envelope C3", "Envelope C4", "Envelope C6", "Envelope C65",
            "Envelope B4", "Envelope B5", "Envelope B6", "Envelope Italy", "Envelope Monarch", "Envelope 6 3/4",
            "US Std Fanfold", "German Std Fanfold", "German Legal Fanfold"};
        QList<Paper> list;
        for (int code = 1; code <= 41; ++code) {
            if (names[code - 1])
                list.append({code, QString::fromUtf8(names[code - 1])});
        }
        return list;
    }();
    return papers;
}

QString PaperName(int code)
{
    // Linear search; a code missing from the list, 256 among them, gives an empty string.
    for (const Paper &p : StandardPapers()) {
        if (p.code == code)
            return p.name;
    }
    return QString();
}

QPageSize PageSizeOf(int code, int widthTenthsMm, int lengthTenthsMm)
{
    if (code == kUserSize) {
        // The inputs are tenths of a millimetre: 2100 × 2970 become 210 × 297 mm.
        if (widthTenthsMm <= 0 || lengthTenthsMm <= 0)
            return QPageSize();
        return QPageSize(QSizeF(widthTenthsMm / 10.0, lengthTenthsMm / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    }
    const QSizeF mm = millimetresOf(code);
    // A code with no size in the table gives an invalid page size.
    if (mm.isEmpty())
        return QPageSize();
    // Qt's own size of the code when it is the same paper, so that printers know it by name.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom) {
        const QPageSize known(id);
        // Qt's size is used only when it is within 0.6 mm of the table in both dimensions.
        if (sameSize(known.size(QPageSize::Millimeter), mm, 0.6))
            return known;
    }
    // An exact custom size that carries the paper's name.
    return QPageSize(mm, QPageSize::Millimeter, PaperName(code), QPageSize::ExactMatch);
}

QPageSize PaperOf(int code, int widthTenthsMm, int lengthTenthsMm)
{
    const QPageSize size = PageSizeOf(code, widthTenthsMm, lengthTenthsMm);
    // When the code gives no size, the given dimensions are tried as a user size.
    return size.isValid() ? size : PageSizeOf(kUserSize, widthTenthsMm, lengthTenthsMm);
}

int CodeOf(const QPageSize &size)
{
    if (!size.isValid())
        return kUserSize;
    const int windowsId = size.windowsId();
    // Qt's Windows id is taken only when the code is named and its table size agrees within 1 mm.
    if (windowsId >= 1 && windowsId <= 41 && !PaperName(windowsId).isEmpty()
        && sameSize(size.size(QPageSize::Millimeter), millimetresOf(windowsId), 1.0))
        return windowsId;
    QSizeF mm = size.size(QPageSize::Millimeter);
    // The width is made no larger than the height before the sizes are compared, so a sideways
    // page matches its upright entry.
    if (mm.width() > mm.height())
        mm.transpose();
    // The first match in code order wins.
    for (const Paper &p : StandardPapers()) {
        if (sameSize(mm, millimetresOf(p.code), 1.0))
            return p.code;
    }
    return kUserSize;
}

}  // namespace paperCodes
