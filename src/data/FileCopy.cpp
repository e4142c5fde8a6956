#include "data/FileCopy.h"

#include "platform/Prompts.h"

#include <QFile>
#include <QSaveFile>

namespace FileCopy {

MdlErrTrap::ErrorInfo Copy(const QString &from, const QString &to)
{
    const QString source = platform::defaultPromptTitle();
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return MdlErrTrap::FromFile(in, source, from);
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return MdlErrTrap::FromFile(out, source, to);
    // Layout and data files are a few megabytes at most; still, copy in pieces.
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return MdlErrTrap::FromFile(in, source, from);
        }
        if (out.write(chunk) != chunk.size()) {
            const MdlErrTrap::ErrorInfo error = MdlErrTrap::FromFile(out, source, to);
            out.cancelWriting();
            return error;
        }
    }
    if (!out.commit())
        return MdlErrTrap::FromFile(out, source, to);
    return {};
}

MdlErrTrap::ErrorInfo Remove(const QString &path)
{
    QFile file(path);
    if (file.remove() || !file.exists())
        return {};
    return MdlErrTrap::FromFile(file, platform::defaultPromptTitle(), path);
}

}  // namespace FileCopy
