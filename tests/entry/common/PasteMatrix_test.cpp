// Every grid of the program, every cell of a row the user can change, every hostile text, every way
// in: what the window's record then holds is what it held, or the one value the text brings (whole,
// its leading postal code or phone number, or the start of free text), never another value; every
// other cell keeps its value; the grid shows what is stored; nothing is stored that the data file
// cannot hold. And a cell's text copied and pasted back over itself changes nothing.

#include "data/RecordSet.h"
#include "entry/application/GyotaiSheet.h"
#include "entry/application/JVKeieiGrid.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/KibouGrid.h"
#include "entry/application/KojiUtiPages.h"
#include "entry/application/SikakuTable.h"
#include "entry/application/SinseiKojidaka.h"
#include "entry/application/frmJVTyousyo.h"
#include "entry/application/frmSinsei.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PasteInvariant.h"
#include "entry/common/SampleCompanyWindows.h"
#include "entry/company/EigyoSheets.h"
#include "entry/company/frmEigyo.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/KyokaInfo.h"
#include "entry/roster/BetuSheet.h"
#include "entry/roster/HenkouSheet.h"
#include "entry/roster/MeiboSinglePage.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "sheets/frmSpread.h"
#include "shell/ssActTlb.h"
#include "print/data/SpreadCellTable.h"

#include <QMenuBar>
#include <QApplication>
#include <QClipboard>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

using entrytest::key;
using entrytest::pasteKey;
using pasteinvariant::u;

struct Cell {
    int col, row;
    bool operator<(const Cell &o) const { return std::tie(col, row) < std::tie(o.col, o.row); }
    bool operator==(const Cell &o) const = default;
};

std::string nameOf(Cell c) { return "cell " + std::to_string(c.col) + "," + std::to_string(c.row); }

// The ways text reaches a cell.
enum class Way {
    CtrlV,         // Ctrl+V on the cell at rest
    PasteCommand,  // the paste command of the frame (貼り付け) or of the window's toolbar, at rest
    EditorPaste,   // F2, the whole text selected, Ctrl+V, Return
    Commit,        // F2, the whole text selected, an input method's commit, Return
    CommitAtRest,  // an input method's commit on the cell at rest, which opens its editor, Return
    Block,         // Ctrl+V over a selected block of two rows of two cells
};

const char *nameOf(Way way)
{
    switch (way) {
    case Way::CtrlV: return "Ctrl+V at rest";
    case Way::PasteCommand: return "the paste command at rest";
    case Way::EditorPaste: return "Ctrl+V into the editor";
    case Way::Commit: return "a commit into the editor";
    case Way::CommitAtRest: return "a commit at rest";
    case Way::Block: return "Ctrl+V over a block";
    }
    return "";
}

// One grid of a window as the test drives it: its cells, what it shows, what the window's record
// holds behind each cell, and how it is put back between cases.
class Surface {
public:
    virtual ~Surface() = default;
    virtual QString shown(Cell c) const = 0;
    // What the window's record holds for the cell, as the cell shows it.
    virtual QString stored(Cell c) const = 0;
    // The records as they were before the first case, and the grid showing them.
    virtual void reset() = 0;
    // The cells of the tested row the user can change.
    virtual std::vector<Cell> cells() const = 0;
    // Whether a cell beside the tested ones is one the user can change (a computed total is not).
    virtual bool changeable(Cell c) const = 0;
    // The cells whose values a paste into the tested row must leave as they are.
    virtual std::vector<Cell> around() const = 0;
    // The keyboard on the cell, at rest, no block selected.
    virtual void activate(Cell c) = 0;
    virtual bool editing() const = 0;
    // The paste command of the frame or the window; false where there is none.
    virtual bool pasteCommand() = 0;
    // Selects the block of two rows of two cells from the cell; false where the grid takes no blocks.
    virtual bool selectBlock(Cell c) = 0;
    // Copies the cell at rest as the user does.
    virtual void copy(Cell c) = 0;
    // The cells go into a data file of code page 932; else into a file that holds every character.
    bool fileText = true;
};

// A spreadsheet grid of a window.
class SpreadSurface : public Surface {
public:
    struct Spec {
        platform::SpreadGrid *grid = nullptr;
        int row = 1;
        // Empty: the grid's source, which reads the window's records.
        std::function<QString(int col, int row)> stored;
        // Whether the window lets the cursor into a cell; empty: every cell its format lets change.
        std::function<bool(int col, int row)> enterable;
        std::function<bool()> pasteCommand;
        // Puts the grid back after the records were; empty: the cells around are written again from
        // the records (the source's grids are drawn again).
        std::function<void()> reshow;
        bool blocks = true;
        bool fileText = true;
        // The last column tested (0: every one): a sheet of many columns alike is tested by its first.
        int lastCol = 0;
    };
    SpreadSurface(Spec spec, std::function<void()> resetRecords)
        : m_spec(std::move(spec)), m_resetRecords(std::move(resetRecords))
    {
        fileText = m_spec.fileText;
    }
    platform::SpreadGrid *grid() const { return m_spec.grid; }

