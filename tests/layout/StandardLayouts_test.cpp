// The standard layouts: what the shipped files hold, that every item of each form's groups is
// accounted for, and how the forms page and print over a sample company.

#include "layout/SampleCompany.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/standard/StandardLayouts.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/ProgramFolder.h"
#include "print/basSelectMatchPrintNodePe.h"
#include "print/data/RecordsPrintDataSource.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/mdlGetData.h"
#include "resources/StringTable.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <map>

using namespace standardLayouts;

namespace {

// Sheet positions in the standard layout.
enum Sheet {
    Sinsei = 1, Kanko, KojiUti, Gyotai, Sikaku, Kibou, Taisyoku, Eigyo, JV1, JV2, Henkou, Betu, Meibo,
    GijutuMeibo, Tax, Prefecture
};

const CDesignSheets &standard()
{
    static const CDesignSheets sheets = [] {
        CDesignSheets s;
        buildStandardSheets(s);
        return s;
    }();
    return sheets;
}

QByteArray bytesOf(const CDesignSheets &sheets)
{
    QByteArray bytes;
    EXPECT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    return bytes;
}

// Every object of every page of a sheet, visited by kind.
struct Visitor {
    std::function<void(const CLabelPrintStyle &)> label = [](auto &) {};
    std::function<void(const CDataPrintStyle &)> data = [](auto &) {};
    std::function<void(const CWakuPrintStyle &)> frame = [](auto &) {};
    std::function<void(const CChkPrintStyle &)> check = [](auto &) {};
    std::function<void(const CLinePrintStyle &)> line = [](auto &) {};
    std::function<void(const CSquarePrintStyle &)> square = [](auto &) {};
    std::function<void(const CCirPrintStyle &)> circle = [](auto &) {};
};

void visit(const CDesignSheet &sheet, const Visitor &v)
{
    for (const auto &page : *sheet.DPages) {
        for (const auto &o : *page->Labels) v.label(*o);
        for (const auto &o : *page->Datas) v.data(*o);
        for (const auto &o : *page->Wakus) v.frame(*o);
        for (const auto &o : *page->Checks) v.check(*o);
        for (const auto &o : *page->Lines) v.line(*o);
        for (const auto &o : *page->Squares) v.square(*o);
        for (const auto &o : *page->Cirs) v.circle(*o);
        EXPECT_EQ(page->Pics->Count(), 0) << qPrintable(sheet.Name);
    }
}

// The sample company, and print data over it for one sheet.
struct Sample {
    RecordSet records;
    SpreadCellTable cells;
    Sample() { samplecompany::fill(records, cells); }

    PrintDataContext context(const CDesignSheet &sheet) const
    {
        PrintDataContext c;
        c.records = &records;
        c.cells = &cells;
        c.prtNashiMode = true;
        c.currentSheetKind = sheet.MainShNo;
        return c;
    }
};

const Sample &sample()
{
    static const Sample s;
    return s;
}

int pagesOf(const CDesignSheet &sheet)
{
    RecordsPrintDataSource source(sample().context(sheet));
    return source.GetSheetPageCount(sheet);
}

}  // namespace

TEST(StandardLayouts, ShippedFilesHoldTheModelTheSourcesBuild)
{
    const QByteArray built = bytesOf(standard());
    ASSERT_FALSE(built.isEmpty());
    for (const QString &name : fileNames()) {
        SCOPED_TRACE(qPrintable(name));
        QFile file(platform::programFolder::installedResources() + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray shipped = file.readAll();
        EXPECT_EQ(shipped, built);

        QBuffer buffer;
        buffer.setData(shipped);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        CDesignSheets read;
        ASSERT_TRUE(mdlDesign2005FileIO::readDesignFile(buffer, 1, read));
        ASSERT_EQ(read.Count(), standard().Count());
        for (int s = 1; s <= read.Count(); ++s)
            EXPECT_EQ(read.Item(s)->Name, standard().Item(s)->Name);
        EXPECT_EQ(bytesOf(read), shipped) << "rewriting what was read gives the same bytes";
    }
}

TEST(StandardLayouts, AFreshProgramFolderGetsBothFiles)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    platform::programFolder::setOverride(folder);
    const QStringList copied = platform::programFolder::seed();
    for (const QString &name : fileNames()) {
        EXPECT_TRUE(copied.contains(name)) << qPrintable(name);
        QFile seeded(platform::programFolder::file(name));
        ASSERT_TRUE(seeded.open(QIODevice::ReadOnly)) << qPrintable(name);
        EXPECT_EQ(seeded.readAll(), bytesOf(standard()));
        EXPECT_TRUE(seeded.permissions() & QFile::WriteOwner) << "統一様式.stn is the user's to overwrite";
    }
    platform::programFolder::setOverride(testsupport::TestEnvironment::programFolder());
}

