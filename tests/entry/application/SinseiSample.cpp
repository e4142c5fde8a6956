#include "SinseiSample.h"
#include "../../shell/ScratchFolders.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/application/SinseiKojidaka.h"
#include "entry/company/CodeTables.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"

#include <QCoreApplication>

namespace sinseisample {

void fillRecords()
{
    mdlInitialize::InitAllData();
    SinseiData &s = gSinseiData;
    s.ShinseiKubun = {0, vbTrue, 0};
    s.KyokaNo[0] = QStringLiteral("13");
    s.KyokaNo[1] = QStringLiteral("012345");
    s.KumiaiDate = {QStringLiteral("令和"), 5, 6, 1};
    s.KumiaiNo = QStringLiteral("1234");
    s.Nendo = {QStringLiteral("7"), QStringLiteral("8")};
    s.Shinseisaki = QStringLiteral("国土交通省");
    s.ShinseiDate = {QString(), 8, 4, 1};
    s.ApfPlace = QStringLiteral("国土交通大臣");
    s.Zip = {QStringLiteral("100"), QStringLiteral("0013")};
    s.Address = {QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸｶｽﾐｶﾞｾｷ"), QStringLiteral("東京都千代田区霞が関一丁目２番３号")};
    s.CorpName = {QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬｵｽﾄﾚﾙｹﾝｾﾂ"), QStringLiteral("株式会社オストレル建設")};
    s.ApfTitle = QStringLiteral("代表取締役");
    s.ApfName = {QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), QStringLiteral("山田 太郎")};
    s.ChName = {QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"), QStringLiteral("鈴木 花子")};
    s.ChTel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    s.ChNaisen = QStringLiteral("201");
    s.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5670")};
    s.Fax = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5679")};
    s.Mail = QStringLiteral("info@ostrel-kensetsu.example.jp");
    s.ICCardNo = QStringLiteral("1234567890123456");
    s.EigyoNensu = QStringLiteral("52");
    s.SyokuinSu = QStringLiteral("128");
    s.DairiZip = {QStringLiteral("160"), QStringLiteral("0022")};
    s.DairiTel = {QStringLiteral("03"), QStringLiteral("3456"), QStringLiteral("7890")};
    s.DairiAddress = QStringLiteral("東京都新宿区新宿三丁目１番１号");
    s.DairiName = QStringLiteral("行政書士 佐藤 一郎");
    s.Gaishi = {0, 0, vbTrue};
    s.GaishiText = {QString(), QString(), QStringLiteral("アメリカ合衆国"), QStringLiteral("35"),
                    QStringLiteral("ドイツ連邦共和国"), QStringLiteral("12.5")};
    s.Other[0] = QStringLiteral("経営事項審査 令和７年１１月３０日");
    s.Other[1] = QStringLiteral("ISO9001 認証取得");
    s.Other[2] = QStringLiteral("災害協定締結（東京都）");

    CodeTables::InitKokkosyoItems(s);
    const struct {
        int row;
        const char *previous, *base;
    } amounts[] = {{0, "1250000", "1380000"}, {4, "820500", "905000"}, {6, "310000", "298000"}, {11, "45600", "52300"}};
    for (const auto &a : amounts) {
        using namespace SinseiKojidaka;
        StoreCell(s, FirstAmountCol, FirstWorkRow + a.row, QString::fromLatin1(a.previous));
        StoreCell(s, FirstAmountCol + 1, FirstWorkRow + a.row, QString::fromLatin1(a.base));
        const qint64 average = (QString::fromLatin1(a.previous).toLongLong() + QString::fromLatin1(a.base).toLongLong()) / 2;
        StoreCell(s, LastAmountCol, FirstWorkRow + a.row, QString::number(average));
        SetCheck(s, CheckCol, FirstWorkRow + a.row, true);
        for (int bureau : {0, 1, 3, 5})
            SetCheck(s, FirstBureauCol + bureau, FirstWorkRow + a.row, a.row != 11 || bureau == 1);
    }

    gTeiList.clear();
    for (const auto &[kikan, daihyo] : {std::pair{"国土交通省", "国土交通大臣"}, std::pair{"東京都", "東京都知事"},
                                        std::pair{"千代田区", "千代田区長"}})
        gTeiList.append(TeiData{0, QString::fromUtf8(kikan), QString::fromUtf8(daihyo)});
    gTeiCount = qint32(gTeiList.size());
    gDataChanged = false;
}

SampleFrame::SampleFrame()
    : m_clock(QDateTime(QDate(2026, 4, 1), QTime(10, 0))), m_guard(MdlMain::InstanceLockPath())
{
    useScratchFolders(m_scratch);
    platform::setPromptService(&m_prompts);
    frameCommands::installSubsystems();
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, m_guard))
        return;
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("0"));
    m_frame = std::make_unique<MDIMain>();
    m_frame->MDIForm_Load();
    m_frame->setWindowState(Qt::WindowNoState);
    m_frame->resize(1280, 800);
    QCoreApplication::processEvents();
    fillRecords();
    frameCommands::navigator().Show();
    QCoreApplication::processEvents();
}

SampleFrame::~SampleFrame()
{
    gDataChanged = gDesignChanged = false;
    m_frame.reset();
    platform::setPromptService(nullptr);
}

}  // namespace sinseisample
