#pragma once

#include "data/Records.h"
#include "support/ByteBuilder.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

// Builds converted sibling data files from the documented layout, apart from the program's reader:
// every record is written here field by field in file order. Unset values are empty texts, empty
// amounts and zeros.
namespace qdtfixture {

// An amount as the file stores it: raw bytes of a tagged value (tag included).
QByteArray Empty();
QByteArray Long(qint32 v);
QByteArray Double(double v);
QByteArray Text(const QString &v);

struct Staff {
    MeiboRecord record;
};

struct TechnicalStaff {
    std::array<QString, 4> name;
    QString birth;
    std::array<qint16, 5> sikaku{};
    std::array<quint8, 2> gyosyu{};
    QString certificate;
};

struct Period {
    std::array<quint8, 28> hikiate{};
    QMap<int, QByteArray> hojin;        // Variant index 0-304 of the corporate statements
    QMap<int, QByteArray> kojin;        // Variant index 0-121 of the individual statements
    QString permitA, permitB;
    quint8 kind = 0;                    // 2 = individual
    QString shogoKana, daihyoKana, shogo, daihyo, address;
    TelNo tel;
    ZipNo zip;
    qint32 cityCode = 0;
    QString extraAmount, waribiki;
    std::array<qint32, 10> counts{};
    QString kessanKind;
    QMap<int, QByteArray> hojinFuzoku;  // Variant index 0-209
    QMap<int, QByteArray> kojinFuzoku;  // Variant index 0-146
};

struct Entry {
    std::array<quint8, 28> kyoka{};
    qint16 eigyoNensu = 0;
    std::array<quint8, 7> roudou{};
    std::array<float, 2> deaths{}, injuries{};
    std::array<qint16, 3> keiri{};
    QMap<int, QByteArray> kansei;       // 33 * slot + work type
    quint8 heikinKind = 0;
    qint16 pages = 1;                   // the stored page count
    QList<TechnicalStaff> staff;        // by staff number 20 * page + row
    std::array<qint32, 87> counts{};
};

struct Other {
    qint16 hyotenY = 0;
    QByteArray jikoShihon = Empty();
    qint32 syokuin = 0;
    qint16 hyotenW = 0;
    std::array<qint32, 99> counts{};
};

struct Fixture {
    QByteArray headerText;              // raw String bytes (count included); empty: an empty text
    KihonData kihon;
    KessankiData kessanki;
    RegisteredAddressData registered;
    KyokaGyoshuData kyoka;
    std::optional<qint32> staffCount;   // none: the size of `staff`
    QList<MeiboRecord> staff = QList<MeiboRecord>(1);
    std::array<Period, 5> periods;
    std::array<Entry, 3> entries;
    std::array<qint32, 11> wItems{};
    quint8 genkaRound = 0;
    qint32 listCount = 1;               // record 20
    qint16 otherCount = 0;              // record 21: entries 0 … otherCount follow
    QList<Other> others;                // entries written; missing ones are empty
    std::array<qint32, 21> betsuFlags{};
    QByteArray betsuAmount = Empty();   // Variant 1023 of the first alternative statement
    bool withOther = true;
    KihonOtherData kihonOther;
    ReserveData reserve;
};

struct Built {
    QByteArray bytes;
    // Offsets where records start, by name ("2", "6", "7a0", …, "26", "end").
    QMap<QString, qsizetype> offsets;
};

Built Build(const Fixture &f);

}  // namespace qdtfixture