    QString shown(Cell c) const override { return grid()->text(c.col, c.row); }
    QString stored(Cell c) const override
    {
        return m_spec.stored ? m_spec.stored(c.col, c.row) : grid()->source().text(c.col, c.row);
    }
    void reset() override
    {
        if (grid()->editMode())
            grid()->setEditMode(false);
        m_resetRecords();
        if (m_spec.reshow) {
            m_spec.reshow();
        } else if (!m_spec.stored) {
            grid()->refreshView();
        } else {
            for (const Cell &c : around())
                grid()->setText(c.col, c.row, stored(c));
        }
    }
    bool changeable(Cell c) const override
    {
        if (c.col < 1 || c.row < 1 || c.col > grid()->maxCols() || c.row > grid()->maxRows())
            return false;
        const platform::grid::CellFormat &f = grid()->cellFormat(c.col, c.row);
        if (!f.editable() || grid()->cellLocked(c.col, c.row) || grid()->colWidth(c.col) == 0)
            return false;
        return !m_spec.enterable || m_spec.enterable(c.col, c.row);
    }
    std::vector<Cell> cells() const override
    {
        std::vector<Cell> out;
        const int last = m_spec.lastCol > 0 ? std::min(m_spec.lastCol, grid()->maxCols()) : grid()->maxCols();
        for (int col = 1; col <= last; ++col)
            if (changeable({col, m_spec.row}))
                out.push_back({col, m_spec.row});
        return out;
    }
    std::vector<Cell> around() const override
    {
        std::vector<Cell> out;
        for (int row = std::max(1, m_spec.row - 1); row <= std::min(grid()->maxRows(), m_spec.row + 2); ++row)
            for (int col = 1; col <= grid()->maxCols(); ++col)
                out.push_back({col, row});
        return out;
    }
    void activate(Cell c) override
    {
        grid()->setFocus(Qt::OtherFocusReason);
        grid()->clearSelection();
        grid()->setActiveCell(c.col, c.row);
    }
    bool editing() const override { return grid()->editMode(); }
    bool pasteCommand() override { return m_spec.pasteCommand && m_spec.pasteCommand(); }
    bool selectBlock(Cell c) override
    {
        if (!m_spec.blocks)
            return false;
        activate(c);
        grid()->setSelection({c.col, c.row, std::min(c.col + 1, grid()->maxCols()), std::min(c.row + 1, grid()->maxRows())});
        return true;
    }
    void copy(Cell c) override
    {
        activate(c);
        key(Qt::Key_C, QString(QChar(0x03)), Qt::ControlModifier);
    }

private:
    Spec m_spec;
    std::function<void()> m_resetRecords;
};

// A flexible grid of a staff editor (cells from 0; Ctrl+V at rest opens the editor with the paste).
class FlexSurface : public Surface {
public:
    FlexSurface(platform::FlexGrid *grid, int row, std::function<QString(int col, int row)> stored)
        : m_grid(grid), m_row(row), m_stored(std::move(stored))
    {
        for (int r = 0; r < m_grid->rows(); ++r)
            for (int c = 0; c < m_grid->cols(); ++c)
                m_texts.push_back(m_grid->textMatrix(r, c));
    }
    QString shown(Cell c) const override { return m_grid->textMatrix(c.row, c.col); }
    QString stored(Cell c) const override { return m_stored(c.col, c.row); }
    void reset() override
    {
        if (m_grid->isEditing())
            m_grid->cancelEdit();
        for (int r = 0; r < m_grid->rows(); ++r)
            for (int c = 0; c < m_grid->cols(); ++c)
                m_grid->setTextMatrix(r, c, m_texts[size_t(r * m_grid->cols() + c)]);
    }
    bool changeable(Cell c) const override
    {
        if (c.col < m_grid->fixedCols() || c.row < m_grid->fixedRows() || c.col >= m_grid->cols() || c.row >= m_grid->rows())
            return false;
        // A cell whose editor the window lets open.
        auto *self = const_cast<FlexSurface *>(this);
        self->activate(c);
        m_grid->editCell();
        const bool opens = m_grid->isEditing();
        if (opens)
            m_grid->cancelEdit();
        return opens;
    }
    std::vector<Cell> cells() const override
    {
        std::vector<Cell> out;
        for (int col = 0; col < m_grid->cols(); ++col)
            if (changeable({col, m_row}))
                out.push_back({col, m_row});
        return out;
    }
    std::vector<Cell> around() const override
    {
        std::vector<Cell> out;
        for (int row = m_grid->fixedRows(); row < m_grid->rows(); ++row)
            for (int col = m_grid->fixedCols(); col < m_grid->cols(); ++col)
                out.push_back({col, row});
        return out;
    }
    void activate(Cell c) override
    {
        m_grid->setFocus(Qt::OtherFocusReason);
        m_grid->setCurrentCell(c.row, c.col);
    }
    bool editing() const override { return m_grid->isEditing(); }
    bool pasteCommand() override { return false; }
    bool selectBlock(Cell) override { return false; }
    void copy(Cell c) override
    {
        // The staff editors' grids offer no copy of their own: the cell's text is what the user
        // selects in its editor and copies.
        QGuiApplication::clipboard()->setText(shown(c));
    }

private:
    platform::FlexGrid *m_grid;
    int m_row;
    std::function<QString(int col, int row)> m_stored;
    std::vector<QString> m_texts;
};

// What a column of a grid holds, found by what it takes.
struct Column {
    Cell cell;
    bool freeText = false;
    int digits = 0;  // the most digits it takes as a number (0: none)
};

class PasteMatrix : public entrytest::SampleCompanyWindows {
protected:
    void SetUp() override
    {
        SampleCompanyWindows::SetUp();
        setRosterEditors(&m_editors);
    }
    void TearDown() override
    {
        m_single.reset();
        m_sennin.reset();
        m_kyoka.reset();
        setRosterEditors(nullptr);
        SampleCompanyWindows::TearDown();
    }

    // Takes the records as they are now as those every case starts from.
    std::function<void()> keepRecords()
    {
        m_seeded = gRecordSet;
        gDataChanged = false;
        return [this] { gRecordSet = m_seeded; };
    }

    std::function<bool()> framePaste()
    {
        return [this] {
            frame->ToolClick(QStringLiteral("IDM_MNUEDITPASTE"));
            return testsupport::turnEventLoopUntil([this] { return !frame->TimerEdit()->isActive(); });
        };
    }

    static std::function<bool(int, int)> enterableOf(QWidget *form, platform::SpreadGrid *grid)
    {
        for (EntryGrid *rules : form->findChildren<EntryGrid *>())
            if (rules->grid() == grid)
                return [rules](int col, int row) { return rules->Enterable(col, row); };
        return {};
    }

