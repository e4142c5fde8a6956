// Times the sibling import of a large company: reading a converted file with 10,000 staff and copying
// every staff item into the roster. Usage: ostrel_import_bench [runs]. The aim is under 300 ms.
#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "import/QdtFileBuilder.h"
#include "import/mdlQdtCopy.h"
#include "import/mdlQdtFileIO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    qdtfixture::Fixture f;
    f.staff = QList<MeiboRecord>(10000);
    for (int i = 0; i < f.staff.size(); ++i) {
        MeiboRecord &m = f.staff[i];
        m.SyokuinNo = QString::number(i + 1);
        m.Name = {QStringLiteral("山田"), QStringLiteral("太郎%1").arg(i), QStringLiteral("ヤマダ"), QStringLiteral("タロウ")};
        m.BirthDate = QStringLiteral("S50/04/01");
        m.SaiyoDate = QStringLiteral("H20/04/01");
        m.SikakuCode = {101, 102, 0, 0, 0, 0, 0, 0, 0, 0};
        m.Address = QStringLiteral("東京都千代田区霞が関一丁目%1番").arg(i % 50);
        m.Bunrui[0] = QStringLiteral("○");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qdt"));
    {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(qdtfixture::Build(f).bytes);
    }

    QList<qint64> times;
    for (int run = 0; run < runs; ++run) {
        mdlInitialize::InitAllData();
        QElapsedTimer timer;
        timer.start();
        if (!mdlQdtFileIO::ReadQdtFile(path, 3).ok()) {
            std::fprintf(stderr, "the file did not read\n");
            return 1;
        }
        const qint64 read = timer.elapsed();
        for (int item = 0; item <= 20; ++item)
            mdlQdtCopy::CopyMeibo(item, true);
        times.append(timer.elapsed());
        std::printf("run %d: read %lld ms, total %lld ms\n", run + 1, static_cast<long long>(read),
                    static_cast<long long>(times.last()));
    }
    std::sort(times.begin(), times.end());
    std::printf("read 10,000 staff and copy every staff item: median %lld ms, best %lld ms (%d runs; aim < 300 ms)\n",
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.first()), runs);
    std::printf("roster: %d members\n", gMeiboCount);
    return 0;
}
