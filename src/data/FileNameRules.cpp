#include "data/FileNameRules.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace FileNameRules {

namespace {

const QString kSaveTitle = QStringLiteral("ファイル保存");

bool endsWithExtension(const QString &name, const QString &extension)
{
    return name.right(4).toLower() == extension.toLower();
}

}  // namespace

QChar ForbiddenCharacter(const QString &name)
{
    static const QString forbidden = QStringLiteral("*?;:/\\|<>");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return c;
    }
    return QChar();
}

QString ForbiddenCharacterMessage(QChar c)
{
    return QStringLiteral("' ") + c + QStringLiteral(" 'はファイル名で使用することはできません。");
}

QString WithExtension(const QString &name, const QString &extension)
{
    return endsWithExtension(name, extension) ? name : name + extension;
}

QString CopyName(const QString &name, const QString &extension)
{
    return name.size() < 5 || !endsWithExtension(name, extension) ? name + extension : name;
}

QString OverwriteQuestion(const QString &path)
{
    return path + QStringLiteral(" ファイルは既に存在します。") + QStringLiteral("\r\n") + QStringLiteral("上書きしますか?");
}

bool AskOverwrite(const QString &path)
{
    return platform::MsgBox(OverwriteQuestion(path), platform::vbYesNo + platform::vbExclamation, kSaveTitle) ==
           platform::vbYes;
}

QString FinalChosenName(const QString &chosen, const QString &extension)
{
    const QString path = WithExtension(chosen, extension);
    if (path != chosen && QFileInfo::exists(path) && !AskOverwrite(path))
        return QString();
    return path;
}

QString CheckSaveName(const QString &typed, const QString &folder, const QString &extension)
{
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("ファイル名を入力してください。"), platform::vbExclamation, kSaveTitle);
        return QString();
    }
    if (const QChar c = ForbiddenCharacter(name); !c.isNull()) {
        platform::MsgBox(ForbiddenCharacterMessage(c), platform::vbCritical);
        return QString();
    }
    const QString path = folder + WithExtension(name, extension);
    if (QFileInfo::exists(path) && !AskOverwrite(path))
        return QString();
    return path;
}

QString DuplicateNameMessage()
{
    return QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　");
}

bool NameTaken(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(QDir(folder).filePath(name)))
        return true;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString CheckCopyName(const QString &entered, const QString &folder, const QStringList &listed,
                      const QString &extension)
{
    const QString name = CopyName(entered, extension);
    if (const QChar c = ForbiddenCharacter(name); !c.isNull()) {
        platform::MsgBox(ForbiddenCharacterMessage(c), platform::vbCritical);
        return QString();
    }
    const bool isListed = std::any_of(listed.begin(), listed.end(), [&name](const QString &row) {
        return row.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (isListed || NameTaken(folder, name)) {
        platform::MsgBox(DuplicateNameMessage(), platform::vbOKOnly, QStringLiteral("エラー"));
        return QString();
    }
    return name;
}

}  // namespace FileNameRules
