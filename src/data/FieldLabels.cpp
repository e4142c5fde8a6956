#include "data/RecordCodec.h"

#include <QHash>

// The names the entry windows give the texts users type, so that a refused save can say where the
// offending text is.

namespace recordcodec {

namespace {

struct Label {
    const char *record;
    const char *field;
    const char *label;
};

const Label kLabels[] = {
    {"会社情報", "KessanKi", "決算期"},
    {"会社情報", "Dates", "日付"},
    {"会社情報", "ApfHead", "局長・知事名"},
    {"会社情報", "CorpName", "商号又は名称・所在地"},
    {"会社情報", "CorpKana", "フリガナ・市区町村コード"},
    {"会社情報", "Zip", "郵便番号"},
    {"会社情報", "Address", "所在地"},
    {"会社情報", "ApfTitle", "代表者役職"},
    {"会社情報", "ApfName", "代表者氏名"},
    {"会社情報", "ApfKana", "代表者フリガナ"},
    {"会社情報", "ChSection", "担当部課名"},
    {"会社情報", "ChName", "担当者名"},
    {"会社情報", "ChKana", "担当者フリガナ"},
    {"会社情報", "ChTel", "担当者電話番号"},
    {"会社情報", "ChFax", "担当者FAX番号"},
    {"会社情報", "ApfPlace", "申請先宛名"},
    {"会社情報", "Other", "その他"},
    {"会社情報", "KyokaBango", "許可番号"},
    {"会社情報", "KyokaDate", "許可年月日"},
    {"会社情報", "Mail", "メールアドレス"},
    {"会社情報", "Tel", "電話番号"},
    {"会社情報", "Fax", "FAX番号"},
    {"会社情報（その他）", "Other", "その他"},
    {"職員名簿", "SyokuinNo", "職員番号"},
    {"職員名簿", "Name", "氏名"},
    {"職員名簿", "BirthDate", "生年月日"},
    {"職員名簿", "SaiyoDate", "採用年月日"},
    {"職員名簿", "SikakuNo", "資格者証交付番号"},
    {"職員名簿", "Sex", "性別"},
    {"職員名簿", "Title", "役職名"},
    {"職員名簿", "School", "出身学校名"},
    {"職員名簿", "Gakka", "専攻学部学科"},
    {"職員名簿", "MenkyoName", "法令による免許"},
    {"職員名簿", "MenkyoDate", "免許の取得年月日"},
    {"職員名簿", "Keireki", "経歴"},
    {"職員名簿", "Keiken", "実務経験年数"},
    {"職員名簿", "Syokusyu", "職種"},
    {"職員名簿", "Biko", "備考"},
    {"職員名簿", "Bunrui", "分類"},
    {"職員名簿", "Eigyosyo", "所属営業所"},
    {"職員名簿", "Address", "住所"},
    {"職員名簿", "Other", "その他"},
    {"職員名簿の項目名", "OtherNames", "その他の項目名"},
    {"職員名簿の項目名", "BunruiNames", "分類の項目名"},
    {"様式４ 営業所", "No", "番号"},
    {"様式４ 営業所", "Name", "名称"},
    {"様式４ 営業所", "CityCode", "市町村コード"},
    {"様式４ 営業所", "Zip", "郵便番号"},
    {"様式４ 営業所", "Address", "所在地"},
    {"様式４ 営業所", "TelFax", "電話番号・FAX番号"},
    {"様式４ 営業所", "ApfName", "代表者氏名"},
    {"様式４ 営業所", "Other", "その他"},
    {"提出先", "Kikan", "提出先機関"},
    {"提出先", "Daihyo", "代表者"},
};

}  // namespace

QString FieldLabel(const QString &record, const char *field)
{
    if (!field)
        return QString();
    static const QHash<QString, QString> labels = [] {
        QHash<QString, QString> h;
        for (const Label &l : kLabels)
            h.insert(QString::fromUtf8(l.record) + QLatin1Char('/') + QLatin1String(l.field), QString::fromUtf8(l.label));
        return h;
    }();
    return labels.value(record + QLatin1Char('/') + QLatin1String(field));
}

}  // namespace recordcodec
