// Renders the company dialogs for review, filled with a sample company.
// Usage: ostrel_company_shots <output folder>
#include "data/RecordSet.h"
#include "data/mdlMaster.h"
#include "entry/company/frmAddrFurigana.h"
#include "entry/company/frmCustomerCompanyOther.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihon.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/frmSelectAddress.h"
#include "platform/ProgramFolder.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

void sampleCompany()
{
    KihonData &k = gKihonData;
    k.CorpName = {u("株式会社山田建設"), u("千代田1-1-1")};
    k.CorpKana = {u("ﾔﾏﾀﾞｹﾝｾﾂ"), u("13101")};
    k.Zip.Ue = u("100");
    k.Zip.Sita = u("0001");
    k.Address = {u("東京都"), u("千代田区千代田1-1-1"), u("山田ビル5階")};
    k.ApfTitle[0] = u("代表取締役");
    k.ApfName[0] = u("山田　太郎");
    k.ApfKana[0] = u("ﾔﾏﾀﾞ ﾀﾛｳ");
    k.Tel.Sigai = u("03");
    k.Tel.Kyoku = u("1234");
    k.Tel.Bango = u("5678");
    k.Fax.Sigai = u("03");
    k.Fax.Kyoku = u("1234");
    k.Fax.Bango = u("5679");
    k.ChSection = u("総務部");
    k.ChName = u("鈴木　花子");
    k.ChKana = u("ｽｽﾞｷ ﾊﾅｺ");
    k.ChTel = k.Tel;
    k.ChFax = k.Fax;
    k.Mail = u("info@yamada-kensetsu.example.jp");
    k.Other[0] = u("資本金 5,000万円");
    k.Dates[5] = u("令和08年04月01日");
    k.ApfPlace = u("東京都知事");
    k.ApfHead = u("東京　花子");
    k.KyokaNo = {u("13"), u("05")};
    k.KyokaKind = {1, 0};
    k.KyokaBango = u("012345");
    for (int i : {0, 1, 7, 8, 16})
        gKyokaGyoshuData.Kind[size_t(i)] = i == 1 ? 2 : 1;
    for (int i : {0, 1, 7, 8, 16})
        gKyokaGyoshuData.Date[size_t(i)] = u("令和05年06月01日");
    gRegisteredAddressData.Zip = k.Zip;
    gRegisteredAddressData.Address = {u("東京都"), u("千代田区丸の内2-2"), u("")};
    gRegisteredAddressData.AddressKana1 = u("ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ ﾁﾖﾀﾞ");
    gKihonOtherData.Other[0] = u("建設業退職金共済 加入");
    gSyokuList = {u("代表取締役"), u("取締役社長"), u("代表社員")};
    gSyokuCount = 3;
}

bool save(QWidget &w, const QString &folder, const char *name)
{
    w.show();
    QCoreApplication::processEvents();
    const QString file = folder + u("/") + u(name);
    if (!w.grab().save(file))
        return false;
    std::printf("wrote %s\n", qPrintable(file));
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir scratch;
    platform::programFolder::setOverride(scratch.path());
    platform::programFolder::seed();
    sampleCompany();

    frmSelectAddress picker;
    if (!picker.OpenDatabase(false))
        return 1;
    picker.setSelectCode(QStringLiteral("13101"));
    bool ok = save(picker, out, "select-address.png");

    frmKihon kihon;
    ok = save(kihon, out, "frmKihon.png") && ok;

    frmCustomerCompanyOther other;
    for (int n = 1; n <= 10; ++n)
        other.setOther(n, n == 1 ? gKihonData.Other[0] : n == 4 ? gKihonOtherData.Other[0] : QString());
    ok = save(other, out, "frmCustomerCompanyOther.png") && ok;

    frmAddrFurigana kana;
    kana.setSyozai(u("東京都千代田区千代田1-1-1"));
    kana.setKana1(gRegisteredAddressData.AddressKana1);
    ok = save(kana, out, "frmAddrFurigana.png") && ok;

    frmCustomerRegisteredAddress registered;
    ok = save(registered, out, "frmCustomerRegisteredAddress.png") && ok;

    frmKihonKyokaInfo permit;
    permit.ShowData();
    ok = save(permit, out, "frmKihonKyokaInfo.png") && ok;
    return ok ? 0 : 2;
}
