// The completed-work page of frmSinsei: the grid's layout, its cells stored into the record, its
// keys and its clipboard commands.
#include "entry/application/frmSinsei.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/company/CodeTables.h"
#include "entry/common/EntryGrid.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/mdlControlform.h"

#include <QLineEdit>

using namespace SinseiKojidaka;
using platform::SpreadGrid;
using platform::grid::Block;
using platform::grid::BorderBottom;
using platform::grid::BorderRight;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

void frmSinsei::buildGrid()
{
    ssKojidaka = new SpreadGrid;
    ssKojidaka->setObjectName(QStringLiteral("ssKojidaka"));
    AddGridPage(ssKojidaka);
    InitSpread();

    EntryGrid::Rules rules;
    rules.enterable = [](int col, int row) { return Enterable(col, row); };
    rules.imeMode = [](int col, int row) { return ImeMode(col, row); };
    rules.hintId = [](int col, int row) { return HintId(col, row); };
    // The number column takes digits only, typed or pasted, into its editor or over the cells.
    rules.accepts = [](int col, int, QChar c) { return col != NumberCol || EntryGrid::IsDigit(c); };
    rules.takes = [](int col, int row, const QString &text) { return Takes(col, row, text); };
    rules.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerGridKey(key, modifiers, col, row);
    };
    rules.showRecords = [this] { ShowSinseiData(1); };
    m_grid = new EntryGrid(this, ssKojidaka, rules);
    AddGrid(m_grid);

    connect(ssKojidaka, &SpreadGrid::cellChanged, this, &frmSinsei::ssKojidaka_Change);
}