    // A document window's grid.
    std::unique_ptr<Surface> documentGrid(int index, const char *name, int row,
                                          std::function<QString(int, int)> stored = {},
                                          const std::function<void(QWidget *)> &prepare = {})
    {
        QWidget *form = document(index);
        if (!form)
            return nullptr;
        if (prepare)
            prepare(form);
        auto *grid = form->findChild<platform::SpreadGrid *>(QString::fromLatin1(name));
        if (!grid)
            return nullptr;
        SpreadSurface::Spec spec;
        spec.grid = grid;
        spec.row = row;
        spec.stored = std::move(stored);
        spec.enterable = enterableOf(form, grid);
        spec.pasteCommand = framePaste();
        return std::make_unique<SpreadSurface>(std::move(spec), keepRecords());
    }

    // The special-input sheet over its table; the cells the cases may reach are put back.
    std::unique_ptr<Surface> prefectureSheet()
    {
        frameCommands::sheets().mnuViewSpread_Click();
        frmSpread *w = frmSpread::instance();
        if (!w)
            return nullptr;
        if (!w->filled())
            w->Timer1_Timer();
        QCoreApplication::processEvents();
        std::map<Cell, QString> opened;
        for (int row = 1; row <= 4; ++row)
            for (int col = 1; col <= 5; ++col)
                opened[Cell{col, row}] = gSpreadCells.text(col, row);
        SpreadSurface::Spec spec;
        spec.grid = w->ssGrid;
        spec.row = 2;
        spec.stored = [](int col, int row) { return gSpreadCells.text(col, row); };
        spec.reshow = [w] { w->ssGrid->refreshView(); };
        spec.pasteCommand = framePaste();
        spec.fileText = false;
        spec.lastCol = 3;
        return std::make_unique<SpreadSurface>(std::move(spec), [opened] {
            for (const auto &[cell, text] : opened)
                gSpreadCells.setText(cell.col, cell.row, text);
        });
    }

    // Brings a text into a cell by the way; false where the way does not reach the cell.
    bool bring(Surface &s, Cell c, Way way, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        switch (way) {
        case Way::CtrlV:
            s.activate(c);
            pasteKey();
            break;
        case Way::PasteCommand:
            s.activate(c);
            if (!s.pasteCommand())
                return false;
            break;
        case Way::EditorPaste:
        case Way::Commit:
            s.activate(c);
            key(Qt::Key_F2);
            if (!s.editing())
                return false;
            entrytest::selectEditorsText();
            if (way == Way::EditorPaste)
                pasteKey();
            else
                entrytest::commit(text);
            key(Qt::Key_Return);
            break;
        case Way::CommitAtRest:
            s.activate(c);
            entrytest::commit(text);
            break;
        case Way::Block:
            if (!s.selectBlock(c))
                return false;
            pasteKey();
            break;
        }
        if (s.editing()) {
            // A paste at rest that opened the editor (the staff editors' grids), or a commit, is stored
            // by Return.
            key(Qt::Key_Return);
        }
        if (s.editing()) {
            ADD_FAILURE() << "the cell is still being edited: " << entrytest::editorsText().toStdString() << " focus "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
            key(Qt::Key_Escape);
        }
        return true;
    }

    // What a column holds: free text takes a kanji or a kana; a number the longest run of ones it takes.
    Column probe(Surface &s, Cell c)
    {
        Column column{c};
        for (const char *text : {"漢", "カ", "ｶ"}) {
            s.reset();
            bring(s, c, Way::CtrlV, u(text));
            if (s.stored(c).contains(u(text)))
                column.freeText = true;
        }
        for (int n = 1; n <= 24; ++n) {
            s.reset();
            const QString ones(n, u'1');
            bring(s, c, Way::CtrlV, ones);
            const QString now = s.stored(c);
            if (!now.endsWith(ones) || !now.chopped(n).remove(u'0').isEmpty())
                break;
            column.digits = n;
        }
        return column;
    }

    // The cells a text brought into a cell by a way may change, each with what it may then hold.
    std::map<Cell, pasteinvariant::Outcome> targets(Cell c, Way way, const pasteinvariant::Outcome &brought)
    {
        std::map<Cell, pasteinvariant::Outcome> out;
        const bool block = brought.text == pasteinvariant::blockText() && way != Way::EditorPaste &&
                           way != Way::Commit && way != Way::CommitAtRest;
        if (!block) {
            out[c] = brought;
            return out;
        }
        for (int dRow = 0; dRow < 2; ++dRow)
            for (int dCol = 0; dCol < 2; ++dCol)
                out[Cell{c.col + dCol, c.row + dRow}] = pasteinvariant::plainOutcome(pasteinvariant::blockCell(dCol, dRow));
        return out;
    }

    void runCase(Surface &s, const std::map<Cell, Column> &columns, const Column &column, Way way,
                 const pasteinvariant::Outcome &brought)
    {
        const QString &text = brought.text;
        s.reset();
        std::map<Cell, QString> before;
        for (const Cell &c : s.around())
            before[c] = s.stored(c);
        if (!bring(s, column.cell, way, text))
            return;
        const std::map<Cell, pasteinvariant::Outcome> changing = targets(column.cell, way, brought);
        // A postal code spread over the cells of its parts: the cell it was brought to holds one, a
        // cell beside it the other.
        std::set<Cell> spread;
        if (const auto &parts = brought.postal; parts && changing.size() == 1) {
            const QString now = s.stored(column.cell);
            for (const Cell &c : s.around()) {
                if (c == column.cell || c.row != column.cell.row || !s.changeable(c) || s.stored(c) == before[c])
                    continue;
                if ((now == parts->first && s.stored(c) == parts->second) || (now == parts->second && s.stored(c) == parts->first))
                    spread = {c, column.cell};
            }
        }
        bool changed = false;
        for (const Cell &c : s.around()) {
            const QString now = s.stored(c);
            const QString was = before[c];
            SCOPED_TRACE(nameOf(c));
            const bool changeable = c == column.cell || s.changeable(c);
            if (changeable) {
                EXPECT_EQ(s.shown(c), now) << "what the grid shows is not what is stored";
            }
            if (!changeable || spread.count(c)) {
                // A computed cell follows the others.
            } else if (const auto it = changing.find(c); it != changing.end()) {
                const auto col = columns.find(Cell{c.col, column.cell.row});
                const bool freeText = col != columns.end() ? col->second.freeText : true;
                const QString why = pasteinvariant::judge(it->second, was, now, freeText, s.fileText);
                EXPECT_TRUE(why.isEmpty()) << why.toStdString() << " (held " << was.toStdString() << ")";
            } else {
                EXPECT_EQ(now, was) << "another cell changed";
            }
            changed = changed || (c == column.cell && now != was);
        }
        // What the cell holds now comes back unchanged from its own copy.
        if (changed && (way == Way::CtrlV || way == Way::EditorPaste)) {
            const QString held = s.stored(column.cell);
            s.copy(column.cell);
            const QString copied = QGuiApplication::clipboard()->text();
            bring(s, column.cell, Way::CtrlV, copied);
            EXPECT_EQ(s.stored(column.cell), held) << "pasted back from its own copy: " << copied.toStdString();
        }
    }

