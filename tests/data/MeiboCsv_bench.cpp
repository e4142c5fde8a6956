// Times the staff-list export of a full roster: 10,000 members with every field filled, written to a
// temporary file in both name forms. Usage: ostrel_csv_bench [runs].
#include "data/RecordSet.h"
#include "data/basCSVFileIO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

MeiboRecord filled(int i)
{
    MeiboRecord r;
    auto text = [i](const char *what) { return QStringLiteral("%1%2").arg(QString::fromUtf8(what)).arg(i); };
    r.SyokuinNo = QString::number(i + 1).rightJustified(5, u'0');
    r.Name = {text("山田"), text("太郎"), text("ヤマダ"), text("タロウ")};
    r.BirthDate = QStringLiteral("昭和%1年%2月%3日").arg(30 + i % 30, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    r.SaiyoDate = QStringLiteral("H%1/%2/%3").arg(1 + i % 30, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    for (size_t k = 0; k < r.SikakuCode.size(); ++k)
        r.SikakuCode[k] = qint32(1 + (i + k) % 299);
    r.GyosyuCode = {1 + i % 28, 1 + (i + 5) % 28};
    r.SikakuNo = text("資格者証");
    r.Sex = i % 2 ? QStringLiteral("男") : QStringLiteral("女");
    r.Title = text("工事\"主任\"");
    r.School = text("東京工業大学,");
    r.Gakka = text("土木工学科");
    for (size_t k = 0; k < r.MenkyoName.size(); ++k) {
        r.MenkyoName[k] = text("一級土木施工管理技士");
        r.MenkyoDate[k] = QStringLiteral("令和0%1年04月01日").arg(1 + k);
    }
    r.Keireki = text("経歴\r\n二行目");
    r.Keiken = {QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("3")};
    r.Syokusyu = text("土木");
    r.Biko = text("備考");
    for (QString &b : r.Bunrui)
        b = QStringLiteral("○");
    r.Jokin = qint16(1 + i % 2);
    r.Eigyosyo = text("本社");
    r.Address = text("東京都千代田区霞が関");
    for (QString &o : r.Other)
        o = text("その他");
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    constexpr int Members = 10000;
    for (int i = 0; i < Members; ++i) {
        gMeiboList.append(filled(i));
        gMeiboOrder.append(i);
    }
    gMeiboCount = Members;

    QTemporaryDir dir;
    for (const bool joined : {false, true}) {
        qint64 best = -1;
        qint64 size = 0;
        for (int run = 0; run < runs; ++run) {
            const QString path = dir.filePath(QStringLiteral("roster.csv"));
            QElapsedTimer timer;
            timer.start();
            const DataFileResult result = basCSVFileIO::SaveMeiboCsv(path, joined);
            const qint64 ms = timer.elapsed();
            if (!result) {
                std::printf("export failed: %s\n", qPrintable(result.text()));
                return 1;
            }
            size = QFileInfo(path).size();
            best = best < 0 ? ms : std::min(best, ms);
        }
        std::printf("%s names: %d staff, %lld bytes, best of %d runs %lld ms (target under 200 ms)\n",
                    joined ? "joined" : "split", Members, size, runs, best);
    }
    return 0;
}
