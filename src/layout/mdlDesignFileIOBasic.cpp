#include "layout/mdlDesignFileIOBasic.h"

#include "data/RecordSet.h"
#include "platform/BinaryCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString gStyleFile;
bool gStyleFileIsOldFormat = false;

namespace mdlDesignFileIOBasic {

QString magicText() { return QStringLiteral("Talvor"); }

QString unknownVersionMessage()
{
    return QStringLiteral("このファイルは、ファイルバージョンが不明なため読み込めません。");
}

QString newerVersionMessage()
{
    return QStringLiteral("このファイルは、現在ご使用頂いているシステムより新しいシステムで作成されているので読み込めません。")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("ご利用いただくためには最新のサービスパックのインストールが必要です。");
}

ProbeResult probe(QIODevice &device)
{
    // The header is a Text and two Int16; the magic's count may be anything, so read what the count
    // says (at most 64 KiB) rather than the whole file.
    const QByteArray head = device.peek(2);
    qint64 want = 2;
    if (head.size() == 2)
        want += quint16(quint8(head[0]) | quint8(head[1]) << 8);
    want += 4;
    platform::BinaryReader r(device.read(want));
    r.readStringBytes();
    const qint16 major = r.readInteger();
    const qint16 minor = r.readInteger();

    ProbeResult result;
    if (major == 8) {
        if (minor == 0)
            result.code = DesignFormat80;
        else if (minor == 1)
            result.code = DesignFormat81;
        else if (minor >= 2)
            result.warning = newerVersionMessage();
        else
            result.warning = unknownVersionMessage();
    } else if (major == 5) {
        if (minor == 0)
            result.code = DesignFormat50;
        else
            result.warning = unknownVersionMessage();
    } else if (major == 4) {
        if (minor == 0)
            result.code = DesignFormat40;
        else
            result.warning = unknownVersionMessage();
    } else if (major >= 9) {
        result.warning = newerVersionMessage();
    }
    return result;
}

ProbeResult GetDesignFileVersion(const QString &path)
{
    ProbeResult result;
    if (path.isEmpty())
        return result;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return result;
    if (!path.right(4).toLower().endsWith(QLatin1String(".stn")))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = DesignFileResult::failure(designfile::ErrPathFileAccess,
                                                 QStringLiteral("ファイルを開けませんでした。\n%1").arg(path));
        return result;
    }
    return probe(file);
}

QString GetStyleFileName() { return gStyleFile; }

QString GetShortPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(p);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

QString SetStyleFileName(const QString &path, const QString &defaultStyleFile)
{
    gStyleFile = path;
    QString field = path;
    if (path.isEmpty() || GetShortPath(path).toUpper() == GetShortPath(defaultStyleFile).toUpper())
        field.clear();
    gKihonData.Other[10] = field;
    return field;
}

}  // namespace mdlDesignFileIOBasic