TEST(StandardLayouts, SheetsInOrderWithUniqueNamesAndTheirPaging)
{
    struct Expected {
        int position;
        QString name;
        int shType;
        int mainShNo;
    };
    // ShType 0 repeats one design page over the kind's data; 様式１ counts one page (no office
    // object on it) and prints per destination only when a batch sets kind 12.
    const Expected table[] = {
        {Sinsei, LoadResString(10), 0, 1},   {KojiUti, LoadResString(11), 0, 0}, {Gyotai, LoadResString(12), 1, 0},
        {Sikaku, LoadResString(13), 1, 0},   {Kibou, LoadResString(14), 1, 0},   {Taisyoku, LoadResString(15), 0, 11},
        {Eigyo, LoadResString(16), 0, 1},    {Henkou, LoadResString(18), 1, 0}, {Betu, LoadResString(19), 1, 0},
        {Meibo, LoadResString(20), 0, 2},    {GijutuMeibo, QStringLiteral("技術職員名簿"), 0, 3},
        {Tax, QStringLiteral("納税証明書交付請求書"), 1, 0}, {Prefecture, QStringLiteral("福岡県　建設工事入札参加資格審査申請書"), 0, 13},
    };
    ASSERT_EQ(standard().Count(), int(sheetSources().size()));
    for (const Expected &e : table) {
        const auto sheet = standard().Item(e.position);
        EXPECT_EQ(sheet->Name, e.name);
        EXPECT_EQ(sheet->ShType, e.shType) << qPrintable(e.name);
        EXPECT_EQ(sheet->MainShNo, e.mainShNo) << qPrintable(e.name);
        EXPECT_EQ(sheet->DPages->Count(), 1) << qPrintable(e.name);
    }
    EXPECT_TRUE(standard().Item(JV1)->Name.startsWith(LoadResString(17)));
    EXPECT_TRUE(standard().Item(JV2)->Name.startsWith(LoadResString(17)));
    QSet<QString> folded;
    for (const auto &sheet : standard())
        folded.insert(sheet->Name.toCaseFolded());
    EXPECT_EQ(folded.size(), standard().Count());
}

