#pragma once

#include "designer/DesignObject.h"
#include "designer/DesignerState.h"
#include "layout/CDesignSheet.h"
#include "layout/StdPicture.h"
#include "shell/MdlErrTrap.h"

#include <QList>
#include <QString>
#include <memory>

class DesignView;

// One row of the property window: the key ("ID" and four digits), the caption and the value text.
struct PropertyRow {
    QString key;
    QString caption;
    QString value;
};

// What an edit of a value did. Refused: the refusal (a warning box) or a conversion error (for the
// error reporter), and nothing in the layout changed. Accepted: the layout is changed and marked so,
// and the flags say what the windows refresh besides the repaint and the rebuilt rows.
struct PropertyChange {
    bool accepted = false;
    DesignNotice refusal;
    MdlErrTrap::ErrorInfo error;
    bool fontChanged = false;   // the format toolbar shows the reference object's font again
    bool pagesChanged = false;  // the design window re-reads its page status
    bool sizeChanged = false;   // the design window resizes its surface to the new paper
};

// The property window without its grid: the rows and values of what a design window has selected
// (the reference object, or the sheet when nothing is), the drop-down lists, and the edits with
// their conversions and checks. Every rebuild reads the layout afresh; every edit writes into it.
class PropertyModel {
public:
    // Rebuilds title and rows for the view's selection (gSelKind and gSelSource); the view may be
    // null, which leaves rows that need a page or a window empty.
    void ShowProperty(DesignView *view);
    QString title() const { return m_title; }
    const QList<PropertyRow> &rows() const { return m_rows; }
    // The value of a row, "" when the row is not shown.
    QString value(const QString &key) const;

    // Fills the keys and captions from count string-table texts "IDnnnn#caption" from base.
    void BuildRows(int base, int count);
    void ShowValues();

    // The drop-down list text of a row ("|"-separated; a leading "|" lets the user type), empty for
    // rows edited as plain text.
    QString SetRowList(const QString &key);
    // Rows that show and cannot be edited.
    static bool IsReadOnly(const QString &key);

    // Applies an edited value to every selected object of the page shown that has the member (or to
    // the sheet), after all its checks.
    PropertyChange ChangeData(const QString &key, const QString &text);

    enum class PaperChange { Accepted, OffPaper, Invalid };
    // A new paper (42: msngNewCx × msngNewCy) or orientation for the sheet, refused when an object of
    // the page shown would lie beyond a smaller paper, or when the paper leaves no room inside the
    // margins.
    PaperChange ChangePaperSize(int sizeNo);
    PaperChange ChangeOrientation(int orientation);
    float msngNewCx = 0;
    float msngNewCy = 0;

    // The picture and its scaling for every selected picture object of the page shown.
    void SetPicture(const std::shared_ptr<StdPicture> &picture, int zoom);

    // A special-input cell reference as printing reads it, or the empty text (which clears it).
    static bool IsCellName(const QString &text);

    // The eight colours: black, red, green, yellow, blue, magenta, cyan, white. Any other colour is
    // shown as black (index 0); any other index gives black.
    static int ColorToIndex(int32_t color);
    static int32_t IndexToColor(int index);

    // List builders.
    static QString ResListText(int base, int count);
    static QString DataSourceList(bool forData);
    // The items of a data source with their numbers; nothing for the special-input sheet.
    static QString DataItemList(int source);
    static QString CheckItemList(int source);
    // The font list: the sorted screen fonts, each followed by "|".
    QString fontList();

    // The run of rows (first string id and count) of a kind, 0 the sheet.
    static std::pair<int, int> rowRange(int kind);

private:
    QString sheetValue(const QString &key) const;
    QString objectValue(const QString &key) const;

    QString m_title = QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ");
    QList<PropertyRow> m_rows;
    DesignView *mfrmDesign = nullptr;
    std::shared_ptr<CDesignSheet> mobjSheet;
    std::shared_ptr<CDesignPage> mobjPage;
    int m_kind = 0;
    DesignObject mobjTarget;
    QString mstrFontList;
    bool m_fontListBuilt = false;
};
