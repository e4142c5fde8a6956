// Reads and writes a layout of 50 sheets with 500 objects each and prints the times (target: each way
// under 50 ms); then reads layouts of many sheets whose names the reader has to make unique (target:
// 32,767 sheets well under a second). Not a test: run it by hand, in a release build.

#include "layout/mdlDesign2005FileIO.h"
#include "platform/BinaryCodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// A version 8.1 layout of count sheets without pages; listName and recordName give the name-list
// entry and the record's Name of sheet i (from 1).
template <class ListName, class RecordName>
QByteArray manySheets(int count, ListName listName, RecordName recordName)
{
    platform::BinaryWriter w;
    w.writeString(QStringLiteral("Talvor"));
    w.writeInteger(8);
    w.writeInteger(1);
    w.writeInteger(qint16(count));
    w.writeArrayDescriptor(count, 0);
    for (int i = 1; i <= count; ++i)
        w.writeString(listName(i));
    for (int i = 1; i <= count; ++i) {
        w.writeString(recordName(i));
        for (qint32 v : {9, 11907, 16840, 1, 0, 0, 0, 0, 1})
            w.writeLong(v);
        w.writeSingle(0);
        w.writeSingle(0);
        w.writeLong(0);
        w.writeInteger(0);  // no pages
    }
    return w.data();
}

void timeSheetNames(const char *what, const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    CDesignSheets read;
    const bool ok = bool(mdlDesign2005FileIO::readDesignFile(buf, 1, read));
    std::printf("%-58s %7lld bytes, %5d sheets: read %8.2f ms%s\n", what, static_cast<long long>(bytes.size()),
                read.Count(), double(t.nsecsElapsed()) / 1e6, ok ? "" : " (refused)");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto none = [](int) { return QString(); };
    const auto numbered = [](int i) { return QStringLiteral("シート%1").arg(i); };
    timeSheetNames("empty name list, records named シート1 ... シート2000", manySheets(2000, none, numbered));
    timeSheetNames("empty name list, records named シート1 ... シート32767", manySheets(32767, none, numbered));
    timeSheetNames("empty name list and records, 32767 sheets", manySheets(32767, none, none));
    timeSheetNames("unique names, 32767 sheets", manySheets(32767, numbered, numbered));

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
