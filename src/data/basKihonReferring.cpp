#include "data/basKihonReferring.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"

#include <array>
#include <utility>

namespace basKihonReferring {

namespace {

// Legal forms and their abbreviations, looked up in this order. 共同組合 is a misspelling that older
// profiles may hold; the proper 協同組合 stands beside it.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 8> LegalForms = {{
    {u"株式会社", u"（株）"},
    {u"有限会社", u"（有）"},
    {u"合資会社", u"（資）"},
    {u"合名会社", u"（名）"},
    {u"共同組合", u"（同）"},
    {u"協同組合", u"（同）"},
    {u"協業組合", u"（業）"},
    {u"企業組合", u"（企）"},
}};

QString joined(const ZipNo &zip)
{
    return zip.Ue + u'-' + zip.Sita;
}

QString joined(const TelNo &tel)
{
    return tel.Sigai + u'-' + tel.Kyoku + u'-' + tel.Bango;
}

bool allFilled(const ZipNo &zip)
{
    return !zip.Ue.isEmpty() && !zip.Sita.isEmpty();
}

bool allFilled(const TelNo &tel)
{
    return !tel.Sigai.isEmpty() && !tel.Kyoku.isEmpty() && !tel.Bango.isEmpty();
}

bool anyFilled(const ZipNo &zip)
{
    return !zip.Ue.isEmpty() || !zip.Sita.isEmpty();
}

bool anyFilled(const TelNo &tel)
{
    return !tel.Sigai.isEmpty() || !tel.Kyoku.isEmpty() || !tel.Bango.isEmpty();
}

// The profile's address as the documents hold it: prefecture and 所在地1 with nothing between.
QString profileAddress(const KihonData &k)
{
    return k.Address[0] + k.Address[1];
}

// Collects the differences into the three lists.
class Differences {
public:
    Differences(QString &items, QString &kihon, QString &paper) : m_items(items), m_kihon(kihon), m_paper(paper) {}

    void add(const QString &label, const QString &kihon, const QString &paper)
    {
        m_items += label + u'\t';
        m_kihon += kihon + u'\t';
        m_paper += paper + u'\t';
        m_same = false;
    }
    // A single text, compared when the profile holds one.
    void text(const QString &label, const QString &kihon, const QString &paper)
    {
        if (!kihon.isEmpty() && kihon != paper)
            add(label, kihon, paper);
    }
    // A value in parts, compared when the profile fills every part.
    template <class Parts>
    void parts(const QString &label, const Parts &kihon, const Parts &paper)
    {
        if (allFilled(kihon) && !(kihon == paper))
            add(label, joined(kihon), joined(paper));
    }
    void address(const QString &label, const KihonData &k, const QString &paper)
    {
        if (!k.Address[0].isEmpty() && !k.Address[1].isEmpty() && profileAddress(k) != paper)
            add(label, profileAddress(k), paper);
    }

    bool same() const { return m_same; }

private:
    QString &m_items;
    QString &m_kihon;
    QString &m_paper;
    bool m_same = true;
};

void copyText(QString &to, const QString &from, bool all)
{
    if (all || !from.isEmpty())
        to = from;
}

template <class Parts>
void copyParts(Parts &to, const Parts &from, bool all)
{
    if (all || anyFilled(from))
        to = from;
}

void copyAddress(QString &to, const KihonData &k, bool all)
{
    if (all || !k.Address[0].isEmpty() || !k.Address[1].isEmpty())
        to = profileAddress(k);
}

}  // namespace

QString AbbreviatedCorpName(const QString &name)
{
    QString abbreviated;
    for (const auto &[form, abbreviation] : LegalForms) {
        const QString word = QString::fromUtf16(form);
        const qsizetype at = name.indexOf(word);
        if (at >= 0)
            abbreviated = QString(name).replace(at, word.size(), QString::fromUtf16(abbreviation));
    }
    return abbreviated;
}

