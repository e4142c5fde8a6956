#include "shell/basShell.h"

#include "platform/Prompts.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basFileExist.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace basShell {

namespace {

std::function<bool(const QString &)> &documentOpener()
{
    static std::function<bool(const QString &)> opener;
    return opener;
}

}  // namespace

void SetDocumentOpener(std::function<bool(const QString &)> opener)
{
    documentOpener() = std::move(opener);
}

QString ShellErrorText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("指定されたファイルが見つかりませんでした。");
    case 3:
        return QStringLiteral("指定されたパスが見つかりませんでした。");
    case 5:
        return QStringLiteral("オペレーティングシステムによりアクセスが拒否されました。");
    case 8:
        return QStringLiteral("操作を行うためのメモリまたはリソースが不足しています。");
    case 11:
        return QStringLiteral("EXE ファイルが無効です。Win32 の EXE ではないか、EXE イメージ内にエラーがあります。");
    case 26:
        return QStringLiteral("共有違反が発生しました。");
    case 27:
        return QStringLiteral("ファイル名の関連付けが不完全または無効です。");
    case 28:
        return QStringLiteral("要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。");
    case 29:
        return QStringLiteral("DDE トランザクションが失敗しました。");
    case 30:
        return QStringLiteral("ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。");
    case 31:
        return QStringLiteral("指定されたファイル拡張子に関連付けられたアプリケーションがありません。または印刷可能ではないファイルを印刷しようとしました。");
    case 32:
        return QStringLiteral("指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。");
    default:
        return QString();
    }
}

void ShowShellError(int code)
{
    const QString text = ShellErrorText(code);
    if (!text.isEmpty())
        platform::MsgBox(text, platform::vbExclamation, QStringLiteral("システム"));
}

int ShellOpen(const QString &file, const QStringList &parameters, const QString &directory, bool showError)
{
    if (!basFileExist::IsPathPresent(file))
        return 0;
    const QFileInfo info(basFileExist::LocalPath(file));
    int result;
    if (info.isFile() && info.isExecutable()) {
        const QString workDir = directory.isEmpty() ? info.absolutePath() : basFileExist::LocalPath(directory);
        result = QProcess::startDetached(info.absoluteFilePath(), parameters, workDir) ? ShellOpenSucceeded
                                                                                        : SE_ERR_ACCESSDENIED;
    } else {
        const bool opened = documentOpener() ? documentOpener()(info.absoluteFilePath())
                                             : QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        result = opened ? ShellOpenSucceeded : SE_ERR_NOASSOC;
    }
    if (showError)
        ShowShellError(result);
    return result;
}

bool RunAndWait(const QString &program, const std::function<void(bool)> &setOwnerEnabled)
{
    if (!basFileExist::PathExists(program))
        return false;
    if (setOwnerEnabled)
        setOwnerEnabled(false);
    const QFileInfo info(basFileExist::LocalPath(program));
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setWorkingDirectory(info.absolutePath());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    bool ran = process.waitForStarted(-1);
    if (ran) {
        process.closeWriteChannel();
        process.waitForFinished(-1);
    } else {
        // Nothing is pending here, so this only puts the pointer back.
        MdlErrTrap::ShowError(MdlErrTrap::ErrorInfo{});
    }
    if (setOwnerEnabled)
        setOwnerEnabled(true);
    return ran;
}

}  // namespace basShell
