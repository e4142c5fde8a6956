// Reads and writes a layout of 50 sheets with 500 objects each and prints the times (target: each way
// under 50 ms). Not a test: run it by hand, in a release build.

#include "layout/mdlDesign2005FileIO.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CDesignSheets sheets;
    for (int s = 0; s < 50; ++s) {
        const QString name = QStringLiteral("様式%1").arg(s);
        auto page = sheets.Add(nullptr, 0, name, name)->DPages->Item(1);
        for (int i = 0; i < 100; ++i) {
            auto l = page->Labels->Add();
            l->Text = QStringLiteral("ラベル%1").arg(i);
            l->Left = i * 10;
            page->Datas->Add()->DtNo = i;
            page->Lines->Add();
            page->Wakus->Add()->WNum = 5;
            page->Checks->Add()->Text1 = QStringLiteral("○");
        }
    }

    const int rounds = 20;
    QByteArray bytes;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        mdlDesign2005FileIO::writeDesignFile(sheets, bytes);
    const double writeMs = double(t.nsecsElapsed()) / 1e6 / rounds;

    t.restart();
    for (int i = 0; i < rounds; ++i) {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        CDesignSheets read;
        if (!mdlDesign2005FileIO::readDesignFile(buf, 1, read))
            return 1;
    }
    const double readMs = double(t.nsecsElapsed()) / 1e6 / rounds;
    std::printf("layout of 50 sheets x 500 objects, %lld bytes: write %.2f ms, read %.2f ms (target < 50 ms each)\n",
                static_cast<long long>(bytes.size()), writeMs, readMs);
    return 0;
}
