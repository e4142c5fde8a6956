#include "data/legacy/DataFileVersion.h"

#include "platform/BinaryCodec.h"
#include "platform/Prompts.h"
#include "shell/MdlErrTrap.h"

#include <QFile>
#include <QFileInfo>

namespace mdlDataFileIOBasic {

namespace {

const QString kNewerSystem = QStringLiteral(
    "このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"
    "最新のシステムを入手してください。");
const QString kUnknownFormat = QStringLiteral(
    "このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。");

QString notADataFile(const QString &path)
{
    return path + QStringLiteral("は入札データファイルではありません。");
}

DataFileProbe result(DataFileVersion v, const QString &message = QString())
{
    DataFileProbe p;
    p.version = v;
    p.message = message;
    return p;
}

DataFileProbe byVersion(int major, int minor)
{
    switch (major) {
    case 9:
        if (minor >= 0 && minor <= 2)
            return result(DataFileVersion(dfv90 + minor));
        return result(dfvUnknown, minor > 2 ? kNewerSystem : kUnknownFormat);
    case 8:
        if (minor == 0 || minor == 1)
            return result(DataFileVersion(dfv80 + minor));
        return result(dfvUnknown, minor > 1 ? kNewerSystem : kUnknownFormat);
    case 5:
        return minor == 0 ? result(dfv50) : result(dfvUnknown, kUnknownFormat);
    case 4:
        if (minor == 0 || minor == 1)
            return result(DataFileVersion(dfv40 + minor));
        return result(dfvUnknown, kUnknownFormat);
    case 6:
    case 7:
        // No edition wrote these: refused like any other unknown format, with its message, so that
        // opening such a file does not seem to do nothing.
        return result(dfvUnknown, kUnknownFormat);
    case 1:
        return result(dfv98);
    default:
        return result(dfvUnknown, major >= 10 ? kNewerSystem : kUnknownFormat);
    }
}

}  // namespace

DataFileProbe ProbeHeader(QIODevice &device, const QString &path)
{
    // Magic, three version numbers of the program, two of the format, and the save date.
    constexpr qint64 kMaxHeader = 2 + 0xFFFF + 5 * 2 + 8;
    platform::BinaryReader in(device.read(kMaxHeader));
    const QString magic = in.readString().left(6);
    if (magic.compare(QLatin1String("Talvor"), Qt::CaseInsensitive) != 0
        && magic.compare(QLatin1String("pem98"), Qt::CaseInsensitive) != 0) {
        return result(dfvUnknown, notADataFile(path));
    }
    in.readInteger();  // program major
    in.readInteger();  // program minor
    in.readInteger();  // program revision
    const int major = in.readInteger();
    const int minor = in.readInteger();
    in.readDate();
    if (!in.ok())
        return result(dfvUnknown, kUnknownFormat);
    return byVersion(major, minor);
}

DataFileProbe ProbeDataFile(const QString &path)
{
    if (path.right(4).toUpper() != QLatin1String(".QNS"))
        return result(dfvUnknown, notADataFile(path));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return result(dfvUnknown, path + QStringLiteral("が見つかりません。"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const MdlErrTrap::ErrorInfo error = MdlErrTrap::FromFile(file, platform::defaultPromptTitle(), path);
        DataFileProbe p;
        p.errorNumber = error.number;
        p.message = MdlErrTrap::MessageText(error);
        return p;
    }
    return ProbeHeader(file, path);
}

DataFileVersion GetDataFileVersion(const QString &path, bool quiet)
{
    const DataFileProbe p = ProbeDataFile(path);
    if (quiet)
        return p.version;
    if (p.errorNumber != 0) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(p.errorNumber, platform::defaultPromptTitle()));
    } else if (!p.message.isEmpty()) {
        platform::MsgBox(p.message, platform::vbExclamation | platform::vbOKOnly);
    }
    return p.version;
}

}  // namespace mdlDataFileIOBasic
