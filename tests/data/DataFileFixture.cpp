#include "DataFileFixture.h"

namespace fixture {

namespace {
QString num(double v)
{
    return QStringLiteral("N:") + QString::number(v, 'g', 17);
}
QString idx(const QString &path, int i)
{
    return QStringLiteral("%1[%2]").arg(path).arg(i);
}
QString sub(const QString &path, const char *name)
{
    return path + QLatin1Char('.') + QLatin1String(name);
}
}  // namespace

// ---- primitives -----------------------------------------------------------------------------------

void DataFileBuilder::begin(const QString &block)
{
    m_block = block;
    m_blocks[block];
    m_marks.insert(QStringLiteral("block:") + block, m_b.size());
}

void DataFileBuilder::S(const QString &path)
{
    // Japanese in every tag, so that the code page matters.
    QString tag = QStringLiteral("%1・%2").arg(m_block, path);
    if (m_shortTags) {
        ++m_counter;
        tag = m_counter % 8 == 0 ? QStringLiteral("・%1").arg(m_counter, 0, 36) : QString();
    }
    m_b.str(tag);
    m_blocks[m_block].append({path, QStringLiteral("S:") + tag});
}

void DataFileBuilder::I(const QString &path)
{
    const qint16 v = qint16(-(++m_counter % 30000));
    m_b.i16(v);
    m_blocks[m_block].append({path, num(v)});
}

void DataFileBuilder::L(const QString &path)
{
    const qint32 v = qint32(++m_counter) * 1000 + 7;
    m_b.i32(v);
    m_blocks[m_block].append({path, num(v)});
}

void DataFileBuilder::F(const QString &path)
{
    const float v = float(++m_counter) + 0.5f;
    m_b.f32(v);
    m_blocks[m_block].append({path, num(v)});
}

void DataFileBuilder::D(const QString &path)
{
    const double v = double(++m_counter) + 0.25;
    m_b.f64(v);
    m_blocks[m_block].append({path, num(v)});
}

void DataFileBuilder::B(const QString &path)
{
    const quint8 v = quint8(++m_counter % 250 + 1);
    m_b.u8(v);
    m_blocks[m_block].append({path, num(v)});
}

void DataFileBuilder::V(const QString &path)
{
    // Empty, Long and String Variants in turn.
    const int kind = ++m_counter % 3;
    if (kind == 0) {
        m_b.i16(0);
        m_blocks[m_block].append({path, QStringLiteral("V0:")});
    } else if (kind == 1) {
        m_b.i16(3).i32(m_counter);
        m_blocks[m_block].append({path, QStringLiteral("V3:%1").arg(m_counter)});
    } else {
        const QString tag = QStringLiteral("%1・%2").arg(m_block, path);
        m_b.i16(8).str(tag);
        m_blocks[m_block].append({path, QStringLiteral("V8:") + tag});
    }
}

void DataFileBuilder::Sa(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        S(idx(path, i));
}
void DataFileBuilder::Ia(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        I(idx(path, i));
}
void DataFileBuilder::La(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        L(idx(path, i));
}
void DataFileBuilder::Fa(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        F(idx(path, i));
}
void DataFileBuilder::Da(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        D(idx(path, i));
}
void DataFileBuilder::Ba(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        B(idx(path, i));
}
void DataFileBuilder::Va(const QString &path, int n)
{
    for (int i = 0; i < n; ++i)
        V(idx(path, i));
}

// ---- small records --------------------------------------------------------------------------------

void DataFileBuilder::zip(const QString &p)
{
    S(sub(p, "Ue"));
    S(sub(p, "Sita"));
}

void DataFileBuilder::tel(const QString &p)
{
    S(sub(p, "Sigai"));
    S(sub(p, "Kyoku"));
    S(sub(p, "Bango"));
}

void DataFileBuilder::era(const QString &p)
{
    S(sub(p, "Era"));
    I(sub(p, "Year"));
    B(sub(p, "Month"));
    B(sub(p, "Day"));
}

void DataFileBuilder::sikakuCell(const QString &p)
{
    S(sub(p, "Text"));
    F(sub(p, "Count"));
    I(sub(p, "Include"));  // the two alignment bytes after it are not stored
}

void DataFileBuilder::sikakuCells(const QString &p, int n)
{
    for (int i = 0; i < n; ++i)
        sikakuCell(idx(p, i));
}

void DataFileBuilder::jvSyokuin(const QString &p)
{
    Sa(sub(p, "Kyu1"), 6);
    Sa(sub(p, "Kyu2"), 6);
    Sa(sub(p, "Sonota"), 6);
    S(sub(p, "Total"));
    S(sub(p, "Hyoten"));
    Sa(sub(p, "Spare"), 2);
}

void DataFileBuilder::jvKeiei(const QString &p)
{
    Sa(sub(p, "Jikoshihon"), 8);
    Sa(sub(p, "Syokuinsu"), 8);
    Sa(sub(p, "Keiei"), 6);
    Sa(sub(p, "Sonota"), 6);
    Sa(sub(p, "Spare"), 2);
}

void DataFileBuilder::keisinRow(const QString &p)
{
    I(sub(p, "Print"));
    S(sub(p, "P"));
    Sa(sub(p, "Kanko"), 3);
    S(sub(p, "KankoTen"));
    Sa(sub(p, "Gijutsu"), 3);
    S(sub(p, "GijutsuTen"));
    S(sub(p, "SikakusyoSu"));
}

void DataFileBuilder::keieiGroup(const QString &p)
{
    Da(sub(p, "Ratio"), 3);
    D(sub(p, "Ten"));
}

void DataFileBuilder::henkouRow(const QString &p)
{
    S(sub(p, "Jiko"));
    S(sub(p, "Before"));
    S(sub(p, "After"));
    S(sub(p, "HenkouDate"));
    Sa(sub(p, "Other"), 2);
}

// ---- blocks ---------------------------------------------------------------------------------------

void DataFileBuilder::header()
{
    begin(QStringLiteral("Header"));
    m_b.str(QStringLiteral("Talvor")).i16(9).i16(0).i16(3).i16(9).i16(2).f64(46000.5);
    m_blocks[m_block] = {
        {QStringLiteral("Magic"), QStringLiteral("S:Talvor")}, {QStringLiteral("AppMajor"), num(9)},
        {QStringLiteral("AppMinor"), num(0)},                  {QStringLiteral("AppRevision"), num(3)},
        {QStringLiteral("FormatMajor"), num(9)},               {QStringLiteral("FormatMinor"), num(2)},
        {QStringLiteral("SavedAt"), num(46000.5)},
    };
}

void DataFileBuilder::kihon()
{
    begin(QStringLiteral("Kihon"));
    S("KessanKi");
    Sa("Dates", 6);
    S("ApfHead");
    Sa("CorpName", 2);
    Sa("CorpKana", 2);
    zip("Zip");
    Sa("Address", 3);
    Sa("ApfTitle", 2);
    Sa("ApfName", 2);
    Sa("ApfKana", 2);
    S("ChSection");
    S("ChName");
    S("ChKana");
    tel("ChTel");
    tel("ChFax");
    S("ApfPlace");
    Sa("Other", 11);
    Sa("KyokaNo", 2);
    Ba("KyokaKind", 2);  // no gap after the two Bytes in the file
    S("KyokaBango");
    S("KyokaDate");
    S("Mail");
    tel("Tel");
    tel("Fax");
}

void DataFileBuilder::kessanki()
{
    begin(QStringLiteral("Kessanki"));
    Sa("KiNo", 15);
    Sa("KessanFrom", 15);
    Sa("KessanTo", 15);
    Sa("RiekiDate", 15);
}

void DataFileBuilder::registeredAddress()
{
    begin(QStringLiteral("RegisteredAddress"));
    zip("Zip");
    Sa("Address", 3);
    S("AddressKana1");
    S("AddressKana2");
    Sa("Spare", 3);
}

void DataFileBuilder::kyokaGyoshu()
{
    begin(QStringLiteral("KyokaGyoshu"));
    La("Kind", 31);
    Sa("Date", 31);
}

void DataFileBuilder::meiboColumnNames()
{
    begin(QStringLiteral("MeiboColumnNames"));
    Sa("OtherNames", 11);
    Sa("BunruiNames", 6);
}

void DataFileBuilder::meibo(int i, int bunrui)
{
    begin(QStringLiteral("Meibo%1").arg(i));
    S("SyokuinNo");
    Sa("Name", 4);
    S("BirthDate");
    S("SaiyoDate");
    La("SikakuCode", 10);
    S("SikakuNo");
    S("Sex");
    La("GyosyuCode", 2);
    S("Title");
    S("School");
    S("Gakka");
    Sa("MenkyoName", 5);
    Sa("MenkyoDate", 5);
    S("Keireki");
    Sa("Keiken", 4);
    S("Syokusyu");
    S("Biko");
    Sa("Bunrui", bunrui);
    I("Jokin");  // gap not stored
    S("Eigyosyo");
    S("Address");
    Sa("Other", 10);
    Ba("SenninClass", 31);
    Ba("SenninClass2", 31);
    Ia("SenninCode", 8);  // gap not stored
}

void DataFileBuilder::sinsei()
{
    begin(QStringLiteral("Sinsei"));
    Ia("ShinseiKubun", 3);
    era("KumiaiDate");
    S("KumiaiNo");
    Sa("KyokaNo", 3);
    Sa("Nendo", 2);
    S("Shinseisaki");
    era("ShinseiDate");
    S("ApfPlace");
    zip("Zip");
    Sa("Address", 2);
    Sa("CorpName", 2);
    S("ApfTitle");
    Sa("ApfName", 2);
    Sa("ChName", 2);
    tel("ChTel");
    S("ChNaisen");
    tel("Tel");
    tel("Fax");
    S("Mail");
    S("ICCardNo");
    zip("DairiZip");
    S("DairiAddress");
    S("DairiName");
    tel("DairiTel");
    Ia("Gaishi", 3);
    Sa("GaishiText", 6);
    S("EigyoNensu");
    S("SyokuinSu");
    Sa("Other", 11);
    Sa("OtherName", 11);
    for (int i = 0; i < 4; ++i)
        era(idx("KessanDate", i));
    Sa("BukyokuName", 22);
    Sa("KosyuNo", 30);
    Sa("KosyuName", 30);
    Sa("Kankodaka", 90);
    Ia("BukyokuCheck", 667);
    Ia("RowCount", 29);
    Ia("BukyokuCount", 23);
    Sa("Hiritu", 6);
}

void DataFileBuilder::sikakuSyokuin()
{
    begin(QStringLiteral("SikakuSyokuin"));
    F("GrandTotal");
    sikakuCells("CellA", 4);
    F("SubA");
    sikakuCells("Cell1", 16);
    Fa("Subtotal1", 6);
    sikakuCells("Cell4", 4);
    F("Subtotal4");
    sikakuCells("Cell3", 14);
    F("Subtotal3");
    sikakuCells("CellB", 3);
    F("SubB");
    sikakuCells("CellC", 2);
    F("SubC");
    sikakuCells("CellD", 59);
    Fa("SubD", 29);
    sikakuCells("CellE", 4);
    Fa("Total47", 2);
    sikakuCells("Cell2", 13);
}

void DataFileBuilder::kibou(int i)
{
    begin(QStringLiteral("Kibou%1").arg(i));
    Sa("Code1", 8);
    Sa("Code2", 2);
    Sa("Code3", 2);
    Sa("Code4", 2);
    Sa("Code5", 4);
    Sa("Code6", 6);
    Sa("Code7", 2);
    Sa("Code8", 7);
    Sa("Code9", 4);
    Sa("Code10", 3);
}

void DataFileBuilder::eigyoHeader(int count)
{
    begin(QStringLiteral("EigyoHeader"));
    m_marks.insert(QStringLiteral("count:Eigyo"), m_b.size());
    m_b.i16(count);  // gap after Count not stored
    m_blocks[m_block].append({QStringLiteral("Count"), num(count)});
    Sa("Old", 22);
    Sa("OtherName", 3);
}

void DataFileBuilder::eigyo(int i)
{
    begin(QStringLiteral("Eigyo%1").arg(i));
    S("No");
    S("Name");
    S("CityCode");
    zip("Zip");
    Sa("Address", 2);
    Sa("TelFax", 2);
    S("ApfName");
    Ia("Flag", 22);
    Sa("Gyosyu", 56);
    Sa("Other", 3);
}

void DataFileBuilder::jv()
{
    begin(QStringLiteral("JV"));
    for (int i = 0; i < 56; ++i)
        jvSyokuin(idx("Syokuin", i));
    for (int i = 0; i < 2; ++i)
        jvSyokuin(idx("SyokuinTotal", i));
    for (int i = 0; i < 2; ++i)
        jvKeiei(idx("Keiei", i));
    D("HeikinKanko");
    Sa("Note1", 2);
    Sa("Note2", 2);
    Sa("Note3", 2);
    Sa("Note4", 2);
}

void DataFileBuilder::keisin()
{
    begin(QStringLiteral("Keisin"));
    for (int i = 0; i < 32; ++i)
        keisinRow(idx("Row", i));
    Da("KankoTotal", 3);
    La("GijutsuTotal", 3);
    for (int i = 0; i < 4; ++i)
        keieiGroup(idx("KeieiJokyo", i));
    I("HyotenY");  // gap not stored
    Da("Zaimu", 20);
    D("Jikoshihon");
    I("JikoshihonTen");  // gap not stored
    L("JujiSyokuin");
    I("JujiSyokuinTen");
    I("HyotenX2");
    I("KoyoHoken");
    I("KenkoHoken");
    I("ChinginFubarai");
    I("Kentaikyo");
    I("TaisyokuIchiji");
    I("KigyoNenkin");
    I("HoteigaiRosai");
    I("RodoFukushiTen");
    F("SaigaiShibo");
    F("SaigaiFusyo");
    I("AnzenTen");
    I("EigyoNensu");
    I("EigyoNensuTen");
    Ia("Keiri", 3);
    I("KeiriTen");
    I("HyotenW");
    era("KijunDate");
    L("SyokuinSu");
    D("Shihonkin");
}

void DataFileBuilder::henkou()
{
    begin(QStringLiteral("Henkou"));
    era("TodokeDate");
    S("Spare1");
    S("Bukyoku");
    S("Kosyu");
    era("NinteiDate");
    S("GyosyaCode");
    zip("Zip");
    Sa("Address", 2);
    S("CorpName");
    S("ApfTitle");
    S("ApfName");
    for (int i = 0; i < 10; ++i)
        henkouRow(idx("Row", i));
    S("Tenpu");
    Sa("OtherName", 2);
    Ia("Item", 11);  // gap not stored
}

void DataFileBuilder::kojiUti(int i)
{
    begin(QStringLiteral("KojiUti%1").arg(i));
    Sa("ColName", 14);
    Da("Amount", 406);
    Da("RowTotal", 28);
    D("GrandTotal");
}

void DataFileBuilder::kojiUtiOther(int i)
{
    begin(QStringLiteral("KojiUtiOther%1").arg(i));
    Da("Amount", 15);
}

void DataFileBuilder::tei(int i)
{
    begin(QStringLiteral("Tei%1").arg(i));
    I("Selected");  // gap not stored
    S("Kikan");
    S("Daihyo");
}

void DataFileBuilder::tax()
{
    begin(QStringLiteral("Tax"));
    era("SeikyuDate");
    S("Address");
    S("Name");
    Ia("Purpose", 5);  // gap not stored
    S("PurposeText");
    L("Maisu");
    Sa("Zeimoku", 4);
    L("SyomeiNo");
    era("SyomeiDate");
    S("Zeimusyo");
}

void DataFileBuilder::gyotai()
{
    begin(QStringLiteral("Gyotai"));
    Sa("OyaKyoka1", 2);
    Sa("OyaKyoka2", 2);
    tel("OyaTel[0]");
    tel("OyaTel[1]");
    Sa("OyaName", 2);
    Sa("OyaAddress", 2);
    La("OyaKosei", 2);
    Sa("KoKyoka1", 20);
    Sa("KoKyoka2", 20);
    Sa("KoName", 20);
    Sa("KenninTitle", 10);
    Sa("KenninName", 10);
    Sa("KenninKyoka1", 10);
    Sa("KenninKyoka2", 10);
    Sa("KenninCorp", 10);
    Sa("KenninCorpTitle", 10);
    L("NashiPrint");
}

void DataFileBuilder::betu()
{
    begin(QStringLiteral("Betu"));
    S("ShinseiName");
    Sa("Bukyoku", 10);
    Sa("Kosyu", 10);
    Sa("NinteiDate", 10);
    Sa("GyosyaCode", 10);
}

void DataFileBuilder::kihonOther()
{
    begin(QStringLiteral("KihonOther"));
    Sa("Other", 21);
    Va("SpareVar", 21);
    La("SpareLong", 21);
}

void DataFileBuilder::reserve()
{
    begin(QStringLiteral("Reserve"));
    Sa("SpareString", 51);
    Va("SpareVar", 51);
    La("SpareLong", 51);
}

// ---- the file -------------------------------------------------------------------------------------

DataFileBuilder::DataFileBuilder(const Options &o)
    : m_shortTags(o.shortTags)
{
    header();
    kihon();
    kessanki();
    registeredAddress();
    kyokaGyoshu();
    meiboColumnNames();
    m_marks.insert(QStringLiteral("count:Meibo"), m_b.size());
    m_b.i32(o.staff);
    for (int i = 0; i < o.staff; ++i)
        meibo(i, o.minor == 2 ? 16 : 8);
    sinsei();
    sikakuSyokuin();
    for (int i = 0; i < 10; ++i)
        kibou(i);
    eigyoHeader(o.offices);
    for (int i = 0; i < o.offices; ++i)
        eigyo(i);
    jv();
    keisin();
    henkou();
    m_marks.insert(QStringLiteral("count:KojiUti"), m_b.size());
    m_b.i32(o.pages);
    for (int i = 0; i < o.pages; ++i)
        kojiUti(i);
    for (int i = 0; i < o.pages; ++i)
        kojiUtiOther(i);
    m_marks.insert(QStringLiteral("count:Tei"), m_b.size());
    m_b.i32(o.destinations);
    for (int i = 0; i < o.destinations; ++i)
        tei(i);
    tax();
    gyotai();
    betu();
    begin(QStringLiteral("GaitouUmu"));
    La("", 11);
    if (o.minor >= 1) {
        kihonOther();
        reserve();
    }
    m_marks.insert(QStringLiteral("end"), m_b.size());
}

}  // namespace fixture
