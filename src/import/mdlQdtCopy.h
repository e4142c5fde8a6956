#pragma once

#include "import/QdtRecords.h"
#include "import/mdlCalcP.h"
#include "shell/MdlRegistory.h"

#include <QList>
#include <QString>
#include <array>

// What the import takes from the sibling's records into the open company data, item by item, and the
// selection of documents and items the dialog edits. Every copy overwrites its targets with the
// import record's values unchanged, but for a number its field cannot hold, which leaves the stored
// one; anything a rule does not name keeps its value. The applicant record, the review application
// and the technical staff are those of period or entry 0.
namespace mdlQdtCopy {

// The staff roster holds at most this many members.
constexpr int MaxMeibo = 10000;

// Company information items 0-17 (決算期日 … その他).
void CopyKihon(int item);
// Application items 0-7. 営業年数 (item 6) and 総職員数 (item 7) outside their boxes' range, 0-999
// and 0-999,999, leave the stored text; then the result is false.
bool CopySinsei(int item);
// Office items 0-6, into the first office. A city code (item 1) outside its column's five digits, or
// negative, leaves the stored one; then the result is false.
bool CopyEigyo(int item);
// What of a joint-venture member's figures an item left as stored: flags of CopyJV's result.
enum JVKeptFigure : unsigned {
    KeptStaff = 1u << 0,          // technical staff counts outside their cells' range
    KeptEquity = 1u << 1,         // another company's equity that is no finite number
    KeptSyokuin = 1u << 2,        // 職員数 outside 0-999,999
    KeptY = 1u << 3,              // 評点Y outside 0-2,000
    KeptW = 1u << 4,              // 評点W outside 0-2,000
    KeptEquityBeyond = 1u << 5,   // an equity beyond the ten digits either way its cell holds
};
// The JVKeptFigure flags of ① … ⑪.
using JVKept = std::array<unsigned, 11>;

// Joint-venture items 0-21: 0-10 technical staff of ① … ⑪, 11-21 equity, staff and the scores of
// ① … ⑪. ② … ⑥ go to the first sheet, ⑦ … ⑪ to the second, in its columns 0-4. A score or an
// equity of ① the calculation could not give leaves the stored one as it was. A count or score
// outside its cell's range (a member's staff count 0-99,999, the 「⑥or計」 column's 0-9,999,999), an
// equity beyond the ten digits of its cell and an equity of another company that is no finite number
// leave the stored one too, and the result has their flags.
unsigned CopyJV(int item);
// The joint-venture item that stores the scores Y and W, computed by the calculation, in ①.
constexpr int ScoreItem = 11;
// Change-notice items 0-3.
void CopyHenkou(int item);
// Staff roster items 0-20 from the full staff list, or items 1, 2, 4, 5 and 6 from the technical
// staff list (the others are not copied from it). Record k takes the source's member k. An empty
// record of either list (no name and nothing else) changes no record. The roster grows to the
// source's last member, up to MaxMeibo members, the new records joining the end of the display order
// (those of empty source records empty). False when the source held more members than the roster
// can take.
bool CopyMeibo(int item, bool fullList);

// An address in two lines: up to 30 characters stay whole in the first line (the second keeps its
// text); a longer one gives characters 31-60 to the second line, and the rest is dropped.
void SplitAddress(const QString &address, std::array<QString, 2> &lines);
// A staff number as the roster shows it: a number of at least four digits, zero as an empty text;
// a text that is not a number unchanged.
QString FormatSyokuinNo(const QString &text);

// The selection as the dialog holds it: Kihon 0-18 at 0-18, Sinsei 0-11 at 19-30, Eigyo at 34-40,
// JVDt at 41-62, Henko at 71-74, Meibo at 75-95; element 99 the document whose items the list shows
// (1-6, 0 before the first choice).
struct SelectionState {
    std::array<qint16, 100> mintCheck{};

    // The dialog opens from the stored selection.
    void Load(const QdtImportSelection &selection);
    // The stored selection after OK; elements the dialog does not show keep their values.
    void Save(QdtImportSelection &selection, bool fullList) const;
    // The element of item k of document 1-6 (-1 for a document or item that does not exist).
    static int Element(int document, int item);
    // The number of items of document 1-6.
    static int ItemCount(int document);
    // The string-table id of the caption of item k of document 1-6.
    static int ItemTextId(int document, int item);
};

// What OK does with the chosen items: company information first, then the calculation, then the
// application, offices, joint venture, change notice and staff. Sets gDataChanged.
struct ImportOutcome {
    mdlCalcP::CalcResult calc;
    bool meiboLimited = false;  // the staff list held more than the roster can take
    QString message;            // the completion message
};
ImportOutcome ApplySelection(const QdtImportSelection &selection);

// What the import left as stored for lying outside its field's range, or for being no number.
struct KeptFigures {
    JVKept jv{};              // the JVKeptFigure flags of ① … ⑪
    bool eigyoNensu = false;  // 営業年数 of the application
    bool syokuinSu = false;   // 総職員数 of the application
    bool cityCode = false;    // 市町村コード of the first office
};

// The completion message for a calculation by the current method. Where the scores were to be copied
// (joint-venture item 11 chosen), it says which of Y, W and the equity the calculation could not give,
// so that the stored one was kept, unless the table load has said so; otherwise none was copied and it
// names none. It names the figures kept, and the joint-venture members whose figures were kept.
QString CompletionMessage(bool meiboLimited, const mdlCalcP::CalcResult &calc, bool scoresCopied,
                          const KeptFigures &kept = {});

}  // namespace mdlQdtCopy