void frmSinsei::InitSpread()
{
    SpreadGrid *g = ssKojidaka;
    g->setRedraw(false);
    g->setColHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setMaxCols(Cols);
    g->setMaxRows(Rows);
    g->setEnterAction(SpreadGrid::EnterAction::Right);

    g->setColWidth(CheckCol, 310);
    g->setColWidth(NumberCol, 300);
    g->setColWidth(KosyuCol, 2000);
    for (int c = FirstAmountCol; c <= LastAmountCol; ++c)
        g->setColWidth(c, 1500);
    for (int c = FirstBureauCol; c <= LastBureauCol; ++c)
        g->setColWidth(c, 310);
    g->setColWidth(CountCol, 500);
    g->setRowHeight(1, 240);
    g->setRowHeight(NameRow, 770);
    for (int r = FirstWorkRow; r <= TotalRow; ++r)
        g->setRowHeight(r, 270);

    const QRgb face = palette().color(QPalette::Button).rgb();
    auto fixed = [&](const Block &b, HAlign align = HAlign::Center) {
        g->changeFormat(b, [&](CellFormat &f) {
            f.kind = CellKind::Static;
            f.backColor = face;
            f.hAlign = align;
            f.wrap = true;
        });
    };
    fixed({1, 1, Cols, 2});
    fixed({1, NameRow, LastAmountCol, NameRow});
    fixed({CountCol, NameRow, CountCol, NameRow});

    g->changeFormat({FirstBureauCol, NameRow, LastBureauCol, NameRow}, [](CellFormat &f) {
        f.kind = CellKind::Text;
        f.multiLine = true;
        f.wrap = true;
        f.maxLength = BureauLength;
        f.hAlign = HAlign::Center;
    });
    g->changeFormat({KosyuCol, FirstWorkRow, KosyuCol, LastWorkRow}, [](CellFormat &f) {
        f.kind = CellKind::ComboEdit;
        f.items = KosyuNames();
        f.maxLength = KosyuLength;
    });
    g->changeFormat({NumberCol, FirstWorkRow, NumberCol, TotalRow}, [](CellFormat &f) {
        f.kind = CellKind::Text;
        f.maxLength = 2;
        f.hAlign = HAlign::Center;
    });
    g->changeFormat({FirstAmountCol, FirstWorkRow, LastAmountCol, TotalRow}, [](CellFormat &f) {
        f.kind = CellKind::Integer;
        f.intMin = 0;
        f.intMax = AmountMax;
        f.thousands = true;
        f.hAlign = HAlign::Right;
    });
    g->changeFormat({FirstAmountCol, TotalRow, LastAmountCol, TotalRow}, [](CellFormat &f) { f.intMax = TotalMax; });
    auto checks = [&](int c1, int c2) {
        g->changeFormat({c1, FirstWorkRow, c2, LastWorkRow}, [](CellFormat &f) {
            f.kind = CellKind::CheckBox;
            f.hAlign = HAlign::Center;
        });
    };
    checks(CheckCol, CheckCol);
    checks(FirstBureauCol, LastBureauCol);
    // Counts and the total row's caption are computed: shown, never typed into.
    auto computed = [&](const Block &b, HAlign align) {
        g->changeFormat(b, [align](CellFormat &f) {
            f.kind = CellKind::Static;
            f.hAlign = align;
        });
    };
    computed({CountCol, FirstWorkRow, CountCol, TotalRow}, HAlign::Right);
    computed({FirstBureauCol, TotalRow, LastBureauCol, TotalRow}, HAlign::Right);
    computed({CheckCol, TotalRow, CheckCol, TotalRow}, HAlign::Center);
    computed({KosyuCol, TotalRow, KosyuCol, TotalRow}, HAlign::Center);

    // Thin solid borders.
    auto borders = [&](const Block &b, bool right, bool bottom) {
        g->changeFormat(b, [right, bottom](CellFormat &f) {
            if (right)
                f.borders[BorderRight].on = true;
            if (bottom)
                f.borders[BorderBottom].on = true;
        });
    };
    borders({CheckCol, 1, CheckCol, 2}, true, false);
    borders({KosyuCol, 1, LastAmountCol, 2}, true, false);
    borders({FirstBureauCol, 1, CountCol, 1}, false, true);
    borders({CheckCol, NameRow, NumberCol, NameRow}, false, true);
    borders({FirstBureauCol, 2, CountCol, 2}, true, true);
    borders({CheckCol, NameRow, CheckCol, NameRow}, true, true);
    borders({KosyuCol, NameRow, CountCol, NameRow}, true, true);
    borders({1, FirstWorkRow, Cols, TotalRow}, true, true);

    g->setActiveCell(KosyuCol, FirstWorkRow);
    g->setRedraw(true);
}

void frmSinsei::ssKojidaka_Change(int col, int row)
{
    if (showing())
        return;
    // A pasted cell may hold what it held before: only a changed record marks the data.
    DataChangeScope changes;
    showCells(StoreCell(gSinseiData, col, row, ssKojidaka->text(col, row)));
}

void frmSinsei::showCells(const QList<CellUpdate> &updates)
{
    for (const CellUpdate &u : updates)
        ssKojidaka->setText(u.col, u.row, u.text);
}

bool frmSinsei::steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    const bool modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Steer steer = SteerKey(key, modified, col, row);
    switch (steer.action) {
    case KeyAction::MoveTo:
        m_grid->MoveTo(steer.col, steer.row);
        return true;
    case KeyAction::NextDocument:
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
        return true;
    case KeyAction::PreviousPage:
        ShowPage(1);
        focusInput(txtOther[9]);
        return true;
    case KeyAction::None:
        break;
    }
    return false;
}

void frmSinsei::InitKokkosyoItems()
{
    CodeTables::InitKokkosyoItems(gSinseiData);
    gDataChanged = true;
    ShowSinseiData(1);
}

bool frmSinsei::fncCopy() { return m_grid->Copy(); }
bool frmSinsei::fncCut() { return m_grid->Cut(); }
bool frmSinsei::fncPaste() { return m_grid->Paste(); }
bool frmSinsei::fncDelete() { return m_grid->Delete(); }
