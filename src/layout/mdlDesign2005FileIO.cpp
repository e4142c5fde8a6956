#include "layout/mdlDesign2005FileIO.h"

#include "layout/DesignFileRecords.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/BinaryCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using DesignFileRecords::RecordVersion;

namespace mdlDesign2005FileIO {

namespace {

RecordVersion versionOf(int minor) { return minor == 0 ? RecordVersion::V80 : RecordVersion::V81; }

}  // namespace

QString readOnlyTitle() { return QStringLiteral("上書き保存できません"); }

QString readOnlyMessage()
{
    return QStringLiteral("このファイルは読み取り専用ファイルか、書き込み禁止メディアに保存されているため、上書き保存はできません。 ")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("名前をつけて保存を行って下さい。");
}

DesignFileResult LoadDesignFile(const QString &path, int minor)
{
    return DesignFileRecords::loadLayoutFile(path, versionOf(minor));
}

DesignFileResult readDesignFile(QIODevice &device, int minor, CDesignSheets &out)
{
    return DesignFileRecords::readLayoutFile(device, versionOf(minor), out);
}

DesignFileResult writeDesignFile(const CDesignSheets &sheets, QByteArray &bytes)
{
    platform::BinaryWriter w;
    w.writeString(mdlDesignFileIOBasic::magicText());
    w.writeInteger(8);
    w.writeInteger(1);
    const DesignFileResult r = DesignFileRecords::writeSheets(w, sheets);
    bytes = r ? w.data() : QByteArray();
    return r;
}

DesignFileResult SaveDesignFile(const QString &path) { return SaveDesignFile(path, gDesignSheets()); }

DesignFileResult SaveDesignFile(const QString &path, const CDesignSheets &sheets)
{
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && !info.isWritable()) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (!QFileInfo(path).isWritable())
            return DesignFileResult::failure(designfile::ErrPermissionDenied, readOnlyMessage(), readOnlyTitle());
    }

    QByteArray bytes;
    const DesignFileResult built = writeDesignFile(sheets, bytes);
    if (!built)
        return built;

    if (!info.absoluteDir().exists())
        return DesignFileResult::failure(designfile::ErrPathNotFound,
                                         QStringLiteral("保存先のフォルダが見つかりません。\n%1").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DesignFileResult::failure(designfile::ErrPermissionDenied,
                                         QStringLiteral("ファイルに書き込めません。\n%1").arg(path));
    // The last buffered write is flushed and checked before commit(), which would not notice it failing.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        file.cancelWriting();
        return DesignFileResult::failure(designfile::ErrDiskFull,
                                         QStringLiteral("ファイルを保存できませんでした。ディスクの空き容量を確認してください。\n%1").arg(path));
    }
    return DesignFileResult::success();
}

}  // namespace mdlDesign2005FileIO
