#include "data/basCSVFileIO.h"

#include "data/DataFileIO.h"
#include "platform/Cp932.h"
#include "shell/basInputDate.h"

#include <QHash>

namespace basCSVFileIO {

namespace {

QStringList numbered(const QString &prefix, const QStringList &suffixes)
{
    QStringList out;
    for (const QString &s : suffixes)
        out.append(prefix + s);
    return out;
}

// Codes below 1 are not set; the others are padded with zeros to their width.
QString code(qint32 value, int width)
{
    return value < 1 ? QString() : QString::number(value).rightJustified(width, u'0');
}

QString jokinText(qint16 jokin)
{
    switch (jokin) {
    case 1:
        return QStringLiteral("常勤");
    case 2:
        return QStringLiteral("非常勤");
    default:
        return QString();
    }
}

// Dates repeat across a roster; each distinct text is read once per export.
class DateCache {
public:
    const QString &operator()(const QString &stored)
    {
        auto it = m_known.constFind(stored);
        if (it == m_known.cend())
            it = m_known.insert(stored, CsvDate(stored));
        return *it;
    }

private:
    QHash<QString, QString> m_known;
};

template <class DateText>
QStringList rowFields(const MeiboRecord &r, bool joined, DateText &&date)
{
    QStringList f;
    f.reserve(63);
    f.append(r.SyokuinNo);
    if (joined) {
        f.append(r.Name[0] + QStringLiteral("　") + r.Name[1]);
        f.append(r.Name[2] + u' ' + r.Name[3]);
    } else {
        f.append({r.Name[0], r.Name[1], r.Name[2], r.Name[3]});
    }
    f.append(date(r.BirthDate));
    f.append(date(r.SaiyoDate));
    for (qint32 c : r.SikakuCode)
        f.append(code(c, 3));
    for (qint32 c : r.GyosyuCode)
        f.append(code(c, 2));
    f.append({r.SikakuNo, r.Sex, r.Title, r.School, r.Gakka});
    for (size_t i = 0; i < r.MenkyoName.size(); ++i) {
        f.append(r.MenkyoName[i]);
        f.append(date(r.MenkyoDate[i]));
    }
    f.append(r.Keireki);
    for (const QString &k : r.Keiken)
        f.append(k);
    f.append({r.Syokusyu, r.Biko});
    // 技術者, 専任, 役員, 経営, 事務, 株主, 分類１-３
    for (int b : {0, 1, 2, 3, 7, 8, 4, 5, 6})
        f.append(r.Bunrui[b]);
    f.append({r.Eigyosyo, jokinText(r.Jokin), r.Address, r.Other[9]});
    for (int i = 0; i < 9; ++i)
        f.append(r.Other[i]);
    return f;
}

void appendQuoted(QString &out, const QString &value)
{
    out += u'"';
    if (value.contains(u'"'))
        out += QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\""));
    else
        out += value;
    out += u'"';
}

void appendLine(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendQuoted(out, fields.at(i));
    }
    out += QStringLiteral("\r\n");
}

// The staff members in display order that the export writes.
QList<const MeiboRecord *> exported(const RecordSet &set)
{
    QList<const MeiboRecord *> out;
    const qsizetype count = std::min<qsizetype>(set.gMeiboCount, set.gMeiboOrder.size());
    for (qsizetype p = 0; p < count; ++p) {
        const int index = set.gMeiboOrder.at(p);
        if (index < 0 || index >= set.gMeiboList.size())
            continue;
        const MeiboRecord &r = set.gMeiboList.at(index);
        if (IsExported(r))
            out.append(&r);
    }
    return out;
}

// The message for the first value that code page 932 cannot hold.
QString refusal(const QList<const MeiboRecord *> &members, bool joined)
{
    const QStringList header = MeiboCsvHeader(joined);
    for (const MeiboRecord *r : members) {
        const QStringList values = MeiboCsvFields(*r, joined);
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (platform::cp932::canEncode(values.at(i)))
                continue;
            return QStringLiteral("職員名簿の No.「%1」の「%2」に保存できない文字が含まれています。\n"
                                  "該当する文字を変更してから出力してください。")
                .arg(r->SyokuinNo, header.at(i));
        }
    }
    return QStringLiteral("職員名簿に保存できない文字が含まれています。");
}

}  // namespace