    // Every hostile text by every way into every cell of the surface's row.
    void runMatrix(Surface &s)
    {
        ASSERT_FALSE(s.cells().empty()) << "no cell to paste into";
        std::map<Cell, Column> columns;
        for (const Cell &c : s.cells())
            columns[c] = probe(s, c);
        for (const auto &[cell, column] : columns) {
            SCOPED_TRACE(nameOf(cell) + (column.freeText ? " (free text)" : " (value)"));
            std::vector<std::pair<const char *, pasteinvariant::Outcome>> texts;
            for (const pasteinvariant::Hostile &h : pasteinvariant::battery()) {
                const pasteinvariant::Outcome *o = pasteinvariant::outcomeOf(h.text);
                ASSERT_TRUE(o) << h.what;
                texts.push_back({h.what, *o});
            }
            // A number the column cannot hold is that number or nothing.
            if (column.digits > 0)
                texts.push_back({"a number one digit too long", pasteinvariant::plainOutcome(QString(column.digits + 1, u'1'))});
            texts.push_back({"a block of two rows of two cells", *pasteinvariant::outcomeOf(pasteinvariant::blockText())});
            for (const auto &[what, outcome] : texts) {
                for (Way way :
                     {Way::CtrlV, Way::PasteCommand, Way::EditorPaste, Way::Commit, Way::CommitAtRest, Way::Block}) {
                    if (way == Way::Block && outcome.text != pasteinvariant::blockText())
                        continue;
                    SCOPED_TRACE(std::string(nameOf(way)) + ": " + what);
                    runCase(s, columns, column, way, outcome);
                }
            }
        }
        s.reset();
    }

    RecordSet m_seeded;
    RosterEditors m_editors;
    std::unique_ptr<frmMeiboMasterSingle> m_single;
    std::unique_ptr<frmMeiboSennin> m_sennin;
    std::unique_ptr<frmKihonKyokaInfo> m_kyoka;
};

QString rosterRecordText(int col, int row)
{
    return mdlMeiboGrid::CellText(gMeiboList[gMeiboOrder[row - mdlMeiboGrid::FirstDataRow]], col, false);
}

}  // namespace

TEST_F(PasteMatrix, StaffRoster)
{
    auto s = documentGrid(10, "ssMeibo", 3, rosterRecordText);
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, SingleStaffEditorGrids)
{
    QWidget *form = document(10);
    ASSERT_TRUE(form);
    auto *roster = qobject_cast<frmMeibomaster *>(form);
    ASSERT_TRUE(roster);
    m_single = std::make_unique<frmMeiboMasterSingle>(*roster, gMeiboCount, 1);
    m_single->show();
    QApplication::setActiveWindow(m_single.get());
    QCoreApplication::processEvents();
    frmMeiboMasterSingle &e = *m_single;
    // What storing the page would put into the person's record, as the page then shows it.
    const auto page = [&e] {
        MeiboRecord record = gMeiboList[e.RecordIndex()];
        MeiboSinglePage::StorePage(record, e.ReadPage());
        return MeiboSinglePage::PageOf(record);
    };
    const auto codes = [page](bool sikaku) {
        return [page, sikaku](int col, int row) {
            const MeiboSinglePage::Page p = page();
            if (col != 1)
                return QString();
            return sikaku ? p.SikakuCells[size_t(row)] : p.GyosyuCells[size_t(row)];
        };
    };
    FlexSurface sikaku(e.vfaShikakuCode, 0, codes(true));
    FlexSurface gyosyu(e.vfaGyosyuCode, 0, codes(false));
    FlexSurface licence(e.vfaLicence, 1, [page](int col, int row) {
        const MeiboSinglePage::Page p = page();
        return col == 1 ? p.MenkyoName[size_t(row - 1)] : col == 2 ? p.MenkyoDate[size_t(row - 1)] : QString();
    });
    for (Surface *s : std::initializer_list<Surface *>{&sikaku, &gyosyu, &licence})
        runMatrix(*s);
}

TEST_F(PasteMatrix, DedicatedEngineerClasses)
{
    RosterEditors::SenninTarget target;
    target.SelectSyoku = 0;
    target.SyokuNo = gMeiboList[0].SyokuinNo;
    target.SikakuCode = gMeiboList[0].SikakuCode;
    m_sennin = std::make_unique<frmMeiboSennin>(target, frame.get());
    m_sennin->show();
    QApplication::setActiveWindow(m_sennin.get());
    QCoreApplication::processEvents();
    frmMeiboSennin &d = *m_sennin;
    std::vector<QString> opened;
    for (int col = 1; col <= d.sprSin->maxCols(); ++col)
        opened.push_back(d.sprSin->text(col, 2));
    SpreadSurface::Spec spec;
    spec.grid = d.sprSin;
    spec.row = 2;
    spec.stored = [&d](int col, int row) {
        const MeiboSennin::Classes classes = d.ClassCells();
        return row == 2 && col >= 2 && col - 2 < int(classes.size()) ? classes[size_t(col - 2)] : d.sprSin->text(col, row);
    };
    spec.reshow = [&d, opened] {
        for (int col = 1; col <= d.sprSin->maxCols(); ++col)
            d.sprSin->setText(col, 2, opened[size_t(col - 1)]);
    };
    spec.blocks = false;
    SpreadSurface s(std::move(spec), [] {});
    runMatrix(s);
}