TEST(StandardLayouts, EveryItemOfEachFormsGroupsIsPlacedOrAccountedFor)
{
    RecordSet defaults;  // the user-named items count whatever their names
    PrintDataContext names;
    names.records = &defaults;
    for (const SheetSource &source : sheetSources()) {
        const Form form = source.build();
        const CDesignSheet &sheet = *form.sheet();
        SCOPED_TRACE(qPrintable(sheet.Name));
        std::set<ItemKey> placed;
        Visitor v;
        v.data = [&](const CDataPrintStyle &o) { placed.insert({false, o.shNo, o.DtNo}); };
        v.frame = [&](const CWakuPrintStyle &o) { placed.insert({false, o.shNo, o.DtNo}); };
        v.check = [&](const CChkPrintStyle &o) { placed.insert({true, o.shNo, o.DtNo}); };
        visit(sheet, v);

        // No object reads a group the form does not name.
        for (const ItemKey &k : placed) {
            const auto &groups = k.check ? source.checkGroups : source.dataGroups;
            EXPECT_TRUE(groups.contains(k.group)) << (k.check ? "check " : "data ") << k.group << " item " << k.item;
        }
        const auto account = [&](bool check, int group, const QStringList &items) {
            for (int i = 0; i < items.size(); ++i) {
                const ItemKey key{check, group, i};
                const auto note = form.notes().find(key);
                const bool isPlaced = placed.count(key) > 0;
                if (note == form.notes().end()) {
                    EXPECT_TRUE(isPlaced) << (check ? "check " : "data ") << group << " item " << i << " "
                                          << qPrintable(items[i]) << " is neither placed nor accounted for";
                    continue;
                }
                EXPECT_FALSE(note->second.reason.isEmpty());
                if (note->second.kind == ItemNote::Absent) {
                    EXPECT_FALSE(isPlaced) << "item " << i << " is placed but noted absent";
                } else {
                    EXPECT_TRUE(placed.count(note->second.shownBy) > 0)
                        << "item " << i << " is shown by item " << note->second.shownBy.item << ", which is not placed";
                }
            }
        };
        for (int group : source.dataGroups) {
            if (group == 23) {
                EXPECT_TRUE(placed.count({false, 23, 0}) > 0);
                continue;
            }
            account(false, group, mdlGetData::DataItemNames(names, group));
        }
        for (int group : source.checkGroups)
            account(true, group, mdlGetData::CheckItemNames(group));
    }
}

TEST(StandardLayouts, ObjectsStayOnThePaperWithEncodableTextsInTheStoredFonts)
{
    constexpr int kInside = 90;
    for (const auto &sheet : standard()) {
        SCOPED_TRACE(qPrintable(sheet->Name));
        const int width = sheet->SIZE->cx, height = sheet->SIZE->cy;
        const auto inside = [&](double left, double top, double right, double bottom, const char *kind) {
            EXPECT_TRUE(left >= kInside && top >= kInside && right <= width - kInside && bottom <= height - kInside)
                << kind << " at " << left << "," << top << "-" << right << "," << bottom;
        };
        const auto text = [&](const QString &t) { EXPECT_TRUE(platform::cp932::canEncode(t)) << qPrintable(t); };
        const auto font = [&](const CFont &f) {
            EXPECT_TRUE(f.Name == QStringLiteral("ＭＳ 明朝") || f.Name == QStringLiteral("ＭＳ ゴシック")) << qPrintable(f.Name);
        };
        Visitor v;
        v.label = [&](const CLabelPrintStyle &o) {
            inside(o.Left, o.Top, o.Right, o.Bottom, "label");
            text(o.Text);
            font(*o.Font);
            EXPECT_EQ(o.prt, PrintUserOn);
        };
        v.data = [&](const CDataPrintStyle &o) {
            inside(o.Left, o.Top, o.Right, o.Bottom, "data field");
            text(o.CellPosText);
            font(*o.Font);
        };
        v.frame = [&](const CWakuPrintStyle &o) {
            inside(o.Left, o.Top, o.Right, o.Bottom, "frame");
            font(*o.Font);
            EXPECT_EQ(o.prt, PrintUserOn);
        };
        v.check = [&](const CChkPrintStyle &o) {
            inside(o.Left, o.Top, o.Right, o.Bottom, "check mark");
            text(o.Text1);
            text(o.Text2);
            font(*o.Font);
        };
        v.line = [&](const CLinePrintStyle &o) {
            inside(std::min(o.x1(), o.x2()), std::min(o.Y1(), o.y2()), std::max(o.x1(), o.x2()), std::max(o.Y1(), o.y2()), "line");
            EXPECT_EQ(o.prt, PrintUserOn);
        };
        v.square = [&](const CSquarePrintStyle &o) {
            inside(o.Left, o.Top, o.Right, o.Bottom, "rectangle");
            EXPECT_EQ(o.prt, PrintUserOn);
            EXPECT_EQ(o.Pattern, 1) << "rules are not filled";
        };
        v.circle = [&](const CCirPrintStyle &o) {
            inside(o.Left, o.Top, o.Left + 2 * o.rd, o.Top + 2 * o.rd, "circle");
            EXPECT_EQ(o.prt, PrintUserOn);
        };
        visit(*sheet, v);
        text(sheet->Name);
    }
}

