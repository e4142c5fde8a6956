#include "shell/MdlMainHelpers.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace MdlMain {

namespace {

qsizetype lastSeparator(const QString &text)
{
    return std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
}

}  // namespace

QString GetAppPath()
{
    QString path = platform::programFolder::path();
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return path;
}

QString GetAppFolder()
{
    return GetAppPath();
}

QString GetParentPath(const QString &text)
{
    const qsizetype at = lastSeparator(text);
    return at < 0 ? text : text.left(at);
}

QString GetPathFolder(const QString &text)
{
    return GetParentPath(text);
}

QString GetPathFileName(const QString &text)
{
    const qsizetype at = lastSeparator(text);
    return at < 0 ? text : text.mid(at + 1);
}

QString GetLongPath(const QString &path, MdlErrTrap::ErrorInfo *error)
{
    if (error)
        *error = MdlErrTrap::ErrorInfo{};
    if (path.isEmpty())
        return QString();
    QString local = path;
    local.replace(u'\\', u'/');
    const QFileInfo info(local);
    if (!info.exists()) {
        if (error)
            *error = MdlErrTrap::MakeError(MdlErrTrap::errFileNotFound, QStringLiteral("MdlMain"));
        return QString();
    }
    return info.absoluteFilePath();
}

QString CutAtNul(const QString &text)
{
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

QString LongToText(qint32 number)
{
    return number == 0 ? QString() : QString::number(number);
}

std::optional<double> TextToNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint32 TextToLong(const QString &text)
{
    const auto value = TextToNumber(text);
    if (!value)
        return 0;
    const double rounded = std::nearbyint(*value);  // the default rounding mode is half to even
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return 0;
    return qint32(rounded);
}

std::optional<bool> TextToBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto value = TextToNumber(t))
        return *value != 0;
    return std::nullopt;
}

QString StripQuotes(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t;
}

QString CommandLinePath(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return QString();
    const qsizetype at = commandLine.indexOf(QStringLiteral(" /"));
    const QString path = at < 0 ? commandLine : commandLine.left(at).trimmed();
    return StripQuotes(path);
}

QString CommandLineFromArguments(const QStringList &arguments)
{
    QStringList kept;
    bool optionsEnd = false;
    for (const QString &argument : arguments) {
        if (!optionsEnd && argument == QLatin1String("--"))
            optionsEnd = true;
        else if (optionsEnd || !argument.startsWith(u'-'))
            kept << argument;
    }
    return kept.join(u' ');
}

QString StartupDataFile(const QString &commandLine, MdlErrTrap::ErrorInfo *error)
{
    return GetLongPath(CommandLinePath(commandLine), error);
}

}  // namespace MdlMain

namespace mdlWinVer {

int GetWinVersion()
{
    return 8;
}

}  // namespace mdlWinVer