TEST_F(PasteMatrix, ApplicationCompletedWork)
{
    auto s = documentGrid(0, "ssKojidaka", 4,
                          [](int col, int row) { return SinseiKojidaka::CellText(gSinseiData, col, row); },
                          [](QWidget *form) { qobject_cast<frmSinsei *>(form)->ShowPage(2); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, WorkHistory)
{
    auto s = documentGrid(1, "ssKoji", 3, [](int col, int row) { return KojiUtiPages::CellText(gRecordSet, 1, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, SubsidiariesAndOfficers)
{
    auto kogaisya = documentGrid(2, "sprKogaisya", GyotaiSheet::Kogaisya::FirstRow,
                                 [](int col, int row) { return GyotaiSheet::Kogaisya::CellText(gGyotaiData, col, row); });
    ASSERT_TRUE(kogaisya);
    runMatrix(*kogaisya);
    auto kennin = documentGrid(2, "sprKennin", GyotaiSheet::Kennin::FirstRow,
                               [](int col, int row) { return GyotaiSheet::Kennin::CellText(gGyotaiData, col, row); });
    ASSERT_TRUE(kennin);
    runMatrix(*kennin);
}

TEST_F(PasteMatrix, QualifiedStaffCounts)
{
    auto s = documentGrid(3, "ssSikaku", 1, [](int col, int row) { return SikakuTable::CellText(gSikakuSyokuinData, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, WishedWork)
{
    auto s = documentGrid(4, "ssKibou", KibouGrid::FirstBureauRow,
                          [](int col, int row) { return KibouGrid::CellText(gKibouList, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, OfficesFirstSheet)
{
    auto s = documentGrid(6, "ssItiran0", 1);
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, OfficesSecondSheet)
{
    auto s = documentGrid(6, "ssItiran1", EigyoSheets::TradeRow(0), {},
                          [](QWidget *form) { qobject_cast<frmEigyo *>(form)->ShowSheet(1); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, JointVentureStaff)
{
    auto s = documentGrid(7, "ssSyokuin", 4, [](int col, int row) { return JVSyokuinGrid::CellText(gJVData, 0, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, JointVentureManagement)
{
    auto s = documentGrid(7, "ssKeiei", 1, [](int col, int row) { return JVKeieiGrid::CellText(gJVData, 0, col, row); },
                          [](QWidget *form) { qobject_cast<frmJVTyousyo *>(form)->SelectSheet(2); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, ChangeNotice)
{
    auto s = documentGrid(8, "ssHenkou", 1, [](int col, int row) { return HenkouSheet::CellText(gHenkouData, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, ChangeNoticeTable)
{
    auto s = documentGrid(9, "sprTourokuData", 3, [](int col, int row) { return BetuSheet::CellText(gBetuData, col, row); });
    ASSERT_TRUE(s);
    runMatrix(*s);
}

TEST_F(PasteMatrix, PermitWorkTypes)
{
    m_kyoka = std::make_unique<frmKihonKyokaInfo>(frame.get());
    frmKihonKyokaInfo &d = *m_kyoka;
    d.ShowData();
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    const RecordSet opened = gRecordSet;
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        SpreadSurface::Spec spec;
        spec.grid = d.ssGyoshu[size_t(g)];
        spec.row = g == 0 ? 6 : 1;
        // The dialog stores its grids at OK; until then they are what it holds.
        spec.stored = [grid = spec.grid](int col, int row) { return grid->text(col, row); };
        spec.reshow = [&d] { d.ShowData(); };
        spec.pasteCommand = [&d] {
            d.tlbEdit_ButtonClick(QStringLiteral("paste"));
            return true;
        };
        SpreadSurface s(std::move(spec), [opened] { gRecordSet = opened; });
        runMatrix(s);
    }
    // What the grids show at OK is what the records hold.
    d.ssGyoshu[0]->setFocus();
    d.ssGyoshu[0]->setActiveCell(1, 6);
    QGuiApplication::clipboard()->setText(u("１"));
    pasteKey();
    d.ssGyoshu[0]->setActiveCell(2, 6);
    QGuiApplication::clipboard()->setText(u("H5/4/1 から"));
    pasteKey();
    QStringList kinds, dates;
    for (int i = 0; i < KyokaInfo::WorkTypes; ++i) {
        platform::SpreadGrid *grid = d.ssGyoshu[size_t(i / KyokaInfo::RowsPerGrid)];
        kinds << grid->text(1, i % KyokaInfo::RowsPerGrid + 1);
        dates << grid->text(2, i % KyokaInfo::RowsPerGrid + 1);
    }
    d.cmdOK->click();
    const KyokaInfo::Values v = KyokaInfo::FromRecords(gRecordSet);
    EXPECT_EQ(QStringList(v.kindCells.begin(), v.kindCells.end()), kinds);
    EXPECT_EQ(QStringList(v.dateCells.begin(), v.dateCells.end()), dates);
}

TEST_F(PasteMatrix, PrefectureSheet)
{
    const std::unique_ptr<Surface> s = prefectureSheet();
    ASSERT_TRUE(s);
    runMatrix(*s);
}

// Cells that show a stored number rounded (older editions' files hold fractions): the cell's own copy
// pasted back over it, at rest or into its editor, by key or by the paste command, leaves the stored
// number as it was and the data unchanged; pasted over another cell it is the number the user saw.
TEST_F(PasteMatrix, ARoundedNumbersOwnCopyPastedBackLeavesWhatIsStored)
{
    struct Case {
        const char *what;
        int document;
        const char *grid;
        Cell cell;
        std::optional<Cell> other;  // a cell of the same kind the copy is pasted over
        // The number the record holds behind a cell, and a fraction put there.
        std::function<double(Cell)> stored;
        std::function<void(double)> seed;
        double fraction;
        const char *shown;
        std::function<void(QWidget *)> prepare;
    };
    const auto kojiAmount = [](Cell c) { return gRecordSet.gKojiUtiList[0].Kingaku(c.col, c.row - 1); };
    const std::vector<Case> cases = {
        {"様式３-２ 人数", 3, "ssSikaku", {SikakuTable::CountCol, 1}, Cell{SikakuTable::CountCol, 2},
         [](Cell c) { return double(SikakuTable::Cell(gSikakuSyokuinData, c.row)->Count); },
         [](double v) { gSikakuSyokuinData.Cell1[0].Count = float(v); }, 35.5, "36", {}},
        {"様式２ 金額", 1, "ssKoji", {1, KojiUtiPages::FirstWorkRow}, Cell{1, KojiUtiPages::FirstWorkRow + 1}, kojiAmount,
         [](double v) { gRecordSet.gKojiUtiList[0].Kingaku(1, KojiUtiPages::FirstWorkRow - 1) = v; }, 5793.129, "5793",
         {}},
        {"様式５ 平均完成工事高", 7, "ssKeiei", {JVKeieiGrid::LabelCol, JVKeieiGrid::AmountRow}, std::nullopt,
         [](Cell) { return gJVData.HeikinKanko; }, [](double v) { gJVData.HeikinKanko = v; }, 81234.6, "81235",
         [](QWidget *form) { qobject_cast<frmJVTyousyo *>(form)->SelectSheet(2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeDocuments();
        c.seed(c.fraction);
        const std::unique_ptr<Surface> s = documentGrid(c.document, c.grid, c.cell.row, {}, c.prepare);
        ASSERT_TRUE(s);
        const double otherWas = c.other ? c.stored(*c.other) : 0;
        ASSERT_EQ(s->shown(c.cell), u(c.shown));
        s->copy(c.cell);
        const QString copied = QGuiApplication::clipboard()->text();
        for (Way way : {Way::CtrlV, Way::PasteCommand, Way::EditorPaste}) {
            SCOPED_TRACE(nameOf(way));
            gDataChanged = false;
            ASSERT_TRUE(bring(*s, c.cell, way, copied));
            EXPECT_EQ(c.stored(c.cell), c.fraction);
            EXPECT_EQ(s->shown(c.cell), u(c.shown));
            EXPECT_FALSE(gDataChanged);
        }
        // The paste command into the editor, the whole text selected.
        gDataChanged = false;
        s->activate(c.cell);
        key(Qt::Key_F2);
        ASSERT_TRUE(s->editing());
        entrytest::selectEditorsText();
        ASSERT_TRUE(s->pasteCommand());
        EXPECT_TRUE(s->editing());
        key(Qt::Key_Return);
        EXPECT_FALSE(s->editing());
        EXPECT_EQ(c.stored(c.cell), c.fraction);
        EXPECT_FALSE(gDataChanged);
        if (!c.other)
            continue;
        // Over another cell the copy is the number the user saw.
        EXPECT_NE(otherWas, QString::fromUtf8(c.shown).toDouble());
        ASSERT_TRUE(bring(*s, *c.other, Way::CtrlV, copied));
        EXPECT_EQ(c.stored(*c.other), QString::fromUtf8(c.shown).toDouble());
        EXPECT_EQ(c.stored(c.cell), c.fraction);
    }
}

// A paste at rest (by key, by the paste command, a block) and Delete at rest are one step back in every
// document grid: Ctrl+Z on the grid, or the frame's 元に戻す, which the step turns on, gives every cell
// what the window's record held before, and turns 元に戻す off again. Redo on the grid, by Ctrl+Y and
// by Ctrl+Shift+Z alike, gives every cell what the step left in the record and turns 元に戻す on again.
TEST_F(PasteMatrix, APasteOrDeleteAtRestIsTakenBackByTheUndoKeyAndTheFramesUndo)
{
    using Stored = std::function<QString(int, int)>;
    const auto doc = [this](int index, const char *name, int row, Stored stored,
                            std::function<void(QWidget *)> prepare = {}) {
        return [=, this] { return documentGrid(index, name, row, stored, prepare); };
    };
    struct Grid {
        const char *what;
        std::function<std::unique_ptr<Surface>()> open;
        bool pasteCommand = true;  // the frame's paste reaches the grid
    };
    const std::vector<Grid> grids = {
        {"職員名簿", doc(10, "ssMeibo", 3, rosterRecordText)},
        {"様式２ 工事高", doc(0, "ssKojidaka", 4, [](int col, int row) { return SinseiKojidaka::CellText(gSinseiData, col, row); },
                              [](QWidget *form) { qobject_cast<frmSinsei *>(form)->ShowPage(2); })},
        {"工事経歴", doc(1, "ssKoji", 3, [](int col, int row) { return KojiUtiPages::CellText(gRecordSet, 1, col, row); })},
        {"子会社", doc(2, "sprKogaisya", GyotaiSheet::Kogaisya::FirstRow,
                       [](int col, int row) { return GyotaiSheet::Kogaisya::CellText(gGyotaiData, col, row); }),
         false},
        {"兼任役員", doc(2, "sprKennin", GyotaiSheet::Kennin::FirstRow,
                         [](int col, int row) { return GyotaiSheet::Kennin::CellText(gGyotaiData, col, row); }),
         false},
        {"様式３-２", doc(3, "ssSikaku", 1, [](int col, int row) { return SikakuTable::CellText(gSikakuSyokuinData, col, row); }),
         false},
        {"希望工事", doc(4, "ssKibou", KibouGrid::FirstBureauRow,
                         [](int col, int row) { return KibouGrid::CellText(gKibouList, col, row); })},
        {"営業所 一枚目", doc(6, "ssItiran0", 1, {})},
        {"営業所 二枚目", doc(6, "ssItiran1", EigyoSheets::TradeRow(0), {},
                              [](QWidget *form) { qobject_cast<frmEigyo *>(form)->ShowSheet(1); })},
        {"JV 職員", doc(7, "ssSyokuin", 4, [](int col, int row) { return JVSyokuinGrid::CellText(gJVData, 0, col, row); })},
        {"JV 経営", doc(7, "ssKeiei", 1, [](int col, int row) { return JVKeieiGrid::CellText(gJVData, 0, col, row); },
                        [](QWidget *form) { qobject_cast<frmJVTyousyo *>(form)->SelectSheet(2); })},
        {"変更届", doc(8, "ssHenkou", 1, [](int col, int row) { return HenkouSheet::CellText(gHenkouData, col, row); })},
        {"変更届 別紙", doc(9, "sprTourokuData", 3, [](int col, int row) { return BetuSheet::CellText(gBetuData, col, row); })},
        {"特別入力シート", [this] { return prefectureSheet(); }},
    };
    enum class Change { CtrlV, PasteCommand, Block, Delete };
    const auto nameOfChange = [](Change c) {
        return c == Change::CtrlV ? "Ctrl+V" : c == Change::PasteCommand ? "貼り付け" : c == Change::Block ? "a block" : "Delete";
    };
    const auto undoOffered = [] {
        const QAction *a = mdlControlform::MainTools()->action(QStringLiteral("IDM_MNUEDITUNDO"));
        return a && a->isEnabled();
    };
    for (const Grid &g : grids) {
        SCOPED_TRACE(g.what);
        const std::unique_ptr<Surface> s = g.open();
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->cells().empty());
        for (const Change change : {Change::CtrlV, Change::PasteCommand, Change::Block, Change::Delete}) {
            if (change == Change::PasteCommand && !g.pasteCommand)
                continue;
            // 元に戻す chosen by the keyboard comes while the menu bar holds the keyboard.
            for (const int by : {0, 1, 2}) {
                const bool byMenu = by > 0;
                SCOPED_TRACE(std::string(nameOfChange(change)) +
                             (by == 2 ? ", 元に戻す with the menu bar holding the keyboard" : byMenu ? ", 元に戻す" : ", Ctrl+Z"));
                // The first cell of the row that takes a text in place of what it holds.
                std::map<Cell, QString> before;
                bool changed = false;
                for (const Cell &cell : s->cells()) {
                    for (const char *text : {"7", "漢字", "12", "H5/4/1", "A", "B"}) {
                        s->reset();
                        if (change == Change::Delete)
                            bring(*s, cell, Way::CtrlV, u(text));
                        for (const Cell &c : s->around())
                            before[c] = s->stored(c);
                        if (change == Change::Delete) {
                            if (!s->selectBlock(cell))
                                s->activate(cell);
                            key(Qt::Key_Delete);
                        } else if (change == Change::Block) {
                            ASSERT_TRUE(bring(*s, cell, Way::Block, u("%1\t%1\r%1\t%1\r").arg(u(text))));
                        } else {
                            ASSERT_TRUE(
                                bring(*s, cell, change == Change::CtrlV ? Way::CtrlV : Way::PasteCommand, u(text)));
                        }
                        for (const Cell &c : s->around())
                            changed = changed || s->stored(c) != before[c];
                        if (changed)
                            break;
                    }
                    if (changed)
                        break;
                }
                ASSERT_TRUE(changed) << "nothing to take back";
                std::map<Cell, QString> done;
                for (const Cell &c : s->around())
                    done[c] = s->stored(c);
                if (byMenu) {
                    ASSERT_TRUE(undoOffered());
                    if (by == 2)
                        frame->menuBar()->setFocus(Qt::MenuBarFocusReason);
                    frame->ToolClick(QStringLiteral("IDM_MNUEDITUNDO"));
                } else {
                    key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
                }
                // The cells hold what the records held then, and show it.
                const auto holdAsAt = [&s](std::map<Cell, QString> &then) {
                    EXPECT_FALSE(s->editing());
                    for (const Cell &c : s->around()) {
                        SCOPED_TRACE(nameOf(c));
                        EXPECT_EQ(s->stored(c), then[c]);
                        if (s->changeable(c)) {
                            EXPECT_EQ(s->shown(c), s->stored(c));
                        }
                    }
                };
                holdAsAt(before);
                EXPECT_FALSE(undoOffered());
                // Done again and taken back again, by either redo key, on the grid the menu bar gave
                // the keyboard back to.
                if (by == 2)
                    platform::keyboardAfterMenuBar(*frame)->setFocus();
                for (const bool ctrlY : {true, false}) {
                    SCOPED_TRACE(ctrlY ? "Ctrl+Y" : "Ctrl+Shift+Z");
                    if (ctrlY)
                        key(Qt::Key_Y, QString(QChar(0x19)), Qt::ControlModifier);
                    else
                        key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier | Qt::ShiftModifier);
                    holdAsAt(done);
                    EXPECT_TRUE(undoOffered());
                    key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
                    holdAsAt(before);
                }
            }
        }
        s->reset();
    }
}

// A step back at rest gives back what the records held before the paste, not what the cells showed:
// a number shown rounded comes back with its fraction, alone and in a block; the postal code's other
// part, which the store fills beside the part pasted into, comes back with it, also where the part
// pasted into showed its digits already and where a block empties the other part; the totals the
// store keeps come back with the cells. Taken by Ctrl+Z and by the frame's 元に戻す. Done again by
// Ctrl+Y or Ctrl+Shift+Z, the records hold exactly what the paste left in them.
TEST_F(PasteMatrix, AStepBackGivesBackWhatTheRecordsHeldNotWhatTheCellsShowed)
{
    struct Case {
        const char *what;
        int document;
        const char *grid;
        std::function<void()> seed;
        Cell cell;
        const char *text;
        bool byCommand = false;  // the frame's 貼り付け, else Ctrl+V
        std::function<void(QWidget *)> prepare = {};
    };
    const auto seedSikaku = [] {
        gSikakuSyokuinData.Cell1[0].Count = 36.5F;
        gSikakuSyokuinData.Cell1[1].Count = 12.25F;
    };
    const auto seedKoji = [] {
        gRecordSet.gKojiUtiList[0].Kingaku(1, KojiUtiPages::FirstWorkRow - 1) = 5793.129;
        gRecordSet.gKojiUtiList[0].Kingaku(1, KojiUtiPages::FirstWorkRow) = 12.345;
    };
    const auto seedZip = [](const char *ue, const char *sita) {
        return [ue, sita] {
            gEigyoList[0].Zip.Ue = u(ue);
            gEigyoList[0].Zip.Sita = u(sita);
        };
    };
    const auto keieiSheet = [](QWidget *form) { qobject_cast<frmJVTyousyo *>(form)->SelectSheet(2); };
    const int kojiRow = KojiUtiPages::FirstWorkRow;
    const std::vector<Case> cases = {
        {"様式３-２ 人数", 3, "ssSikaku", seedSikaku, {SikakuTable::CountCol, 1}, "40"},
        {"様式３-２ 人数の二行", 3, "ssSikaku", seedSikaku, {SikakuTable::CountCol, 1}, "40\r41\r"},
        {"様式２ 金額", 1, "ssKoji", seedKoji, {1, kojiRow}, "40"},
        {"様式２ 金額の二行", 1, "ssKoji", seedKoji, {1, kojiRow}, "40\r41\r"},
        {"様式２ 金額, 貼り付け", 1, "ssKoji", seedKoji, {1, kojiRow}, "40", true},
        {"様式５ 平均完成工事高", 7, "ssKeiei", [] { gJVData.HeikinKanko = 81234.6; },
         {JVKeieiGrid::LabelCol, JVKeieiGrid::AmountRow}, "40", false, keieiSheet},
        {"様式４ 上桁に全桁", 6, "ssItiran0", seedZip("848", "6095"), {4, 1}, "1000001"},
        {"様式４ 下桁に全桁, 貼り付け", 6, "ssItiran0", seedZip("530", "9607"), {5, 1}, "100-0001", true},
        {"様式４ 上桁が既にその桁", 6, "ssItiran0", seedZip("100", "6095"), {4, 1}, "1000001"},
        {"様式４ 下桁が既にその桁", 6, "ssItiran0", seedZip("530", "0001"), {5, 1}, "100-0001"},
        {"様式４ 全桁と空の二枡", 6, "ssItiran0", seedZip("848", "6095"), {4, 1}, "1000001\t\r"},
    };
    for (const Case &c : cases) {
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byMenu ? ", 元に戻す" : ", Ctrl+Z"));
            closeDocuments();
            c.seed();
            const std::unique_ptr<Surface> s = documentGrid(c.document, c.grid, c.cell.row, {}, c.prepare);
            ASSERT_TRUE(s);
            const RecordSet before = gRecordSet;
            ASSERT_TRUE(bring(*s, c.cell, c.byCommand ? Way::PasteCommand : Way::CtrlV, u(c.text)));
            ASSERT_FALSE(gRecordSet == before) << "the paste changed nothing";
            const RecordSet pasted = gRecordSet;
            gDataChanged = false;
            if (byMenu) {
                const QAction *undo = mdlControlform::MainTools()->action(QStringLiteral("IDM_MNUEDITUNDO"));
                const bool offered = undo && undo->isEnabled();
                EXPECT_TRUE(offered);
                if (offered)
                    frame->ToolClick(QStringLiteral("IDM_MNUEDITUNDO"));
            } else {
                key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
            }
            EXPECT_TRUE(gRecordSet == before);
            EXPECT_TRUE(gDataChanged);
            if (c.document == 3) {
                EXPECT_EQ(gSikakuSyokuinData.Cell1[0].Count, 36.5F);
            }
            if (c.document == 6) {
                EXPECT_EQ(gEigyoList[0].Zip.Ue, before.gEigyoList[0].Zip.Ue);
                EXPECT_EQ(gEigyoList[0].Zip.Sita, before.gEigyoList[0].Zip.Sita);
            }
            // The cells show the records again.
            for (const Cell &cell : s->around()) {
                if (s->changeable(cell)) {
                    EXPECT_EQ(s->shown(cell), s->stored(cell)) << nameOf(cell);
                }
            }
            gDataChanged = false;
            if (byMenu)
                key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier | Qt::ShiftModifier);
            else
                key(Qt::Key_Y, QString(QChar(0x19)), Qt::ControlModifier);
            EXPECT_TRUE(gRecordSet == pasted);
            EXPECT_TRUE(gDataChanged);
            for (const Cell &cell : s->around()) {
                if (s->changeable(cell)) {
                    EXPECT_EQ(s->shown(cell), s->stored(cell)) << nameOf(cell);
                }
            }
        }
    }
}

// In a cell's editor a paste after typing is a step of its own, as in any box: Ctrl+Z leaves what was
// typed, and Ctrl+Y, as Ctrl+Shift+Z, brings the paste back; Return stores what the editor shows.
TEST_F(PasteMatrix, APasteIntoACellsEditorAfterTypingIsItsOwnStep)
{
    gEigyoList[0].Name = QString();
    const std::unique_ptr<Surface> s = documentGrid(6, "ssItiran0", 1);
    ASSERT_TRUE(s);
    const Cell name{2, 1};
    const Qt::KeyboardModifiers redos[] = {Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
    for (const Qt::KeyboardModifiers redo : redos) {
        SCOPED_TRACE(redo == Qt::ControlModifier ? "Ctrl+Y" : "Ctrl+Shift+Z");
        s->reset();
        s->activate(name);
        key(Qt::Key_F2);
        ASSERT_TRUE(s->editing());
        for (const char *c : {"a", "b", "c"})
            key(Qt::Key_A + (c[0] - 'a'), u(c));
        ASSERT_EQ(entrytest::editorsText(), u("abc"));
        QGuiApplication::clipboard()->setText(u("def"));
        pasteKey();
        ASSERT_EQ(entrytest::editorsText(), u("abcdef"));
        key(Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
        EXPECT_EQ(entrytest::editorsText(), u("abc"));
        if (redo == Qt::ControlModifier)
            key(Qt::Key_Y, QString(QChar(0x19)), redo);
        else
            key(Qt::Key_Z, QString(QChar(0x1a)), redo);
        EXPECT_EQ(entrytest::editorsText(), u("abcdef"));
        key(Qt::Key_Return);
        EXPECT_EQ(gEigyoList[0].Name, u("abcdef"));
    }
}
