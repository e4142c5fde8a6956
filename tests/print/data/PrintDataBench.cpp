// Benchmark: a staff-roster sheet over 10,000 staff, every text filled. Counts the sheet's pages and
// resolves every field of every page, as printing the sheet would, and prints the time it took.
// Run: build/tests/print/data/ostrel_print_data_bench

#include "data/RecordSet.h"
#include "layout/CDesignSheet.h"
#include "print/data/RecordsPrintDataSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void fillStaff(RecordSet &rs, int count)
{
    rs.gMeiboList.resize(count);
    rs.gMeiboOrder.clear();
    for (int i = 0; i < count; ++i) {
        MeiboRecord &m = rs.gMeiboList[i];
        const QString n = QString::number(i);
        m.SyokuinNo = n;
        m.Name = {"山田" + n, "太郎", "ヤマダ", "タロウ"};
        m.BirthDate = "S45/01/02";
        m.SaiyoDate = "H10/04/01";
        m.SikakuCode = {111, 212, 113, 0, 0, 0, 0, 0, 0, 5};
        m.SikakuNo = "第" + n + "号";
        m.Sex = i % 2 ? "男" : "女";
        m.GyosyuCode = {1, 28};
        m.Title = "課長";
        m.School = "工業高校";
        m.Gakka = "土木科";
        for (int k = 0; k < 5; ++k) {
            m.MenkyoName[k] = "免許" + QString::number(k);
            m.MenkyoDate[k] = "R02/10/05";
        }
        m.Keireki = "経歴";
        m.Keiken = {"10", "3", "5", "1"};
        m.Syokusyu = "技術";
        m.Biko = "備考";
        for (int k = 0; k < 8; ++k)
            m.Bunrui[k] = (i + k) % 2 ? "○" : "";
        m.Jokin = 1 + i % 2;
        m.Eigyosyo = "本社";
        m.Address = "東京都千代田区";
        for (int k = 0; k < 10; ++k)
            m.Other[k] = "その他";
        rs.gMeiboOrder.append(count - 1 - i);
    }
    rs.gMeiboCount = count;
}

// A roster sheet of one design page with the given items on every row, as data fields and check
// marks of the sheet kind's list.
void buildRosterSheet(CDesignSheet &sheet, int kind, int rows, const QList<int> &items, const QList<int> &checks)
{
    sheet.ShType = 0;
    sheet.MainShNo = kind;
    auto page = sheet.DPages->Item(1);
    for (int row = 1; row <= rows; ++row) {
        for (int item : items) {
            auto d = page->Datas->Add();
            d->shNo = kind + 9;
            d->DtNo = item;
            d->StartRow = row;
            d->PageRows = rows;
        }
        for (int item : checks) {
            auto c = page->Checks->Add();
            c->shNo = kind + 3;
            c->DtNo = item;
            c->StartRow = row;
            c->PageRows = rows;
        }
    }
}

double run(RecordSet &rs, const char *name, int kind, int rows, const QList<int> &items, const QList<int> &checks,
           long long &texts)
{
    PrintDataContext context;
    context.records = &rs;
    RecordsPrintDataSource source(context);
    CDesignSheet sheet;
    buildRosterSheet(sheet, kind, rows, items, checks);
    const auto page1 = sheet.DPages->Item(1);

    QElapsedTimer timer;
    timer.start();
    const int pages = source.GetSheetPageCount(sheet);
    for (int page = 1; page <= pages; ++page) {
        source.BuildKyokaList();
        for (const auto &d : *page1->Datas) {
            texts += source.GetPrintData(0, 2, d->shNo, d->DtNo, d->CellPosText, d->StartRow, d->PageRows,
                                         d->ZeroMode, page, sheet.MainShNo).size();
        }
        for (const auto &c : *page1->Checks)
            texts += source.GetCheckData(c->shNo, c->DtNo, c->StartRow, c->PageRows, page, sheet.MainShNo);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%-40s kind %2d: %4d pages, %8lld objects resolved, %7.1f ms\n", name, kind, pages,
                static_cast<long long>(pages) * (page1->Datas->Count() + page1->Checks->Count()), ms);
    return ms;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RecordSet rs;
    fillStaff(rs, 10000);
    long long texts = 0;
    // A roster form as the standard layouts print it: 20 staff per page, a dozen items each.
    const QList<int> form = {0, 5, 7, 13, 27, 37, 48, 51, 53, 131, 146, 147};
    const QList<int> formChecks = {4, 5};
    const double all = run(rs, "roster form, whole roster", 2, 20, form, formChecks, texts);
    const double engineers = run(rs, "roster form, 技術者 list", 3, 20, form, formChecks, texts);
    std::printf("target under 200 ms each: %s\n", all < 200 && engineers < 200 ? "met" : "missed");

    // Stress: every item and every check on every row of 25 rows.
    QList<int> everyItem, everyCheck;
    for (int i = 0; i <= 159; ++i)
        everyItem << i;
    for (int i = 0; i <= 15; ++i)
        everyCheck << i;
    run(rs, "every item on every row, whole roster", 2, 25, everyItem, everyCheck, texts);
    run(rs, "every item on every row, 技術者 list", 3, 25, everyItem, everyCheck, texts);
    return texts > 0 ? 0 : 1;
}
