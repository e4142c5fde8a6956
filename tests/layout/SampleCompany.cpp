#include "layout/SampleCompany.h"

#include "data/mdlInitialize.h"
#include "print/data/SpreadCellTable.h"

namespace samplecompany {

namespace {

const QString kReiwa = QStringLiteral("令和");

TelNo tel(const char *a, const char *b, const char *c)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

EraDate reiwa(int year, int month, int day) { return {kReiwa, qint16(year), quint8(month), quint8(day)}; }

void company(RecordSet &r)
{
    KihonData &k = r.gKihonData;
    k.KessanKi = QStringLiteral("58");
    k.Dates = {QStringLiteral("令和06年04月01日"), QStringLiteral("令和07年03月31日"), QStringLiteral("令和07年05月20日"),
               QStringLiteral("令和07年06月25日"), QString(), QStringLiteral("令和07年07月01日")};
    k.ApfPlace = QStringLiteral("福岡県知事");
    k.ApfHead = QStringLiteral("服部　誠一郎");
    k.CorpName = {QStringLiteral("株式会社大鳥建設"), QStringLiteral("天神四丁目２番１号　大鳥ビル")};
    k.CorpKana = {QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬｵｵﾄﾘｹﾝｾﾂ"), QStringLiteral("40133")};
    k.Zip = {QStringLiteral("810"), QStringLiteral("0001")};
    k.Address = {QStringLiteral("福岡県"), QStringLiteral("福岡市中央区天神四丁目２番１号"), QStringLiteral("大鳥ビル８階")};
    k.ApfTitle = {QStringLiteral("代表取締役社長"), QString()};
    k.ApfName = {QStringLiteral("大鳥　健一"), QString()};
    k.ApfKana = {QStringLiteral("ｵｵﾄﾘ ｹﾝｲﾁ"), QString()};
    k.ChSection = QStringLiteral("営業本部　入札管理課");
    k.ChName = QStringLiteral("緑川　早紀");
    k.ChKana = QStringLiteral("ﾐﾄﾞﾘｶﾜ ｻｷ");
    k.ChTel = tel("092", "711", "4321");
    k.ChFax = tel("092", "711", "4322");
    k.Other[0] = QStringLiteral("基本その他一");
    k.Other[1] = QStringLiteral("基本その他二");
    k.Other[2] = QStringLiteral("基本その他三");
    k.KyokaNo = {QStringLiteral("40"), QStringLiteral("3")};
    k.KyokaKind = {1, 1};
    k.KyokaBango = QStringLiteral("012345");
    k.KyokaDate = QStringLiteral("令和03年04月01日");
    k.Mail = QStringLiteral("nyusatsu@otori-kensetsu.example.jp");
    k.Tel = tel("092", "711", "4300");
    k.Fax = tel("092", "711", "4399");
    for (int i = 0; i < 7; ++i)
        r.gKihonOtherData.Other[size_t(i)] = QStringLiteral("基本その他%1").arg(i + 4);

    r.gKessankiData.KiNo[0] = QStringLiteral("58");
    r.gRegisteredAddressData.Zip = {QStringLiteral("812"), QStringLiteral("0025")};
    r.gRegisteredAddressData.Address = {QStringLiteral("福岡県"), QStringLiteral("福岡市博多区店屋町五番十号"),
                                        QStringLiteral("登記ビル２階")};
    r.gRegisteredAddressData.AddressKana1 = QStringLiteral("ﾌｸｵｶｼﾊｶﾀｸﾃﾝﾔﾏﾁ");
    r.gRegisteredAddressData.AddressKana2 = QStringLiteral("ﾄｳｷﾋﾞﾙ");

    // Three permit dates: 土木一式 and 建築一式 together, then 電気 with ほ装, then 管.
    KyokaGyoshuData &p = r.gKyokaGyoshuData;
    const auto permit = [&p](int type, int kind, const char *date) {
        p.Kind[size_t(type)] = kind;
        p.Date[size_t(type)] = QString::fromUtf8(date);
    };
    permit(0, 1, "令和03年04月01日");
    permit(1, 2, "令和03年04月01日");
    permit(7, 1, "令和04年06月15日");
    permit(12, 2, "令和04年06月15日");
    permit(8, 1, "令和05年09月01日");
}

void application(RecordSet &r)
{
    SinseiData &s = r.gSinseiData;
    s.ShinseiKubun = {0, vbTrue, 0};
    s.KumiaiDate = reiwa(3, 7, 15);
    s.KumiaiNo = QStringLiteral("4512");
    s.KyokaNo = {QStringLiteral("40"), QStringLiteral("012345"), QString()};
    s.Nendo = {QStringLiteral("7"), QStringLiteral("8")};
    s.Shinseisaki = QStringLiteral("国土交通省九州地方整備局");
    s.ShinseiDate = reiwa(7, 1, 20);
    s.ApfPlace = QStringLiteral("九州地方整備局長");
    s.Zip = {QStringLiteral("810"), QStringLiteral("0001")};
    s.Address = {QStringLiteral("ﾌｸｵｶｹﾝﾌｸｵｶｼﾁｭｳｵｳｸﾃﾝｼﾞﾝ4-2-1"), QStringLiteral("福岡県福岡市中央区天神四丁目２番１号")};
    s.CorpName = {QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬｵｵﾄﾘｹﾝｾﾂ"), QStringLiteral("株式会社大鳥建設")};
    s.ApfTitle = QStringLiteral("代表取締役社長");
    s.ApfName = {QStringLiteral("ｵｵﾄﾘ ｹﾝｲﾁ"), QStringLiteral("大鳥　健一")};
    s.ChName = {QStringLiteral("ﾐﾄﾞﾘｶﾜ ｻｷ"), QStringLiteral("緑川　早紀")};
    s.ChTel = tel("092", "711", "4321");
    s.ChNaisen = QStringLiteral("205");
    s.Tel = tel("092", "711", "4300");
    s.Fax = tel("092", "711", "4399");
    s.Mail = QStringLiteral("nyusatsu@otori-kensetsu.example.jp");
    s.ICCardNo = QStringLiteral("1122334455667788");
    s.DairiZip = {QStringLiteral("812"), QStringLiteral("0011")};
    s.DairiAddress = QStringLiteral("福岡県福岡市博多区博多駅前一丁目１番１号");
    s.DairiName = QStringLiteral("行政書士　博多　一郎");
    s.DairiTel = tel("092", "431", "8800");
    s.Gaishi = {0, 0, vbTrue};
    s.GaishiText = {QString(), QString(), QStringLiteral("アメリカ合衆国"), QStringLiteral("12.5"),
                    QStringLiteral("シンガポール"), QStringLiteral("7.5")};
    s.EigyoNensu = QStringLiteral("58");
    s.SyokuinSu = QStringLiteral("134");
    for (int i = 0; i < 10; ++i)
        s.Other[size_t(i)] = QStringLiteral("申請その他%1").arg(i + 1);
    s.KessanDate = {reiwa(5, 4, 1), reiwa(6, 4, 1), reiwa(6, 3, 31), reiwa(7, 3, 31)};

    static const char *bureaus[22] = {"北海道", "東北", "関東", "北陸", "中部", "近畿", "中国", "四国",
                                      "九州", "沖縄", "本省", "港湾関東", "港湾近畿", "港湾九州", "航空局",
                                      "気象庁", "海保", "運輸局", "国土地理", "研究所", "官庁営繕", "予備"};
    for (int b = 0; b < 22; ++b)
        s.BukyokuName[size_t(b)] = QString::fromUtf8(bureaus[b]);

    struct Work {
        const char *no;
        const char *name;
        const char *before, *base, *average;
        std::initializer_list<int> bureaus;
    };
    const Work works[] = {
        {"01", "一般土木工事", "1234567", "1345678", "1290122", {1, 3, 9}},
        {"02", "アスファルト舗装工事", "234567", "245678", "240122", {9}},
        {"03", "鋼橋上部工事", "98765", "87654", "93209", {3, 9, 14}},
        {"05", "建築工事", "456789", "567890", "512339", {9, 21}},
        {"08", "電気設備工事", "76543", "65432", "70987", {9}},
        {"13", "維持修繕工事", "54321", "43210", "48765", {8, 9, 10}},
    };
    int row = 0;
    for (const Work &w : works) {
        s.Kosyu(row, 0) = QString::fromUtf8(w.no);
        s.Kosyu(row, 1) = QString::fromUtf8(w.name);
        s.Kojidaka(row, 0) = QString::fromUtf8(w.before);
        s.Kojidaka(row, 1) = QString::fromUtf8(w.base);
        s.Kojidaka(row, 2) = QString::fromUtf8(w.average);
        s.Check(row, 0) = vbTrue;
        for (int b : w.bureaus) {
            s.Check(row, b) = vbTrue;
            ++s.RowCount[size_t(row)];
            ++s.BukyokuCount[size_t(b)];
            ++s.BukyokuCount[0];
        }
        ++row;
    }
    s.Kojidaka(29, 0) = QStringLiteral("2195562");
    s.Kojidaka(29, 1) = QStringLiteral("2355242");
    s.Kojidaka(29, 2) = QStringLiteral("2255544");
    s.Hiritu = {QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("比率その他一"),
                QStringLiteral("比率その他二"), QStringLiteral("比率その他三")};

    // 様式２ on two pages: fourteen categories on the first, three on the second.
    static const char *categories[17] = {"一般土木", "アスファルト舗装", "鋼橋上部", "造園", "建築", "木造建築",
                                         "電気設備", "暖冷房衛生設備", "セメント舗装", "ＰＣ", "法面処理", "塗装",
                                         "維持修繕", "河川しゅんせつ", "グラウト", "杭打", "さく井"};
    r.gKojiUtiCount = 2;
    r.gKojiUtiList = QList<KojiUtiData>(2);
    r.gKojiUtiOtherList = QList<KojiUtiOtherData>(2);
    for (int c = 0; c < 17; ++c) {
        KojiUtiData &page = r.gKojiUtiList[c / 14];
        page.ColName[size_t(c % 14)] = QString::fromUtf8(categories[c]);
    }
    // Amounts on the diagonal and a few around it, so that every column and several rows hold one.
    double totals[29] = {};
    double other = 0;
    for (int c = 0; c < 17; ++c) {
        KojiUtiData &page = r.gKojiUtiList[c / 14];
        for (int k = 0; k < 2; ++k) {
            const int workType = (c + k * 5) % 28;
            const double amount = 10000.0 * (c + 1) + 321 * (k + 1);
            page.Kingaku(c % 14 + 1, workType + 1) = amount;
            page.Kingaku(c % 14 + 1, 29) += amount;
            totals[workType] += amount;
            totals[28] += amount;
        }
        const double rest = 500.0 * (c + 1);
        r.gKojiUtiOtherList[c / 14].Amount[size_t(c % 14)] = rest;
        other += rest;
    }
    r.gKojiUtiList[0].Kingaku(3, 5) = 0.001;  // a typed zero
    KojiUtiData &last = r.gKojiUtiList[1];
    for (int t = 0; t < 28; ++t)
        last.Kingaku(15, t + 1) = totals[t];
    last.Kingaku(15, 29) = totals[28] + other;
    r.gKojiUtiOtherList[1].Amount[14] = other;
}

void businessReports(RecordSet &r)
{
    GyotaiData &g = r.gGyotaiData;
    r.gGaitouUmu[0] = 1;
    g.OyaKyoka1 = {QStringLiteral("00"), QStringLiteral("13")};
    g.OyaKyoka2 = {QStringLiteral("004567"), QStringLiteral("098765")};
    g.OyaTel = {tel("03", "5555", "0101"), tel("06", "6666", "0202")};
    g.OyaName = {QStringLiteral("大鳥ホールディングス株式会社"), QStringLiteral("東西総合開発株式会社")};
    g.OyaAddress = {QStringLiteral("東京都千代田区丸の内九丁目１番"), QStringLiteral("大阪府大阪市北区梅田八丁目２番")};
    g.OyaKosei = {0, 1};
    const char *subsidiaries[3] = {"大鳥道路株式会社", "大鳥設備工業株式会社", "博多造園株式会社"};
    for (int i = 0; i < 3; ++i) {
        g.KoKyoka1[size_t(i)] = QStringLiteral("40");
        g.KoKyoka2[size_t(i)] = QStringLiteral("0%1").arg(23450 + i * 11);
        g.KoName[size_t(i)] = QString::fromUtf8(subsidiaries[i]);
    }
    g.KenninTitle = {QStringLiteral("取締役"), QStringLiteral("代表取締役")};
    g.KenninName = {QStringLiteral("大鳥　次郎"), QStringLiteral("筑紫　三郎")};
    g.KenninKyoka1 = {QStringLiteral("40"), QStringLiteral("00")};
    g.KenninKyoka2 = {QStringLiteral("054321"), QStringLiteral("007777")};
    g.KenninCorp = {QStringLiteral("大鳥道路株式会社"), QStringLiteral("筑紫建材株式会社")};
    g.KenninCorpTitle = {QStringLiteral("監査役"), QStringLiteral("取締役会長")};

    SikakuSyokuinData &q = r.gSikakuSyokuinData;
    for (int i = 0; i < 16; ++i)
        q.Cell1[size_t(i)].Count = float(i % 5 + 1);
    for (int i = 0; i < 4; ++i)
        q.Cell4[size_t(i)].Count = float(i + 2);
    for (int i = 0; i < 13; ++i) {
        q.Cell2[size_t(i)].Count = float(i % 3);
        q.Cell3[size_t(i)].Count = float((i + 1) % 4);
    }
    q.Subtotal1 = {3, 10, 14, 9, 8, 6};
    q.Subtotal4 = 14;
    q.Subtotal3 = 31;
    q.Total47 = {95, 41};
    q.GrandTotal = 17;

    // 様式３-３: the bureau rows' desired work, one letter per column.
    for (int b = 0; b < 10; ++b) {
        KibouData &k = r.gKibouList[size_t(b)];
        if (b % 3 == 1)
            continue;
        k.Code1[size_t(b % 8)] = QStringLiteral("A");
        k.Code1[size_t((b + 3) % 8)] = QStringLiteral("B");
        k.Code2[0] = QStringLiteral("C");
        k.Code5[size_t(b % 4)] = QStringLiteral("D");
        k.Code6[size_t(b % 6)] = QStringLiteral("E");
        k.Code8[size_t(b % 7)] = QStringLiteral("F");
        k.Code10[2] = QStringLiteral("G");
    }
    r.gGaitouUmu[1] = 1;
}

void offices(RecordSet &r)
{
    static const char *names[kOffices] = {"本店", "北九州支店", "久留米営業所", "飯塚営業所", "大牟田出張所",
                                          "佐賀支店", "長崎支店", "熊本支店", "大分営業所", "宮崎営業所",
                                          "鹿児島支店", "那覇出張所"};
    static const char *codes[kOffices] = {"40133", "40100", "40203", "40205", "40202", "41201",
                                          "42201", "43100", "44201", "45201", "46201", "47201"};
    r.gEigyoHeaderData.Count = kOffices;
    r.gEigyoList = QList<EigyoData>(kOffices);
    for (int i = 0; i < kOffices; ++i) {
        EigyoData &e = r.gEigyoList[i];
        e.No = QString::number(i + 1);
        e.Name = QString::fromUtf8(names[i]);
        e.CityCode = QString::fromUtf8(codes[i]);
        e.Zip = {QStringLiteral("8%1").arg(10 + i, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(1001 + i * 7)};
        e.Address[0] = i == 0 ? QStringLiteral("福岡県福岡市中央区天神四丁目２番１号大鳥ビル８階本店事務所")
                              : QStringLiteral("%1市中央町%2丁目%3番地").arg(QString::fromUtf8(names[i]).left(2)).arg(i).arg(i * 3 + 1);
        e.TelFax = {QStringLiteral("09%1-22-%2").arg(i % 10).arg(3000 + i), QStringLiteral("09%1-22-%2").arg(i % 10).arg(4000 + i)};
        e.ApfName = QStringLiteral("所長%1号").arg(i + 1);
        for (int t = 0; t < 28; ++t) {
            if ((t + i) % 4 == 0 || t == 0) {
                e.GyosyuKuiki(t, 0) = QStringLiteral("○");
                e.GyosyuKuiki(t, 1) = QStringLiteral("%1").arg(40 + i % 8, 2, 10, QLatin1Char('0'));
            }
        }
        e.Other = {QStringLiteral("営業その他%1").arg(i + 1), QString(), QString()};
    }
}

void jointVenture(RecordSet &r)
{
    JVData &jv = r.gJVData;
    jv.Syokuin[0].Spare[0] = QStringLiteral("0");  // the sixth column holds member ⑥
    for (int s = 0; s < 2; ++s) {
        for (int t = 0; t < 28; ++t) {
            if ((t + s) % 3 != 0)
                continue;
            JVSyokuinData &row = jv.SyokuinAt(s, t);
            int total = 0;
            for (int m = 0; m < 6; ++m) {
                const int a = (t + m + s) % 4, b = (t + 2 * m) % 3, c = (m + s) % 2;
                row.Kyu1[size_t(m)] = QString::number(a);
                row.Kyu2[size_t(m)] = QString::number(b);
                row.Sonota[size_t(m)] = QString::number(c);
                total += a + b + c;
            }
            row.Total = QString::number(total);
            row.Hyoten = QString::number(700 + t * 3 + s);
        }
        JVSyokuinData &sum = jv.SyokuinTotal[size_t(s)];
        for (int m = 0; m < 6; ++m) {
            sum.Kyu1[size_t(m)] = QString::number(10 + m + s);
            sum.Kyu2[size_t(m)] = QString::number(20 + m + s);
            sum.Sonota[size_t(m)] = QString::number(5 + m + s);
        }
        sum.Total = QString::number(240 + s);
        sum.Hyoten = QString::number(1234 + s);
        JVKeieiData &k = jv.Keiei[size_t(s)];
        for (int m = 0; m < 6; ++m) {
            k.Jikoshihon[size_t(m)] = QString::number(1500000 + 250000 * m + s);
            k.Syokuinsu[size_t(m)] = QString::number(40 + 7 * m + s);
            k.Keiei[size_t(m)] = QString::number(800 + 11 * m + s);
            k.Sonota[size_t(m)] = QString::number(600 + 13 * m + s);
        }
        k.Jikoshihon[6] = QString::number(9876543 + s);
        k.Jikoshihon[7] = QString::number(812 + s);
        k.Syokuinsu[6] = QString::number(345 + s);
        k.Syokuinsu[7] = QString::number(777 + s);
        jv.Note1[size_t(s)] = QString::number(1589 + s);
        jv.Note2[size_t(s)] = QString::number(795 + s);
        jv.Note3[size_t(s)] = QString::number(833 + s);
        jv.Note4[size_t(s)] = QString::number(688 + s);
    }
    jv.HeikinKanko = 4567890;
}

void changes(RecordSet &r)
{
    HenkouData &h = r.gHenkouData;
    h.TodokeDate = reiwa(7, 8, 5);
    h.Bukyoku = QStringLiteral("九州地方整備局");
    h.Kosyu = QStringLiteral("一般土木工事");
    h.NinteiDate = reiwa(5, 4, 1);
    h.GyosyaCode = QStringLiteral("0098765");
    h.Zip = {QStringLiteral("810"), QStringLiteral("0001")};
    h.Address = {QStringLiteral("福岡県福岡市中央区天神四丁目２番１号"), QStringLiteral("大鳥ビル８階")};
    h.CorpName = QStringLiteral("株式会社大鳥建設");
    h.ApfTitle = QStringLiteral("代表取締役社長");
    h.ApfName = QStringLiteral("大鳥　健一");
    const char *rows[4][4] = {
        {"代表者", "大鳥　一郎", "大鳥　健一", "R07/06/28"},
        {"営業所の名称", "久留米出張所", "久留米営業所", "R07/07/01"},
        {"電話番号", "092-711-4000", "092-711-4300", "R07/07/15"},
        {"その他(資本金)", "50,000千円", "80,000千円", ""},
    };
    for (int i = 0; i < 4; ++i) {
        h.Row[size_t(i)].Jiko = QString::fromUtf8(rows[i][0]);
        h.Row[size_t(i)].Before = QString::fromUtf8(rows[i][1]);
        h.Row[size_t(i)].After = QString::fromUtf8(rows[i][2]);
        h.Row[size_t(i)].HenkouDate = QString::fromUtf8(rows[i][3]);
        h.Row[size_t(i)].Other = {QStringLiteral("変更他A%1").arg(i + 1), QStringLiteral("変更他B%1").arg(i + 1)};
    }
    h.Tenpu = QStringLiteral("登記事項証明書、役員等一覧表");
    h.OtherName = {QStringLiteral("備考一"), QStringLiteral("備考二")};
    h.Item[1] = vbTrue;
    h.Item[3] = vbTrue;
    h.Item[4] = vbTrue;
    h.Item[7] = vbTrue;

    BetuData &b = r.gBetuData;
    b.ShinseiName = QStringLiteral("株式会社大鳥建設");
    const char *annex[3][4] = {
        {"九州地方整備局", "一般土木工事", "R05/04/01", "0098765"},
        {"中国地方整備局", "アスファルト舗装工事", "R05/04/01", "0055501"},
        {"大阪航空局", "建築工事", "R04/10/01", "0077702"},
    };
    for (int i = 0; i < 3; ++i) {
        b.Bukyoku[size_t(i)] = QString::fromUtf8(annex[i][0]);
        b.Kosyu[size_t(i)] = QString::fromUtf8(annex[i][1]);
        b.NinteiDate[size_t(i)] = QString::fromUtf8(annex[i][2]);
        b.GyosyaCode[size_t(i)] = QString::fromUtf8(annex[i][3]);
    }

    TaxData &t = r.gTaxData;
    t.SeikyuDate = reiwa(7, 6, 2);
    t.Address = QStringLiteral("福岡県福岡市中央区天神四丁目２番１号");
    t.Name = QStringLiteral("株式会社大鳥建設　代表取締役社長　大鳥　健一");
    t.Purpose[2] = vbTrue;
    t.PurposeText = QStringLiteral("入札参加資格審査申請のため");
    t.Maisu = 3;
    t.Zeimoku = {QStringLiteral("法人税"), QStringLiteral("消費税及地方消費税"), QStringLiteral("源泉所得税"), QString()};
    t.SyomeiNo = 4021;
    t.SyomeiDate = reiwa(7, 6, 9);
    t.Zeimusyo = QStringLiteral("福岡税務署長");
}

void staff(RecordSet &r)
{
    static const char *family[kStaff] = {"大鳥", "緑川", "青柳", "赤坂", "石井", "上野", "江口", "小田", "加藤",
                                         "木下", "久保", "小林", "斉藤", "島田", "鈴木", "瀬戸", "田中", "千葉",
                                         "土屋", "中村", "西田", "野口", "原田", "平野", "福田"};
    static const char *given[kStaff] = {"健一", "早紀", "誠", "浩二", "美穂", "隆", "香織", "修", "陽子", "大輔",
                                        "直樹", "恵", "勇気", "桂子", "雄太", "真理", "聡", "彩", "拓也", "愛",
                                        "翔", "舞", "悠斗", "結衣", "大和"};
    static const char *kana[kStaff] = {"ｵｵﾄﾘ", "ﾐﾄﾞﾘｶﾜ", "ｱｵﾔｷﾞ", "ｱｶｻｶ", "ｲｼｲ", "ｳｴﾉ", "ｴｸﾞﾁ", "ｵﾀﾞ",
                                       "ｶﾄｳ", "ｷﾉｼﾀ", "ｸﾎﾞ", "ｺﾊﾞﾔｼ", "ｻｲﾄｳ", "ｼﾏﾀﾞ", "ｽｽﾞｷ", "ｾﾄ", "ﾀﾅｶ",
                                       "ﾁﾊﾞ", "ﾂﾁﾔ", "ﾅｶﾑﾗ", "ﾆｼﾀﾞ", "ﾉｸﾞﾁ", "ﾊﾗﾀﾞ", "ﾋﾗﾉ", "ﾌｸﾀﾞ"};
    r.gMeiboCount = kStaff;
    r.gMeiboList = QList<MeiboRecord>(kStaff);
    r.gMeiboOrder.clear();
    int engineers = 0;
    for (int i = 0; i < kStaff; ++i) {
        MeiboRecord &m = r.gMeiboList[i];
        m.SyokuinNo = QString::number(1001 + i);
        m.Name = {QString::fromUtf8(family[i]), QString::fromUtf8(given[i]), QString::fromUtf8(kana[i]),
                  QStringLiteral("ﾒｲ%1").arg(i + 1)};
        const char eras[3] = {'S', 'H', 'S'};
        m.BirthDate = QStringLiteral("%1%2/%3/%4").arg(QChar(eras[i % 3])).arg(40 + i % 20, 2, 10, QLatin1Char('0'))
                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 27 + 1, 2, 10, QLatin1Char('0'));
        if (eras[i % 3] == 'H')
            m.BirthDate = QStringLiteral("H%1/%2/%3").arg(2 + i % 8, 2, 10, QLatin1Char('0'))
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 27 + 1, 2, 10, QLatin1Char('0'));
        m.SaiyoDate = i == 3 ? QString() : QStringLiteral("H%1/04/01").arg(10 + i, 2, 10, QLatin1Char('0'));
        m.Sex = i % 3 == 1 ? QStringLiteral("女") : QStringLiteral("男");
        m.Title = i == 0 ? QStringLiteral("代表取締役社長") : (i < 4 ? QStringLiteral("取締役") : QStringLiteral("主任"));
        m.Eigyosyo = i % 4 == 0 ? QStringLiteral("本店") : QStringLiteral("北九州支店");
        m.Jokin = qint16(i % 9 == 8 ? 2 : 1);
        m.Address = QStringLiteral("福岡市東区職員町%1番").arg(i + 1);
        m.Syokusyu = i < 4 ? QStringLiteral("役員") : QStringLiteral("技術職");
        m.Biko = i == 5 ? QStringLiteral("育児休業中") : QString();
        const bool engineer = i >= 4 && i < 4 + kEngineers;
        if (engineer) {
            ++engineers;
            m.Bunrui[0] = QStringLiteral("○");
            m.SikakuCode[0] = 111 + i;
            m.SikakuCode[1] = i % 2 ? 228 : 0;
            m.SikakuCode[2] = i % 5 == 0 ? 5 : 0;
            m.SikakuNo = QStringLiteral("第%1号").arg(300000 + i * 17);
            m.GyosyuCode = {qint32(i % 28 + 1), qint32(i % 3 == 0 ? 9 : 0)};
            m.School = QStringLiteral("九州工業大学");
            m.Gakka = QStringLiteral("工学部土木工学科");
            m.MenkyoName[0] = QStringLiteral("一級土木施工管理技士");
            m.MenkyoDate[0] = QStringLiteral("H%1/03/10").arg(20 + i % 9, 2, 10, QLatin1Char('0'));
            if (i % 2) {
                m.MenkyoName[1] = QStringLiteral("監理技術者資格者証");
                m.MenkyoDate[1] = QStringLiteral("R0%1/11/20").arg(1 + i % 6);
            }
            m.Keireki = QStringLiteral("道路工事・橋梁工事に従事");
            m.Keiken = {QString::number(5 + i), QStringLiteral("6"), m.GyosyuCode[1] ? QString::number(2 + i % 4) : QString(),
                        m.GyosyuCode[1] ? QStringLiteral("3") : QString()};
        }
        if (i < 4) {
            m.Bunrui[2] = QStringLiteral("○");
            m.Bunrui[3] = QStringLiteral("○");
        }
        if (i % 6 == 0)
            m.Bunrui[1] = QStringLiteral("○");
        if (i >= 21)
            m.Bunrui[7] = QStringLiteral("○");
        for (int o = 0; o < 10; ++o)
            m.Other[size_t(o)] = o == 9 ? QString::number(3 + i) : QString();
        // The roster is shown in its own order: the last two swapped.
        r.gMeiboOrder.append(i == kStaff - 2 ? kStaff - 1 : i == kStaff - 1 ? kStaff - 2 : i);
    }
    Q_ASSERT(engineers == kEngineers);
}

void destinations(RecordSet &r)
{
    // Three checked destinations that all differ from the application's 申請先, one unchecked.
    r.gTeiList = {
        {vbTrue, QStringLiteral("国土交通省北海道開発局"), QStringLiteral("北海道開発局長")},
        {0, QStringLiteral("国土交通省東北地方整備局"), QStringLiteral("東北地方整備局長")},
        {vbTrue, QStringLiteral("国土交通省関東地方整備局"), QStringLiteral("関東地方整備局長")},
        {vbTrue, QStringLiteral("国土交通省中国地方整備局"), QStringLiteral("中国地方整備局長")},
    };
    r.gTeiCount = int(r.gTeiList.size());
}

void retirees(SpreadCellTable &cells)
{
    // The special-input sheet of 様式３-５: row 1 holds the headings, one person per row from row 2.
    cells.reset(60, 10);
    const QStringList heads = {QStringLiteral("氏名"), QStringLiteral("生年月日"), QStringLiteral("退職時の官職"),
                               QStringLiteral("退職年月日"), QStringLiteral("再就職年月日"),
                               QStringLiteral("再就職後の役職"), QStringLiteral("担当業務")};
    for (int c = 0; c < heads.size(); ++c)
        cells.setText(c + 1, 1, heads[c]);
    for (int i = 0; i < kRetirees; ++i) {
        const int row = i + 2;
        cells.setText(1, row, QStringLiteral("退職者%1号").arg(i + 1));
        cells.setText(2, row, QStringLiteral("昭和%1年%2月%3日").arg(30 + i).arg(i % 12 + 1).arg(i + 3));
        cells.setText(3, row, QStringLiteral("九州地方整備局第%1課長").arg(i + 1));
        cells.setText(4, row, QStringLiteral("令和%1年3月31日").arg(2 + i % 5));
        cells.setText(5, row, QStringLiteral("令和%1年4月1日").arg(2 + i % 5));
        cells.setText(6, row, i % 2 ? QStringLiteral("顧問") : QStringLiteral("営業部長"));
        cells.setText(7, row, QStringLiteral("営業担当業務その%1").arg(i + 1));
    }
}

}  // namespace

void fill(RecordSet &records, SpreadCellTable &cells)
{
    mdlInitialize::InitAllData(records);
    company(records);
    application(records);
    businessReports(records);
    offices(records);
    jointVenture(records);
    changes(records);
    staff(records);
    destinations(records);
    retirees(cells);
}

}  // namespace samplecompany
