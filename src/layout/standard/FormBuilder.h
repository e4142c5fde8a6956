#pragma once

// The pieces the standard forms are drawn with. A form is written in millimetres from the paper's
// top-left corner (the layout stores twips); every data field, frame and check mark names its datum
// by group and item, by the item's name where the name is plain, by its number inside big regular
// tables. Labels, rules and boxes print under the user's setting (prt 0), so "データのみ" prints the
// data alone into a printed paper form.

#include "layout/CDesignSheet.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace standardLayouts {

constexpr double kTwipsPerMm = 56.7;
int32_t twips(double mm);

inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// A box on the paper in millimetres.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    // The part from offset `from` (mm from the left) that is `width` wide, full height.
    Box slice(double from, double width) const { return {x + from, y, width, h}; }
    // The part from offset `from` (mm from the top) that is `height` high, full width.
    Box band(double from, double height) const { return {x, y + from, w, height}; }
};

// Placement codes of text in its box (row × 3 + column).
enum Align : int {
    TopLeft = 0, TopCenter, TopRight,
    MidLeft, MidCenter, MidRight,
    BottomLeft, BottomCenter, BottomRight,
};

struct Text {
    double size = 9;
    bool gothic = false;
    bool bold = false;
    int align = MidLeft;
    bool equal = false;     // characters spread over the box width
    bool wrap = false;
    bool vertical = false;
};

// What a data field or frame prints: data group and item; list items name their row and the rows
// of a page.
struct Datum {
    int group = 0;
    int item = 0;
    int startRow = 1;
    int pageRows = 0;
    QString cell;  // special-input sheet cell ("A2P10"), group 23 only
};

// What a check mark tests: check group and item; list items name their row as data do.
struct Condition {
    int group = 0;
    int item = 0;
    int startRow = 1;
    int pageRows = 0;
};

// The 28 construction work types in code order (01 土木一式 … 28 清掃施設).
const QStringList &workTypeNames();
// The same, short enough for a narrow column head (タイル, とび・土工).
const QStringList &workTypeShortNames();

// Items by their names as the designer lists them. A name that is not in the group, or is in it
// twice, stops the generator: the forms must not name a datum by guess.
Datum D(int group, const QString &itemName);
Datum D(int group, int item);
Condition C(int group, const QString &itemName);
Condition C(int group, int item);
// The item on row r of a list of rowsPerPage rows per page.
Datum onRow(Datum d, int row, int rowsPerPage);
Condition onRow(Condition c, int row, int rowsPerPage);
// A cell of the special-input sheet.
Datum cell(const QString &reference);

// How an item of a sheet's groups that no object prints is accounted for.
// An item of a data group (check false) or of a check group (check true).
struct ItemKey {
    bool check = false;
    int group = 0;
    int item = 0;
    auto operator<=>(const ItemKey &) const = default;
};
struct ItemNote {
    enum Kind { OtherRendering, Absent } kind = Absent;
    ItemKey shownBy;  // the placed item that prints the same datum (OtherRendering)
    QString reason;
};
using ItemNotes = std::map<ItemKey, ItemNote>;

// The lines of a ruled table: xs are the column edges, ys the row edges.
struct Grid {
    std::vector<double> xs, ys;
    // The box of column c, row r (from 0), spanning cols columns and rows rows.
    Box cell(int c, int r, int cols = 1, int rows = 1) const;
    Box all() const { return cell(0, 0, int(xs.size()) - 1, int(ys.size()) - 1); }
};

class Form {
public:
    // Names the sheet and sets its paper: A4 (SizeNo 9) or A3 (8), portrait or landscape.
    Form(const QString &name, int sizeNo = 9, bool landscape = false);

    std::shared_ptr<CDesignSheet> sheet() const { return m_sheet; }
    const ItemNotes &notes() const { return m_notes; }
    // The paper in millimetres.
    double paperWidth() const;
    double paperHeight() const;

    // One design page repeated over the data pages, paged by kind; or fixed pages.
    void repeatOver(int mainSheetKind);

    void label(const Box &b, const QString &text, const Text &t = {});
    void field(const Box &b, const Datum &d, const Text &t = {});
    // A row of boxes, one character of the datum in each, the boxes filling b. The text ends in the
    // last box when rightAligned.
    void boxes(const Box &b, const Datum &d, int count, bool rightAligned = true, const Text &t = digitText());
    // Boxes whose lines come from a table around them: the characters only, in cells of b.
    void cellChars(const Box &b, const Datum &d, int count, const Text &t = digitText());
    // Prints whenTrue when the condition holds, else whenFalse.
    void mark(const Box &b, const Condition &c, const QString &whenTrue = QStringLiteral("○"),
              const QString &whenFalse = QString(), const Text &t = markText());

    // A choice printed as a word, ringed when the condition holds (or, with ringWhenTrue false, when
    // it does not). The word is centred in b and the ring drawn round it.
    void choice(const Box &b, const QString &word, const Condition &c, bool ringWhenTrue = true, double wordSize = 9.5);
    // 〒, three digit boxes, a dash and four digit boxes within b, centred in its height.
    void postalCode(const Box &b, const Datum &upper, const Datum &lower, double textSize = 10);
    // A date in parts from x within the band's height: the era the date is stored in, then the year,
    // the month and the day (the year's item and the two after it) each with its unit. Returns where
    // it ends.
    double eraDate(double x, const Box &band, const Datum &era, const Datum &year, double textSize = 10);
    // "該当の有無" and 有・無, the one ringed that the condition says, from (x, y), 59 mm wide.
    void yesNo(double x, double y, const Condition &c);
    // A word struck through with a double line (二重線) when the condition does not hold: the way a
    // paper form deletes the choices that do not apply.
    void struckUnless(const Box &b, const QString &word, const Condition &c, double wordSize = 9.5);

    void line(double x1, double y1, double x2, double y2, int width = 1, int style = 0);
    void hline(double x1, double x2, double y, int width = 1) { line(x1, y, x2, y, width); }
    void vline(double x, double y1, double y2, int width = 1) { line(x, y1, x, y2, width); }
    void rect(const Box &b, int width = 1);
    void circle(double cx, double cy, double radius, int width = 1, int style = 0);
    // Where a seal goes: 印 in a dotted ring.
    void seal(double cx, double cy, double radius = 6);
    // Draws the lines of a table: outer edge `outer` wide, inner lines `inner` wide. The first
    // `headColumns` columns are one cell from top to bottom (no row lines cross them).
    Grid grid(double x, double y, const std::vector<double> &colWidths, const std::vector<double> &rowHeights,
              int outer = 3, int inner = 1, int headColumns = 0);
    // The same edges without drawing them, for tables whose cells span rows or columns: each cell is
    // then ruled with rect().
    static Grid measure(double x, double y, const std::vector<double> &colWidths, const std::vector<double> &rowHeights);
    // A grid of equal columns or rows.
    static std::vector<double> repeat(double size, int n);

    // Coverage notes kept beside the source: items of the sheet's groups that print through another
    // item (a date as parts or composed, two-digit or plain, marks or a mark string) or not at all.
    void otherRendering(bool check, int group, int first, int last, const ItemKey &shownBy, const QString &reason);
    void absent(bool check, int group, int first, int last, const QString &reason);

    static Text digitText() { return {.size = 10, .align = MidCenter}; }
    static Text markText() { return {.size = 14, .align = MidCenter}; }

private:
    CDesignPage &page() const;

    std::shared_ptr<CDesignSheet> m_sheet;
    ItemNotes m_notes;
};

}  // namespace standardLayouts
