// The plain driver of a fuzz target: replays every file of the folders (or the files) it is given
// through the target, in name order, once each. It needs no fuzzing engine, so the sanitizer build
// runs the committed corpora on every test run; a failing check or a sanitizer report ends it with
// the input named.

#include "FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

QStringList inputsOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

}  // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    fuzzsupport::setReplaying(true);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or input file>...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "%s: no such corpus\n", argv[i]);
            status = 1;
            continue;
        }
        const QStringList files = inputsOf(path);
        if (files.isEmpty()) {
            std::fprintf(stderr, "%s: empty corpus\n", argv[i]);
            status = 1;
            continue;
        }
        qint64 bytes = 0;
        for (const QString &file : files) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: cannot be read\n", file.toLocal8Bit().constData());
                status = 1;
                continue;
            }
            const QByteArray input = f.readAll();
            bytes += input.size();
            fuzzsupport::setCurrentInput(file);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
        }
        fuzzsupport::setCurrentInput(QString());
        std::printf("%s: replayed %lld inputs (%lld bytes) from %s\n", QFileInfo(argv[0]).fileName().toLocal8Bit().constData(),
                    static_cast<long long>(files.size()), static_cast<long long>(bytes), argv[i]);
    }
    return status;
}
