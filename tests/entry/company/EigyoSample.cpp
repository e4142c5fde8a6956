#include "EigyoSample.h"

#include "data/RecordSet.h"

namespace eigyosample {

void fillOffices(int count)
{
    struct Office {
        const char *no, *name, *code, *ue, *sita, *address, *tel, *fax, *head;
        int kinds[4];
        const char *area;
    } const samples[] = {
        {"1", "本店", "13101", "100", "0013", "東京都千代田区霞が関一丁目２番３号", "03-1234-5670", "03-1234-5679",
         "山田　太郎", {0, 1, 7, 8}, "00"},
        {"2", "大阪支店", "27127", "530", "0001", "大阪府大阪市北区梅田三丁目１番", "06-2345-6780", "06-2345-6789",
         "佐藤　次郎", {0, 1, 7, -1}, "27"},
        {"3", "横浜営業所", "14101", "230", "0051", "神奈川県横浜市鶴見区鶴見中央一丁目", "045-345-6780", "045-345-6789",
         "鈴木　花子", {0, 16, -1, -1}, "14"},
    };
    gEigyoList = QList<EigyoData>(count);
    gEigyoHeaderData.Count = qint16(count);
    for (int k = 0; k < count; ++k) {
        EigyoData &o = gEigyoList[k];
        const Office &s = samples[k % 3];
        o.No = QString::number(k + 1);
        o.Name = k < 3 ? QString::fromUtf8(s.name) : QStringLiteral("営業所%1").arg(k + 1);
        o.CityCode = QString::fromUtf8(s.code);
        o.Zip.Ue = QString::fromUtf8(s.ue);
        o.Zip.Sita = QString::fromUtf8(s.sita);
        o.Address[0] = QString::fromUtf8(s.address);
        o.TelFax = {QString::fromUtf8(s.tel), QString::fromUtf8(s.fax)};
        o.ApfName = QString::fromUtf8(s.head);
        for (int j : s.kinds) {
            if (j < 0)
                continue;
            o.GyosyuKuiki(j, 0) = QStringLiteral("○");
            o.GyosyuKuiki(j, 1) = QString::fromUtf8(s.area);
        }
    }
}

}  // namespace eigyosample