TEST(StandardLayouts, FixedEraLabelsTakeTheEraOfToday)
{
    const auto eraLabels = [] {
        QStringList found;
        Visitor v;
        v.label = [&](const CLabelPrintStyle &o) {
            if (o.Text == QStringLiteral("令和") || o.Text == QStringLiteral("平成"))
                found << o.Text;
        };
        visit(*sinseiSheet().sheet(), v);
        found.removeDuplicates();
        return found;
    };
    {
        platform::clock::ScopedFixedClock heisei(QDateTime(QDate(2018, 6, 1), QTime(9, 0)));
        EXPECT_EQ(eraLabels(), QStringList{QStringLiteral("平成")});
    }
    platform::clock::ScopedFixedClock reiwa(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    EXPECT_EQ(eraLabels(), QStringList{QStringLiteral("令和")});
}

// A date stored in any era prints that era beside its year, month and day on every form that prints
// the date in parts, whatever era today is.
TEST(StandardLayouts, EachDatePrintsTheEraItIsStoredIn)
{
    struct Date {
        const char *era;
        int year, month, day;
    } const dates[] = {{"昭和", 63, 4, 5}, {"平成", 23, 12, 3}, {"令和", 7, 4, 1}};
    struct Printed {
        int position;
        int group;
        const char *yearItem;
    } const printed[] = {
        {Sinsei, 0, "年:適格組合証明"},
        {Sinsei, 0, "年:申請日"},
        {Kanko, 1, "年:基準決算以前の決算(自)"},
        {Kanko, 1, "年:基準決算以前の決算(至)"},
        {Kanko, 1, "年:基準決算(自)"},
        {Kanko, 1, "年:基準決算(至)"},
        {Henkou, 9, "年:日付"},
        {Henkou, 9, "年:通知書の認定年月日"},
        {Tax, 20, "年:申請日"},
        {Tax, 20, "年:証明日"},
        {Prefecture, 21, "申請日:年"},
        {Prefecture, 21, "決算期日(自):年"},
        {Prefecture, 21, "決算期日(至):年"},
        {Prefecture, 21, "利益処分日付:年"},
        {Prefecture, 21, "年:許可年月日"},
    };
    for (const Date &date : dates) {
        SCOPED_TRACE(date.era);
        RecordSet records = sample().records;
        const EraDate stored{QString::fromUtf8(date.era), qint16(date.year), quint8(date.month), quint8(date.day)};
        for (EraDate *d : {&records.gSinseiData.KumiaiDate, &records.gSinseiData.ShinseiDate, &records.gHenkouData.TodokeDate,
                           &records.gHenkouData.NinteiDate, &records.gTaxData.SeikyuDate, &records.gTaxData.SyomeiDate})
            *d = stored;
        for (EraDate &d : records.gSinseiData.KessanDate)
            d = stored;
        const QString text = QStringLiteral("%1%2年%3月%4日")
                                 .arg(stored.Era)
                                 .arg(date.year, 2, 10, QLatin1Char('0'))
                                 .arg(date.month, 2, 10, QLatin1Char('0'))
                                 .arg(date.day, 2, 10, QLatin1Char('0'));
        for (QString &d : records.gKihonData.Dates)
            d = text;
        records.gKihonData.KyokaDate = text;

        for (const Printed &p : printed) {
            const CDesignSheet &sheet = *standard().Item(p.position);
            SCOPED_TRACE(qPrintable(sheet.Name + QStringLiteral(" ") + QString::fromUtf8(p.yearItem)));
            PrintDataContext context = sample().context(sheet);
            context.records = &records;
            RecordsPrintDataSource source(context);
            const CDesignPage &page = *sheet.DPages->Item(1);
            const auto textOf = [&](const CDataPrintStyle &o) {
                return source.GetPrintData(sheet.ShType, 2, o.shNo, o.DtNo, o.CellPosText, o.StartRow, o.PageRows,
                                           o.ZeroMode, 1, sheet.MainShNo);
            };
            const int yearItem = int(mdlGetData::DataItemNames(context, p.group).indexOf(QString::fromUtf8(p.yearItem)));
            ASSERT_GE(yearItem, 0);
            const CDataPrintStyle *year = nullptr;
            for (const auto &o : *page.Datas) {
                if (o->shNo == p.group && o->DtNo == yearItem)
                    year = o.get();
            }
            ASSERT_NE(year, nullptr) << "the form does not print the date";
            EXPECT_EQ(textOf(*year), QString::number(date.year));

            // What prints just left of the year, on the year's line: a label's text or a field's datum.
            const auto onTheLine = [&](int top, int bottom) {
                const int middle = (top + bottom) / 2;
                return middle > year->Top && middle < year->Bottom;
            };
            int nearest = -1;
            QString beside;
            for (const auto &o : *page.Labels) {
                if (onTheLine(o->Top, o->Bottom) && o->Right <= year->Left && o->Right > nearest) {
                    nearest = o->Right;
                    beside = o->Text;
                }
            }
            for (const auto &o : *page.Datas) {
                if (onTheLine(o->Top, o->Bottom) && o->Right <= year->Left && o->Right > nearest) {
                    nearest = o->Right;
                    beside = textOf(*o);
                }
            }
            EXPECT_EQ(beside, stored.Era);
        }
    }
}

TEST(StandardLayouts, PageCountsOverTheSampleCompany)
{
    const std::map<int, int> expected = {
        {Sinsei, 1},    {Kanko, 1},  {KojiUti, samplecompany::kKojiUtiPages},
        {Gyotai, 1},    {Sikaku, 1}, {Kibou, 1},
        {Taisyoku, 2},  // 13 people, 10 a page
        {Eigyo, 2},     // 12 offices, 10 a page
        {JV1, 1},       {JV2, 1},    {Henkou, 1}, {Betu, 1},
        {Meibo, 2},        // 25 staff, 15 a page
        {GijutuMeibo, 2},  // 17 engineers, 10 a page
        {Tax, 1},
        {Prefecture, 2},   // three permit dates, two a page
    };
    for (const auto &[position, pages] : expected)
        EXPECT_EQ(pagesOf(*standard().Item(position)), pages) << qPrintable(standard().Item(position)->Name);

    // A batch over the checked destinations prints 様式１ once per destination, each page with its own.
    CDesignSheet batch = *standard().Item(Sinsei);
    batch.MainShNo = 12;
    EXPECT_EQ(pagesOf(batch), samplecompany::kCheckedDestinations);
    RecordsPrintDataSource source(sample().context(batch));
    QStringList printed;
    for (int page = 1; page <= samplecompany::kCheckedDestinations; ++page)
        printed << source.GetPrintData(0, 2, 0, 12, QString(), 1, 0, false, page, 12)
                       + QLatin1Char('/') + source.GetPrintData(0, 2, 0, 19, QString(), 1, 0, false, page, 12);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("国土交通省北海道開発局/北海道開発局長"),
                                    QStringLiteral("国土交通省関東地方整備局/関東地方整備局長"),
                                    QStringLiteral("国土交通省中国地方整備局/中国地方整備局長")}));
}

