#include "shell/mdlCreateObject.h"

#include "platform/Prompts.h"
#include "shell/MdlMainStartup.h"

#include <QFileInfo>
#include <QHash>

namespace mdlCreateObject {
namespace {

QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> f;
    return f;
}

std::unique_ptr<Component> tryCreate(const QString &identifier)
{
    const Factory f = factories().value(identifier);
    return f ? f() : nullptr;
}

// The component file, also when a stored path is in Windows form.
bool componentFileExists(const QString &path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(local);
    return info.exists() && !info.isDir();
}

}  // namespace

void RegisterFactory(const QString &identifier, Factory factory)
{
    if (factory)
        factories().insert(identifier, std::move(factory));
    else
        factories().remove(identifier);
}

QString MissingComponentMessage(const QString &componentPath)
{
    return QStringLiteral("このアプリケーションを正常に動作させるために必要なファイル '") +
           MdlMain::GetPathFileName(componentPath) + QStringLiteral("' が見つからないか登録されていません。") +
           QStringLiteral("\r\n") + QStringLiteral("アプリケーションを再インストールして下さい。");
}

std::unique_ptr<Component> CreateCalcDataConverter()
{
    return CreateComponent(QStringLiteral("vkcustks.FileControl"), MdlMain::GetAppPath() + QStringLiteral("VKCUSTKS.DLL"));
}

std::unique_ptr<Component> CreateComponent(const QString &identifier, const QString &componentPath)
{
    if (auto object = tryCreate(identifier))
        return object;
    if (RepairComponent(identifier, componentPath))
        return tryCreate(identifier);
    return nullptr;
}

bool RepairComponent(const QString &identifier, const QString &componentPath)
{
    if (tryCreate(identifier))
        return true;
    const QString title = gAppTitle.isEmpty() ? MdlMain::productTitle() : gAppTitle;
    if (!componentFileExists(componentPath)) {
        platform::MsgBox(MissingComponentMessage(componentPath), platform::vbExclamation, title);
        return false;
    }
    RegisterComponent(componentPath, false);
    RegisterComponent(componentPath, true);
    if (tryCreate(identifier))
        return true;
    platform::MsgBox(MissingComponentMessage(componentPath), platform::vbExclamation, title);
    return false;
}

bool RegisterComponent(const QString &componentPath, bool doRegister)
{
    Q_UNUSED(componentPath);
    Q_UNUSED(doRegister);
    return false;
}

QString TrimTrailingBackslashes(const QString &text)
{
    QString out = text;
    while (out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return out;
}

}  // namespace mdlCreateObject
