// Writes the standard layouts, built from the sources of this folder, into the folder given as the
// only argument: Default.stn and 統一様式.stn, the same bytes in both.

#include "layout/mdlDesign2005FileIO.h"
#include "layout/standard/StandardLayouts.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    CDesignSheets sheets;
    standardLayouts::buildStandardSheets(sheets);
    for (const QString &name : standardLayouts::fileNames()) {
        const QString path = QDir(folder).filePath(name);
        const DesignFileResult result = mdlDesign2005FileIO::SaveDesignFile(path, sheets);
        if (!result) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(result.message));
            return 1;
        }
    }
    return 0;
}
