#include "shell/MdlErrTrap.h"

#include "platform/Prompts.h"
#include "shell/Hourglass.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace MdlErrTrap {

QString DefaultDescription(int number)
{
    switch (number) {
    case errOverflow:
        return QStringLiteral("オーバーフローしました。");
    case errOutOfMemory:
        return QStringLiteral("メモリが不足しています。");
    case errTypeMismatch:
        return QStringLiteral("型が一致しません。");
    case errBadFileNameOrNumber:
        return QStringLiteral("ファイル名または番号が不正です。");
    case errFileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case errBadFileMode:
        return QStringLiteral("ファイル モードが不正です。");
    case errFileAlreadyOpen:
        return QStringLiteral("ファイルは既に開かれています。");
    case errDeviceIO:
        return QStringLiteral("デバイス I/O エラーです。");
    case errDiskFull:
        return QStringLiteral("ディスクの空き容量が不足しています。");
    case errBadFileName:
        return QStringLiteral("ファイル名が不正です。");
    case errTooManyFiles:
        return QStringLiteral("開いているファイルが多すぎます。");
    case errDeviceUnavailable:
        return QStringLiteral("デバイスが準備されていません。");
    case errPermissionDenied:
        return QStringLiteral("アクセスが拒否されました。");
    case errDiskNotReady:
        return QStringLiteral("ディスクが準備されていません。");
    case errPathFileAccess:
        return QStringLiteral("パス名またはファイル名が不正です。");
    case errPathNotFound:
        return QStringLiteral("パスが見つかりません。");
    default:
        return QString();
    }
}

ErrorInfo MakeError(int number, const QString &source, const QString &description)
{
    ErrorInfo error;
    error.number = number;
    error.source = source;
    error.description = description.isEmpty() ? DefaultDescription(number) : description;
    return error;
}

QString MessageText(const ErrorInfo &error)
{
    switch (error.number) {
    case errNone:
    case errDialogCancelled:
        return QString();
    case errOverflow:
        return QStringLiteral("入力ﾃﾞｰﾀが不正です。計算は正しく行われませんでした。");
    case errOutOfMemory:
        return QStringLiteral("メモリが不足しています。\n他のウインドウを閉じてもう一度実行してください。");
    case errBadFileNameOrNumber:
    case errBadFileName:
        return QStringLiteral("ﾌｧｲﾙ名が正しくありません。");
    case errFileNotFound:
        return QStringLiteral("ﾌｧｲﾙが見つかりません。");
    case errBadFileMode:
        return QStringLiteral("このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。");
    case errFileAlreadyOpen:
        return QStringLiteral("ﾌｧｲﾙは既に開いています。");
    case errDeviceIO:
        return QStringLiteral("ﾃﾞｨｽｸがいっぱいです。");
    case errDeviceUnavailable:
        return QStringLiteral("ﾃﾞﾊﾞｲｽが準備されていません。");
    case errDiskNotReady:
        return QStringLiteral("ﾃﾞｨｽｸが準備されていません。");
    case errPathNotFound:
        return QStringLiteral("指定されたﾊﾟｽが存在しません。");
    case errDialogInvalidFileName:
        return error.description + QStringLiteral("\nﾌｧｲﾙ名、ﾃﾞｨﾚｸﾄﾘが正しいか確認して下さい。");
    default:
        if (!error.description.isEmpty())
            return error.description;
        if (const QString known = DefaultDescription(error.number); !known.isEmpty())
            return known;
        return QStringLiteral("エラー %1 が発生しました。").arg(error.number);
    }
}

void ShowError(const ErrorInfo &error)
{
    const QString text = MessageText(error);
    if (!text.isEmpty())
        platform::MsgBox(text, platform::vbExclamation | platform::vbOKOnly, error.source);
    Hourglass::SetMousePointer(Hourglass::Default);
}

ErrorInfo FromErrno(int systemError, const QString &source)
{
    const QString detail = QString::fromLocal8Bit(std::strerror(systemError));
    switch (systemError) {
    case 0:
        return ErrorInfo{};
    case ENOENT:
        return MakeError(errFileNotFound, source);
    case ENOTDIR:
        return MakeError(errPathNotFound, source);
    case ENOSPC:
    case EDQUOT:
    case EIO:
    case EFBIG:
        return MakeError(errDeviceIO, source);
    case EACCES:
    case EPERM:
    case EROFS:
        return MakeError(errPermissionDenied, source);
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
        return MakeError(errBadFileName, source);
    case ENOMEM:
        return MakeError(errOutOfMemory, source);
    case ENXIO:
    case ENODEV:
        return MakeError(errDeviceUnavailable, source);
    case ENOMEDIUM:
        return MakeError(errDiskNotReady, source);
    case EMFILE:
    case ENFILE:
        return MakeError(errTooManyFiles, source);
    case EBUSY:
    case ETXTBSY:
        return MakeError(errFileAlreadyOpen, source);
    default:
        return MakeError(errPathFileAccess, source, detail);
    }
}

ErrorInfo FromFile(const QFileDevice &file, const QString &source, const QString &path)
{
    const int saved = errno;
    return FromFileError(file.error(), saved, file.fileName().isEmpty() ? path : file.fileName(), source,
                         file.errorString());
}

ErrorInfo FromFileError(QFileDevice::FileError error, int saved, const QString &name, const QString &source,
                        const QString &errorString)
{
    switch (error) {
    case QFileDevice::NoError:
        return ErrorInfo{};
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
    case QFileDevice::CopyError:
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError: {
        if (!name.isEmpty()) {
            const QFileInfo info(name);
            if (!info.exists()) {
                const bool folderThere = QFileInfo(info.absolutePath()).isDir();
                if (error == QFileDevice::OpenError || !folderThere)
                    return MakeError(folderThere ? errFileNotFound : errPathNotFound, source);
            } else if (info.isDir()) {
                return MakeError(errBadFileName, source);
            }
        }
        if (error == QFileDevice::PermissionsError || saved == EACCES || saved == EPERM || saved == EROFS)
            return MakeError(errPermissionDenied, source);
        if (saved != 0)
            return FromErrno(saved, source);
        return MakeError(errPathFileAccess, source, errorString);
    }
    case QFileDevice::ResourceError:
        if (saved == ENOMEM)
            return MakeError(errOutOfMemory, source);
        return MakeError(errDeviceIO, source);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
        return MakeError(errDeviceIO, source);
    default:
        return MakeError(errPathFileAccess, source, errorString);
    }
}

}  // namespace MdlErrTrap