QStringList MeiboCsvHeader(bool joined)
{
    QStringList h;
    if (joined)
        h << QStringLiteral("No.") << QStringLiteral("氏名") << QStringLiteral("フリガナ");
    else
        h << QStringLiteral("No") << QStringLiteral("氏名（姓）") << QStringLiteral("氏名（名）")
          << QStringLiteral("フリガナ（姓）") << QStringLiteral("フリガナ（名）");
    h << QStringLiteral("生年月日") << QStringLiteral("採用年月日");
    h << numbered(QStringLiteral("有資格区分コード"),
                  {QStringLiteral("（１）"), QStringLiteral("（２）"), QStringLiteral("（３）"), QStringLiteral("（４）"),
                   QStringLiteral("（５）"), QStringLiteral("（６）"), QStringLiteral("（７）"), QStringLiteral("（８）"),
                   QStringLiteral("（９）"), QStringLiteral("（10）")});
    h << QStringLiteral("業種コード（１）") << QStringLiteral("業種コード（２）");
    h << QStringLiteral("資格者証交付番号") << QStringLiteral("性別") << QStringLiteral("役職名")
      << QStringLiteral("最終学校名") << QStringLiteral("専攻学科");
    for (const QString &n : {QStringLiteral("（１）"), QStringLiteral("（２）"), QStringLiteral("（３）"),
                             QStringLiteral("（４）"), QStringLiteral("（５）")})
        h << QStringLiteral("法令による免許") + n << QStringLiteral("取得年月日") + n;
    h << QStringLiteral("経歴");
    h << QStringLiteral("実務経験年数（自・年）") << QStringLiteral("実務経験年数（自・月）")
      << QStringLiteral("実務経験年数（至・年）") << QStringLiteral("実務経験年数（至・月）");
    h << QStringLiteral("職種") << QStringLiteral("備考");
    h << QStringLiteral("技術者") << QStringLiteral("専任") << QStringLiteral("役員") << QStringLiteral("経営")
      << QStringLiteral("事務") << QStringLiteral("株主") << QStringLiteral("分類１") << QStringLiteral("分類２")
      << QStringLiteral("分類３");
    h << QStringLiteral("所属営業所") << QStringLiteral("常勤・非常勤") << QStringLiteral("住所")
      << QStringLiteral("経験年数");
    h << numbered(QStringLiteral("その他"),
                  {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"), QStringLiteral("４"),
                   QStringLiteral("５"), QStringLiteral("６"), QStringLiteral("７"), QStringLiteral("８"),
                   QStringLiteral("９")});
    return h;
}

bool IsExported(const MeiboRecord &r)
{
    for (const QString &n : r.Name)
        if (!n.isEmpty())
            return true;
    for (qint32 c : r.SikakuCode)
        if (c != 0)
            return true;
    for (qint32 c : r.GyosyuCode)
        if (c != 0)
            return true;
    if (!r.SikakuNo.isEmpty())
        return true;
    // The fifth licence name alone does not make a row worth writing.
    for (int i = 0; i < 4; ++i)
        if (!r.MenkyoName[i].isEmpty())
            return true;
    return false;
}

QString CsvDate(const QString &stored)
{
    const std::optional<QDate> date = basInputDate::ParseDate(stored);
    if (!date)
        return QString();
    const basInputDate::Era *era = basInputDate::EraOfDate(*date);
    if (!era)
        return QString();
    return QStringLiteral("%1%2/%3/%4")
        .arg(era->letter)
        .arg(basInputDate::EraYearOf(*date))
        .arg(date->month())
        .arg(date->day());
}

QStringList MeiboCsvFields(const MeiboRecord &r, bool joined)
{
    return rowFields(r, joined, CsvDate);
}

QString CsvLine(const QStringList &fields)
{
    QString out;
    appendLine(out, fields);
    return out;
}

DataFileResult EncodeMeiboCsv(const RecordSet &set, bool joined, QByteArray &bytes)
{
    const QList<const MeiboRecord *> members = exported(set);
    QString text;
    appendLine(text, MeiboCsvHeader(joined));
    DateCache date;
    for (const MeiboRecord *r : members)
        appendLine(text, rowFields(*r, joined, date));

    bool ok = false;
    QByteArray encoded = platform::cp932::encode(text, &ok);
    if (!ok)
        return datafileio::unstorable(refusal(members, joined));
    bytes = std::move(encoded);
    return DataFileResult::success();
}

DataFileResult SaveMeiboCsv(const QString &path, bool joined)
{
    QByteArray bytes;
    DataFileResult result = EncodeMeiboCsv(gRecordSet, joined, bytes);
    if (!result)
        return result;
    return datafileio::SaveToPath(path, bytes);
}

}  // namespace basCSVFileIO
