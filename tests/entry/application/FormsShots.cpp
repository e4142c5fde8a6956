// Renders the entry windows of 様式２, ３-１, ３-２ and ３-５ for review, beside the navigator in a
// 1280 × 800 frame with sample data. Usage: ostrel_forms_shots <folder>.
#include "SinseiSample.h"

#include "data/RecordSet.h"
#include "entry/application/KojiUtiPages.h"
#include "entry/application/SikakuTable.h"
#include "entry/application/frmGyotaiCompany.h"
#include "entry/application/frmKojiUti.h"
#include "entry/application/frmSikakuSyokuin.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdio>

namespace {

// Writes sample values into the shared globals that the document windows read: gSinseiData,
// gRecordSet, gGyotaiData, gGaitouUmu and gSikakuSyokuinData. It runs before any window is opened,
// so each window shows these values when it first loads. It ends by clearing gDataChanged, so the
// frame starts with no change flagged by these stores.
void fillForms()
{
    using namespace KojiUtiPages;
    // There are 21 names, for slots 0 to 20. The loop below must stop at the array's length. The
    // following loop empties slots 21 to 28, so none of the 29 slots keeps an earlier name.
    const char *categories[] = {"一般土木工事", "ｱｽﾌｧﾙﾄ舗装工事", "鋼橋上部工事", "造園工事", "建築工事",
                                "木造建築工事", "電気設備工事", "暖冷房衛生設備工事", "ｾﾒﾝﾄ･ｺﾝｸﾘｰﾄ舗装工事",
                                "ﾌﾟﾚｽﾄﾚｽﾄ･ｺﾝｸﾘｰﾄ工事", "法面処理工事", "塗装工事", "維持修繕工事",
                                "河川しゅんせつ工事", "ｸﾞﾗｳﾄ工事", "杭打工事", "さく井工事", "ﾌﾟﾚﾊﾌﾞ建築工事",
                                "機械設備工事", "通信設備工事", "受変電設備工事"};
    for (int n = 0; n < 21; ++n)
        gSinseiData.KosyuName[size_t(n)] = QString::fromUtf8(categories[n]);
    for (int n = 21; n < 29; ++n)
        gSinseiData.KosyuName[size_t(n)].clear();
    // Runs once every name slot is set, and before AddPage and the cell stores that follow, which
    // address pages 1 to 3.
    ReferKosyu(gRecordSet);
    AddPage(gRecordSet, 2);
    // Each entry gives a page, a column, a row and an amount. The amount is passed to StoreCell as
    // text, exactly as written here, including the "0" on page 2.
    const struct {
        int page, col, row;
        const char *amount;
    } amounts[] = {{1, 1, 2, "1250000"}, {1, 2, 2, "320500"}, {1, 5, 3, "980000"}, {1, 7, 9, "45600"},
                   {1, 1, 30, "12000"},  {2, 1, 2, "56000"},  {2, 3, 10, "0"},     {2, 5, 20, "18750"},
                   {2, 2, 30, "3400"},   {3, 1, 6, "7700"}};
    for (const auto &a : amounts)
        StoreCell(gRecordSet, a.page, a.col, a.row, QString::fromLatin1(a.amount));

    GyotaiData &g = gGyotaiData;
    gGaitouUmu[0] = 1;
    g.OyaKyoka1[0] = QStringLiteral("13");
    g.OyaKyoka2[0] = QStringLiteral("004512");
    g.OyaTel[0] = {QStringLiteral("03"), QStringLiteral("3210"), QStringLiteral("0001")};
    g.OyaName[0] = QStringLiteral("オストレルホールディングス株式会社");
    g.OyaAddress[0] = QStringLiteral("東京都千代田区丸の内一丁目１番１号");
    // Each assignment replaces the whole subsidiary list, so only two subsidiary rows carry
    // values.
    g.KoKyoka1 = {QStringLiteral("13"), QStringLiteral("14")};
    g.KoKyoka2 = {QStringLiteral("012001"), QStringLiteral("030777")};
    g.KoName = {QStringLiteral("オストレル設備株式会社"), QStringLiteral("オストレル道路株式会社")};
    g.KenninTitle[0] = QStringLiteral("取締役");
    g.KenninName[0] = QStringLiteral("山田 太郎");
    g.KenninKyoka1[0] = QStringLiteral("13");
    g.KenninKyoka2[0] = QStringLiteral("012001");
    g.KenninCorp[0] = QStringLiteral("オストレル設備株式会社");
    g.KenninCorpTitle[0] = QStringLiteral("代表取締役");

    using namespace SikakuTable;
    // Each entry is a row and a count, stored in CountCol of the qualified-staff table.
    // Afterwards, row 18 also gets "0" in IncludeCol.
    const struct {
        int row;
        const char *count;
    } counts[] = {{1, "2"}, {3, "12"}, {4, "8"}, {7, "15"}, {8, "6"}, {11, "4"}, {13, "5"}, {18, "1"},
                  {31, "3"}, {43, "9"}, {44, "7"}, {46, "1"}, {48, "58"}, {49, "21"}};
    for (const auto &c : counts)
        StoreCell(gSikakuSyokuinData, CountCol, c.row, QString::fromLatin1(c.count));
    StoreCell(gSikakuSyokuinData, IncludeCol, 18, QStringLiteral("0"));
    gDataChanged = false;
}

}  // namespace