TEST(StandardLayouts, ListSheetsStepByTheirRowsPerPage)
{
    // Pages are counted by the largest StartRow of a list while rows step by PageRows; the two must
    // agree on every list object of every list sheet, or people are skipped or printed twice.
    const std::map<int, std::pair<QSet<int>, QSet<int>>> lists = {
        {Eigyo, {{6}, {3}}}, {Meibo, {{11}, {5}}}, {GijutuMeibo, {{12}, {6}}}, {Taisyoku, {{23}, {}}},
    };
    for (const auto &[position, groups] : lists) {
        const CDesignSheet &sheet = *standard().Item(position);
        SCOPED_TRACE(qPrintable(sheet.Name));
        int rows = 0;
        QSet<int> pageRows;
        const auto row = [&](int startRow, int perPage, const QString &cell) {
            rows = std::max(rows, startRow);
            pageRows.insert(perPage);
            if (!cell.isEmpty()) {
                const auto ref = SpreadCellRef::parse(cell);
                ASSERT_TRUE(ref);
                pageRows.insert(ref->step);
                rows = std::max(rows, ref->row - 1);  // the sheet's row 1 holds the headings
            }
        };
        Visitor v;
        v.data = [&](const CDataPrintStyle &o) { if (groups.first.contains(o.shNo)) row(o.StartRow, o.PageRows, o.CellPosText); };
        v.frame = [&](const CWakuPrintStyle &o) { if (groups.first.contains(o.shNo)) row(o.StartRow, o.PageRows, o.CellPosText); };
        v.check = [&](const CChkPrintStyle &o) { if (groups.second.contains(o.shNo)) row(o.StartRow, o.PageRows, QString()); };
        visit(sheet, v);
        EXPECT_GT(rows, 1);
        EXPECT_EQ(pageRows, QSet<int>{rows});
    }
}

