#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>

// What a spreadsheet cell is and how it looks: its kind with the input it takes, alignment, colours,
// borders and the lock that holds while the sheet is protected. Pure data, shared by the grid widget
// and by whatever stores a grid (the special-input sheet file).
namespace platform::grid {

enum class CellKind : quint8 {
    Text,       // one line, or several with multiLine
    Integer,    // whole number between intMin and intMax
    Date,       // a calendar date, normalised by the date normaliser below
    ComboEdit,  // drop-down whose text may also be typed
    ComboList,  // drop-down that takes only its items
    CheckBox,   // "1" ticked, "0" or empty cleared
    Static,     // shown, never edited
    Button,     // a push button; clicking it is reported
};

enum class CharSet : quint8 {
    Any,
    Digits,        // 0-9 only
    AlphaNumeric,  // half-width letters and digits only
    Capitals,      // half-width letters only, kept as capitals whether typed or pasted in lower case
};

enum class HAlign : quint8 { Left, Center, Right };
enum class VAlign : quint8 { Top, Center, Bottom };

enum BorderSide : int { BorderLeft = 0, BorderTop = 1, BorderRight = 2, BorderBottom = 3 };

struct Border {
    bool on = false;
    QRgb color = 0xFF000000;
    bool operator==(const Border &) const = default;
};

// A colour of 0 means "not set": the grid's own colour is used.
struct CellFormat {
    CellKind kind = CellKind::Text;
    bool multiLine = false;
    int maxLength = 0;  // characters; 0 = no limit
    CharSet charSet = CharSet::Any;
    qint64 intMin = INT_MIN;
    qint64 intMax = INT_MAX;
    // An integer cell shows its digits in groups of three ("1,234,567"); the text stays digits.
    bool thousands = false;
    QStringList items;   // drop-down entries
    QString buttonText;  // caption of a button cell
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool wrap = false;
    QRgb backColor = 0;
    QRgb foreColor = 0;
    std::array<Border, 4> borders{};
    bool locked = false;

    bool operator==(const CellFormat &) const = default;

    bool editable() const { return kind != CellKind::Static && kind != CellKind::Button; }
    // A stable byte key, used to share equal formats between cells.
    QByteArray key() const;
};

// How a cell takes a text that a user typed or pasted. Returns false when the cell refuses it (the
// cell keeps its text); otherwise `out` is the text to store: cut to the length limit, a date
// normalised, a check value as "1" or "0" (a check cell takes "1", "0" and, cleared, nothing).
bool acceptInput(const CellFormat &format, const QString &text, QString *out);

// Whether one typed character may enter an editor of the format (refused characters beep).
bool acceptsCharacter(const CellFormat &format, QChar ch);
// What accepted typing puts into the editor: capitals for a Capitals cell, else the text as typed.
QString typedText(const CellFormat &format, const QString &text);

// What a cell shows for its text: the digits of an integer cell with thousands grouped ("-1,234"),
// every other text as it is.
QString displayedText(const CellFormat &format, const QString &text);
// A run of digits (with an optional sign) grouped by three; any other text unchanged.
QString groupThousands(const QString &text);

// How a date cell reads what was typed: true with the stored form, false to refuse it. The default
// takes western dates ("2004/4/1", "2004-04-01", "20040401") and stores "yyyy/MM/dd"; the program
// installs its era-aware reading at start-up so that "H16/4/1" is taken as well.
using DateNormaliser = std::function<bool(const QString &typed, QString *stored)>;
void setDateNormaliser(DateNormaliser normaliser);  // an empty function restores the default
bool westernDate(const QString &typed, QString *stored);

}  // namespace platform::grid