bool CompareKihon(int document, QString &items, QString &kihon, QString &paper)
{
    const KihonData &k = gKihonData;
    Differences d(items, kihon, paper);
    if (document == DocumentSinsei) {
        const SinseiData &s = gSinseiData;
        d.text(QStringLiteral("大臣・知事コード"), k.KyokaNo[0], s.KyokaNo[0]);
        d.text(QStringLiteral("許可番号"), k.KyokaBango, s.KyokaNo[1]);
        d.parts(QStringLiteral("郵便番号"), k.Zip, s.Zip);
        d.address(QStringLiteral("住所"), k, s.Address[1]);
        // The application may hold the name with its legal form abbreviated.
        if (!k.CorpName[0].isEmpty() && s.CorpName[1] != k.CorpName[0] &&
            s.CorpName[1] != AbbreviatedCorpName(k.CorpName[0]))
            d.add(QStringLiteral("商号又は名称"), k.CorpName[0], s.CorpName[1]);
        d.text(QStringLiteral("商号又は名称フリガナ"), k.CorpKana[0], s.CorpName[0]);
        d.text(QStringLiteral("代表者名"), k.ApfName[0], s.ApfName[1]);
        d.text(QStringLiteral("代表者名フリガナ"), k.ApfKana[0], s.ApfName[0]);
        d.text(QStringLiteral("役職"), k.ApfTitle[0], s.ApfTitle);
        d.text(QStringLiteral("担当者名"), k.ChName, s.ChName[1]);
        d.text(QStringLiteral("担当者フリガナ"), k.ChKana, s.ChName[0]);
        d.parts(QStringLiteral("電話番号"), k.Tel, s.Tel);
        d.parts(QStringLiteral("担当者電話番号"), k.ChTel, s.ChTel);
        d.parts(QStringLiteral("FAX番号"), k.Fax, s.Fax);
        d.text(QStringLiteral("メールアドレス"), k.Mail, s.Mail);
    } else if (document == DocumentHenkou) {
        const HenkouData &h = gHenkouData;
        d.parts(QStringLiteral("郵便番号"), k.Zip, h.Zip);
        d.address(QStringLiteral("住所"), k, h.Address[0]);
        d.text(QStringLiteral("住所"), k.Address[2], h.Address[1]);
        d.text(QStringLiteral("商号又は名称"), k.CorpName[0], h.CorpName);
        d.text(QStringLiteral("役職"), k.ApfTitle[0], h.ApfTitle);
        d.text(QStringLiteral("代表者氏名"), k.ApfName[0], h.ApfName);
    }
    return d.same();
}

void ReferKihonToSinsei(bool all)
{
    // Taking over an empty or equal profile changes nothing, and marks nothing.
    const DataChangeScope changes;
    const KihonData &k = gKihonData;
    SinseiData &s = gSinseiData;
    copyText(s.KyokaNo[0], k.KyokaNo[0], all);
    copyText(s.KyokaNo[1], k.KyokaBango, all);
    copyParts(s.Zip, k.Zip, all);
    copyAddress(s.Address[1], k, all);
    copyText(s.CorpName[0], k.CorpKana[0], all);
    copyText(s.CorpName[1], k.CorpName[0], all);
    copyText(s.ApfTitle, k.ApfTitle[0], all);
    copyText(s.ApfName[0], k.ApfKana[0], all);
    copyText(s.ApfName[1], k.ApfName[0], all);
    copyText(s.ChName[0], k.ChKana, all);
    copyText(s.ChName[1], k.ChName, all);
    copyParts(s.ChTel, k.ChTel, all);
    copyParts(s.Tel, k.Tel, all);
    copyParts(s.Fax, k.Fax, all);
    copyText(s.Mail, k.Mail, all);
}

void ReferKihonToHenkou(bool all)
{
    // Taking over an empty or equal profile changes nothing, and marks nothing.
    const DataChangeScope changes;
    const KihonData &k = gKihonData;
    HenkouData &h = gHenkouData;
    copyParts(h.Zip, k.Zip, all);
    copyAddress(h.Address[0], k, all);
    copyText(h.Address[1], k.Address[2], all);
    copyText(h.CorpName, k.CorpName[0], all);
    copyText(h.ApfTitle, k.ApfTitle[0], all);
    copyText(h.ApfName, k.ApfName[0], all);
}

QString WithoutFinalTab(const QString &list)
{
    return list.endsWith(u'\t') ? list.chopped(1) : list;
}

}  // namespace basKihonReferring
