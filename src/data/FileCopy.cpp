#include "data/FileCopy.h"

#include "platform/Prompts.h"

#include <QFile>
#include <QSaveFile>

namespace FileCopy {

namespace {

// The error of a failed write; a device that reports none counts as full.
MdlErrTrap::ErrorInfo failed(const QFileDevice &file, const QString &path)
{
    const MdlErrTrap::ErrorInfo error = MdlErrTrap::FromFile(file, platform::defaultPromptTitle(), path);
    return error.isError() ? error : MdlErrTrap::MakeError(MdlErrTrap::errDeviceIO, platform::defaultPromptTitle());
}

}  // namespace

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
            const MdlErrTrap::ErrorInfo error = failed(out, to);
            out.cancelWriting();
            return error;
        }
    }
    if (!out.flush()) {
        const MdlErrTrap::ErrorInfo error = failed(out, to);
        out.cancelWriting();
        return error;
    }
    if (!out.commit())
        return failed(out, to);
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
