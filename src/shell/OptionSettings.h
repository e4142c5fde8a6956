#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class CDesignSheet;

// What the options dialog edits besides the settings record: the print settings of every sheet of
// the layout and the user-given captions of four documents' その他 items. The dialog works on a copy
// and writes it back only on OK or Apply. Lengths are shown in millimetres and kept in twips, with the
// single-precision factor of 56.7 twips to the millimetre.
namespace OptionSettings {

constexpr float TwipsPerMillimetre = 56.7f;
// Print offsets of a sheet, in millimetres either way.
constexpr double MarginLimit = 90.0;
// Arrow-key steps of the designer, in millimetres.
constexpr double StepMinimum = 0.1;
constexpr double StepMaximum = 99.9;
// The longest caption a user can give.
constexpr int CaptionLength = 10;

// The number a typed text begins with, as the old conversions read boxes: blanks, a sign, digits and
// one decimal point; "12.5.1" is 12.5, "-" or "abc" is 0.
double LeadingNumber(const QString &text);

// twips / 56.7 with the given decimals, halves away from zero ("0.00" for 2, "0.0" for 1).
QString TwipsAsMillimetres(double twips, int decimals);

// A typed print offset limited to ±90 mm, in twips.
float MarginTwips(const QString &typed);
// A typed arrow-key step limited to 0.1 … 99.9 mm, as the box shows it ("0.0").
QString MoveStepText(const QString &typed);
// The step in a box, in twips.
float MoveStepTwips(const QString &boxText);
// A typed second-page offset in twips, limited to ±limitTwips (the sheet's width for the offset to
// the right, its height for the one down), kept fractional.
double SecondPageTwips(const QString &typed, double limitTwips);

// Print settings of one sheet as the dialog keeps them.
struct SheetPrint {
    QString name;
    float marginX = 0;  // print offset, twips
    float marginY = 0;
    int32_t prtMode = 0;  // 1: two pages on one sheet of paper
    double posiX = 0;     // offset of the second page, twips
    double posiY = 0;
};

// The second-page offsets checking two-up printing proposes: a portrait sheet puts the second page
// one sheet-width to the right, a landscape one a sheet-height down.
void SetTwoUpDefaults(SheetPrint &print, const CDesignSheet &sheet);

// Caption sets: 0 the application form (10), 1 the list of offices (3), 2 the change notice (2),
// 3 the staff roster (14: 事務, 分類1-3, 経験年数, その他1-9).
constexpr int CaptionSetCount = 4;

struct WorkingCopy {
    QList<SheetPrint> sheets;  // in layout order
    std::array<QStringList, CaptionSetCount> captions;

    // The current layout's sheets and the records' captions.
    static WorkingCopy FromCurrent();
    // The sheet of that name (letter case ignored); null when there is none.
    SheetPrint *sheet(const QString &name);

    // Writes every sheet's settings into the layout (second-page offsets rounded half to even) and
    // the captions into the records. Marks the layout changed when a sheet's setting really changed
    // and the data when a caption did.
    void Store() const;
};

QStringList CurrentCaptions(int set);

}  // namespace OptionSettings
