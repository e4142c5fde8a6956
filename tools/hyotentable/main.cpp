// Writes an evaluation table file (Sinhyo.dat or Sinhyo2006.dat) from the readable CSV sources of its
// calculation method: ostrel_hyotentable <source folder> <method: 0 or 1> <output file>.
#include "import/HyotenTable.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: ostrel_hyotentable <source folder> <method 0|1> <output file>\n");
        return 2;
    }
    const int method = args[2].toInt();
    HyotenTables tables;
    const QString error = hyotentable::ReadSources(args[1], method, tables);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    const QByteArray bytes = hyotentable::Encode(tables, method);
    QSaveFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", args[3].toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