TEST(StandardLayouts, SecondPagesStartWithTheRecordAfterTheFirstPagesLast)
{
    // Each list read row by row over all its pages must give every record once, in order.
    struct Case {
        int position;
        int group;
        int item;
        QStringList expected;
    };
    QStringList offices, staff, engineers, retirees;
    const RecordSet &r = sample().records;
    for (const EigyoData &e : r.gEigyoList)
        offices << e.No;
    for (int index : r.gMeiboOrder) {
        staff << r.gMeiboList[index].SyokuinNo;
        if (!r.gMeiboList[index].Bunrui[0].isEmpty())
            engineers << r.gMeiboList[index].SyokuinNo;
    }
    for (int i = 0; i < samplecompany::kRetirees; ++i)
        retirees << sample().cells.text(1, i + 2);
    const Case cases[] = {
        {Eigyo, 6, 0, offices}, {Meibo, 11, 0, staff}, {GijutuMeibo, 12, 0, engineers}, {Taisyoku, 23, 0, retirees},
    };
    for (const Case &c : cases) {
        const CDesignSheet &sheet = *standard().Item(c.position);
        SCOPED_TRACE(qPrintable(sheet.Name));
        std::vector<const CDataPrintStyle *> rows;
        for (const auto &o : *sheet.DPages->Item(1)->Datas) {
            if (o->shNo == c.group && o->DtNo == c.item && (c.group != 23 || o->CellPosText.startsWith(QLatin1Char('A'))))
                rows.push_back(o.get());
        }
        // In row order: by StartRow, or by the sheet row a cell reference names.
        const auto rowOf = [](const CDataPrintStyle *o) {
            const auto cell = SpreadCellRef::parse(o->CellPosText);
            return cell ? cell->row : o->StartRow;
        };
        std::sort(rows.begin(), rows.end(), [&](auto *a, auto *b) { return rowOf(a) < rowOf(b); });
        RecordsPrintDataSource source(sample().context(sheet));
        const int pages = source.GetSheetPageCount(sheet);
        EXPECT_EQ(pages, 2);
        QStringList printed;
        for (int page = 1; page <= pages; ++page) {
            for (const CDataPrintStyle *o : rows) {
                const QString text = source.GetPrintData(sheet.ShType, 2, o->shNo, o->DtNo, o->CellPosText, o->StartRow,
                                                         o->PageRows, o->ZeroMode, page, sheet.MainShNo);
                if (!text.isEmpty())
                    printed << text;
            }
        }
        EXPECT_EQ(printed, c.expected);
    }
}

