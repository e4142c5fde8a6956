#pragma once

#include "entry/common/DocumentForm.h"

class EntryGrid;
class QLabel;
class StripPage;
class TitleBox;

namespace platform {
class SpreadGrid;
struct GridKey;
}  // namespace platform

// The entry window of 様式３-２ (業態調書－有資格技術職員内訳): one grid of the 46 qualifications with
// the number of staff holding each, whether that number counts toward the total, the group subtotals
// and the total kept in step, and the 実人数 and 監理技術者 counts. Every count and tick goes into
// gSikakuSyokuinData as it changes.
class frmSikakuSyokuin : public DocumentForm {
    Q_OBJECT
public:
    explicit frmSikakuSyokuin(QWidget *parent = nullptr);
    ~frmSikakuSyokuin() override;

    // Record → grid.
    void ShowSikakuData();
    // A changed cell (a count or a tick) stored into the record.
    void ssSikaku_Change(int col, int row);

    StripPage *picPage = nullptr;
    TitleBox *lblTitle = nullptr;
    QLabel *lblNote = nullptr;
    platform::SpreadGrid *ssSikaku = nullptr;

private:
    void InitSpread();
    void arrangeBanner();
    void keyDown(platform::GridKey *key);

    EntryGrid *m_grid = nullptr;
};