// Shows documents 1, 2, 3 and 5 in turn. For each one it lets pending events run, moves focus or
// the active cell, and then saves the whole frame as a PNG in the output folder.
int main(int argc, char **argv)
{
    // Must come before the QApplication is built, because Qt picks its platform plugin when the
    // application object is created.
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // mkpath creates any missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(out);

    sinseisample::SampleFrame sample;
    MDIMain *frame = sample.frame();
    if (!frame)
        return 1;
    // Called after the frame exists and before any ShowDocumentForm, so each window reads the
    // sample data when it opens.
    fillForms();

    if (!mdlControlform::ShowDocumentForm(1))
        return 1;
    // Lets the newly shown window finish its layout before its controls are used and the frame is
    // captured.
    QCoreApplication::processEvents();
    // gDocumentForms is indexed by the same document number passed to ShowDocumentForm. The cast
    // assumes slot 1 holds an frmKojiUti.
    auto *kojiuti = static_cast<frmKojiUti *>(mdlControlform::gDocumentForms[1].form.data());
    kojiuti->ChangePage(2);
    kojiuti->ssKoji->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/kojiuti.png"));
    kojiuti->ChangePage(3);
    // Makes the totals cell on page 3 the active cell, and showCell scrolls it into view, so the
    // second shot shows the totals.
    kojiuti->ssKoji->setActiveCell(KojiUtiPages::TotalCol, KojiUtiPages::TotalRow);
    kojiuti->ssKoji->showCell(KojiUtiPages::TotalCol, KojiUtiPages::TotalRow);
    screenshots::save(*frame, out + QStringLiteral("/kojiuti-totals.png"));

    mdlControlform::ShowDocumentForm(2);
    QCoreApplication::processEvents();
    auto *gyotai = static_cast<frmGyotaiCompany *>(mdlControlform::gDocumentForms[2].form.data());
    gyotai->txtInp[0]->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/gyotai.png"));
    gyotai->sprKennin->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/gyotai-lower.png"));

    mdlControlform::ShowDocumentForm(3);
    QCoreApplication::processEvents();
    auto *sikaku = static_cast<frmSikakuSyokuin *>(mdlControlform::gDocumentForms[3].form.data());
    sikaku->ssSikaku->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/sikaku.png"));
    // Scrolls to the last row of the count column for the lower half of the table.
    sikaku->ssSikaku->showCell(SikakuTable::CountCol, SikakuTable::Rows);
    screenshots::save(*frame, out + QStringLiteral("/sikaku-lower.png"));

    mdlControlform::ShowDocumentForm(5);
    QCoreApplication::processEvents();
    screenshots::save(*frame, out + QStringLiteral("/taisyoku.png"));
    return 0;
}