TEST(StandardLayouts, ThePrefectureFormsColumnsReadRightInEveryCase)
{
    const CDesignSheet &sheet = *standard().Item(Prefecture);
    const auto printedIn = [&](RecordsPrintDataSource &source, int page, int column) {
        QStringList texts;
        for (const auto &o : *sheet.DPages->Item(1)->Datas) {
            if (o->shNo == 21 && o->StartRow == column && o->PageRows == 2)
                texts << source.GetPrintData(sheet.ShType, 2, 21, o->DtNo, QString(), o->StartRow, o->PageRows, false, page,
                                             sheet.MainShNo);
        }
        texts.removeAll(QString());
        return texts;
    };
    // The choices of a column that print a double line through themselves.
    const auto struckIn = [&](RecordsPrintDataSource &source, int page, int column) {
        QStringList struck;
        for (const auto &o : *sheet.DPages->Item(1)->Checks) {
            if (o->shNo != 15 || o->StartRow != column || o->PageRows != 2)
                continue;
            const bool holds = source.GetCheckData(15, o->DtNo, o->StartRow, o->PageRows, page, sheet.MainShNo) == 255;
            if (!(holds ? o->Text1 : o->Text2).isEmpty())
                struck << mdlGetData::CheckItemNames(15).value(o->DtNo);
        }
        struck.removeDuplicates();  // a double line is two marks
        return struck;
    };
    const QString minister = QStringLiteral("国土交通大臣:申請先"), governor = QStringLiteral("都道府県知事:申請先");
    const QString special = QStringLiteral("許可を受けている建設業:特定:福岡県");
    {
        RecordsPrintDataSource source(sample().context(sheet));
        ASSERT_EQ(source.GetSheetPageCount(sheet), 2);
        // Page 1: 土 (一般) and 建 (特定) in the first column, 電 (一般) and ほ (特定) in the second;
        // page 2: 管 (一般) alone, its second column empty. The authority is 知事 (code 40).
        EXPECT_EQ(struckIn(source, 1, 1), QStringList{minister});
        EXPECT_EQ(struckIn(source, 1, 2), QStringList{minister});
        EXPECT_EQ(struckIn(source, 2, 1), (QStringList{minister, special}));
        EXPECT_TRUE(printedIn(source, 2, 1).contains(QStringLiteral("012345")));
        EXPECT_TRUE(printedIn(source, 2, 1).contains(QStringLiteral("(管)")));
        EXPECT_EQ(printedIn(source, 2, 2), QStringList());
        EXPECT_EQ(struckIn(source, 2, 2), QStringList());
    }
    // A 大臣 permit strikes 知事; a company without an authority code strikes both.
    RecordSet records = sample().records;
    PrintDataContext context = sample().context(sheet);
    context.records = &records;
    records.gKihonData.KyokaNo[0] = QStringLiteral("00");
    {
        RecordsPrintDataSource source(context);
        EXPECT_EQ(struckIn(source, 1, 1), QStringList{governor});
    }
    records.gKihonData.KyokaNo[0].clear();
    {
        RecordsPrintDataSource source(context);
        EXPECT_EQ(struckIn(source, 1, 1), (QStringList{minister, governor}));
        EXPECT_EQ(struckIn(source, 2, 2), QStringList());
    }
}

// Documents of the navigator matched to sheets by their names.
namespace {

// The print command's matching, run over the standard sheets.
QStringList matchingSheets(int document)
{
    CDesignSheets previous = std::move(gDesignSheets());
    gDesignSheets() = CDesignSheets();
    buildStandardSheets(gDesignSheets());
    QStringList names;
    basSelectMatchPrintNodePe::CollectMatchingSheets(names, document);
    gDesignSheets() = std::move(previous);
    return names;
}

}  // namespace

TEST(StandardLayouts, DocumentsMatchTheirSheets)
{
    const auto name = [](int position) { return standard().Item(position)->Name; };
    // Each report's own sheet leads the four its documents share.
    const auto reports = [&name](int own) {
        QStringList names = {name(own)};
        for (int other : {Gyotai, Sikaku, Kibou, Taisyoku})
            if (other != own)
                names << name(other);
        return names;
    };
    const std::map<int, QStringList> expected = {
        {1, {name(Sinsei), name(Kanko)}}, {2, {name(KojiUti)}}, {3, reports(Gyotai)}, {4, reports(Sikaku)},
        {5, reports(Kibou)}, {6, reports(Taisyoku)},
        {7, {name(Eigyo)}}, {8, {name(JV1), name(JV2)}}, {9, {name(Henkou), name(Betu)}}, {10, {name(Betu)}}, {11, {}},
    };
    for (const auto &[document, sheets] : expected)
        EXPECT_EQ(matchingSheets(document), sheets) << "document " << document;
}
