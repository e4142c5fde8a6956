#include "shell/MdlRegistory.h"

#include "platform/mdlRegControl.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basFileExist.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/mdlfunc.h"

#include <QFileInfo>
#include <cmath>

AppOptions gAppOptions;
QdtImportSelection gQdtImportSelection;
QString gSpreadFolder;
QString gCalcProductTitle;
CalcProductOptions gCalcProductOptions;
qint32 gKeishinCalcWay = 0;

namespace MdlRegistory {

namespace {

const QString kOptions = QStringLiteral("Options");

std::function<void()> &agentDetailsLoader()
{
    static std::function<void()> loader;
    return loader;
}

QStringList &oldVersionFolders()
{
    static QStringList folders;
    return folders;
}

// Conversions of stored text as the old runtime converted it; a text that does not convert leaves
// the target unchanged.
void convert(const QString &text, bool &target)
{
    if (const auto v = MdlMain::TextToBoolean(text))
        target = *v;
}

void convert(const QString &text, float &target)
{
    const auto v = MdlMain::TextToNumber(text);
    if (v && std::fabs(*v) <= 3.402823466e38)
        target = float(*v);
}

template <class Int>
void convertWhole(const QString &text, Int &target, double low, double high)
{
    const auto v = MdlMain::TextToNumber(text);
    if (!v)
        return;
    const double rounded = std::nearbyint(*v);  // half to even
    if (rounded >= low && rounded <= high)
        target = Int(rounded);
}

void convert(const QString &text, qint32 &target)
{
    convertWhole(text, target, -2147483648.0, 2147483647.0);
}

void convert(const QString &text, qint16 &target)
{
    convertWhole(text, target, -32768.0, 32767.0);
}

void convert(const QString &text, quint8 &target)
{
    convertWhole(text, target, 0.0, 255.0);
}

QString read(const QString &section, const QString &name, const QString &defaultText)
{
    return mdlRegControl::GetSetting(SettingsTitle(), section, name, defaultText);
}

void write(const QString &section, const QString &name, const QString &text)
{
    mdlRegControl::SaveSetting(SettingsTitle(), section, name, text);
}

QString derivedDataPath()
{
    const QString documents = basGetSpecialFolder::GetSpecialFolder(basGetSpecialFolder::CSIDL_PERSONAL);
    QString folder;
    if (documents.isEmpty()) {
        QString program = MdlMain::GetAppPath();
        program.chop(1);
        folder = MdlMain::GetParentPath(program);
    } else {
        folder = basFileExist::AddBackslash(documents) + QStringLiteral("Talvorデータ");
        if (!mdlfunc::MakeFolders(folder))
            folder = documents;
    }
    return basFileExist::AddBackslash(folder);
}

}  // namespace

QString DerivedDataPath()
{
    return derivedDataPath();
}

QString Read(const StoredValue &value)
{
    return Read(value, QLatin1String(value.defaultText));
}

QString Read(const StoredValue &value, const QString &defaultText)
{
    return read(QLatin1String(value.section), QLatin1String(value.name), defaultText);
}

void Write(const StoredValue &value, const QString &text)
{
    write(QLatin1String(value.section), QLatin1String(value.name), text);
}

QString ReadRecent(const char *section, int n)
{
    return read(QLatin1String(section), QString::number(n), QString());
}

void WriteRecent(const char *section, int n, const QString &path)
{
    write(QLatin1String(section), QString::number(n), path);
}

QString SettingsTitle()
{
    return QStringLiteral("Ostrel");
}

QString CalcProductTitle()
{
    return QStringLiteral("Brambel");
}

QString CalcProductLiteTitle()
{
    return CalcProductTitle() + QStringLiteral(" ライト");
}

QString ValueText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString ValueText(float value)
{
    // Seven significant digits, as a single-precision number shows itself.
    return QString::number(double(value), 'g', 7);
}

QString ValueText(qint32 value)
{
    return QString::number(value);
}

QString ValueText(quint8 value)
{
    return QString::number(value);
}

void LoadSettings()
{
    plainFields(gAppOptions, [](const char *name, auto &field, const char *defaultText) {
        convert(read(kOptions, QLatin1String(name), QLatin1String(defaultText)), field);
    });

    const QString storedDataPath = read(kOptions, QStringLiteral("DataPath"), QString());
    gAppOptions.DataPath = storedDataPath.isEmpty() ? derivedDataPath() : storedDataPath;

    // Older editions doubled the separators of this value; the first two characters stay, so that a
    // network path keeps its leading "\\".
    const QString styleFile = read(kOptions, QStringLiteral("DefStyleFile"), MdlMain::GetAppPath() + QStringLiteral("Default.stn"));
    gAppOptions.DefStyleFile = styleFile.left(2) + QString(styleFile.mid(2)).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));

    QString stylePath = read(kOptions, QStringLiteral("StylePath"), QString());
    if (stylePath.isEmpty())
        stylePath = MdlMain::GetParentPath(gAppOptions.DefStyleFile);
    gAppOptions.StylePath = basFileExist::AddBackslash(stylePath);

    if (agentDetailsLoader())
        agentDetailsLoader()();

    gSpreadFolder = Read(SettingValues::SpreadPath, MdlMain::GetAppPath());

    const QString qdt = QStringLiteral("LoadQdtData");
    flagGroups(gQdtImportSelection, [&qdt](const char *prefix, qint16 *flags, int stored, auto defaultOf) {
        for (int i = 0; i < stored; ++i) {
            bool value = flags[i] != 0;
            convert(read(qdt, QLatin1String(prefix) + QString::number(i), ValueText(bool(defaultOf(i)))), value);
            flags[i] = value ? -1 : 0;
        }
    });
    convert(read(qdt, QStringLiteral("meibosel"), QStringLiteral("1")), gQdtImportSelection.MeiboSel);
}

void SaveSettings()
{
    plainFields(gAppOptions, [](const char *name, auto &field, const char *) {
        write(kOptions, QLatin1String(name), ValueText(field));
    });
    write(kOptions, QStringLiteral("DefStyleFile"), gAppOptions.DefStyleFile);
    write(kOptions, QStringLiteral("DataPath"), gAppOptions.DataPath);
    write(kOptions, QStringLiteral("StylePath"), gAppOptions.StylePath);
    Write(SettingValues::SpreadPath, gSpreadFolder);

    const QString qdt = QStringLiteral("LoadQdtData");
    flagGroups(gQdtImportSelection, [&qdt](const char *prefix, qint16 *flags, int stored, auto) {
        for (int i = 0; i < stored; ++i)
            write(qdt, QLatin1String(prefix) + QString::number(i), ValueText(flags[i] != 0));
    });
    write(qdt, QStringLiteral("meibosel"), QString::number(gQdtImportSelection.MeiboSel));
}

void LoadCalcProductSettings()
{
    gCalcProductTitle = CalcProductTitle();
    const QString probe = mdlRegControl::GetSetting(gCalcProductTitle, kOptions, QStringLiteral("SoshihonFlg"),
                                                    QStringLiteral("10"));
    if (probe == u"10")
        gCalcProductTitle = CalcProductLiteTitle();

    auto value = [](const QString &name, const QString &defaultText) {
        return mdlRegControl::GetSetting(gCalcProductTitle, kOptions, name, defaultText);
    };
    convert(value(QStringLiteral("Fraction0"), QStringLiteral("1")), gCalcProductOptions.Fraction[0]);
    convert(value(QStringLiteral("Fraction1"), QStringLiteral("1")), gCalcProductOptions.Fraction[1]);
    convert(value(QStringLiteral("KankoCalc"), QStringLiteral("0")), gCalcProductOptions.KankoCalc);
    convert(value(QStringLiteral("SaleFlg"), QStringLiteral("0")), gCalcProductOptions.SaleFlg);
    convert(value(QStringLiteral("SoshihonFlg"), QStringLiteral("1")), gCalcProductOptions.SoshihonFlg);
    convert(value(QStringLiteral("KansanCalc"), QStringLiteral("2")), gCalcProductOptions.KansanCalc);
    convert(value(QStringLiteral("KeishinCalcWay"), QStringLiteral("1")), gKeishinCalcWay);
}

void SetAgentDetailsLoader(std::function<void()> loader)
{
    agentDetailsLoader() = std::move(loader);
}

void SetOldVersionFolders(const QStringList &folders)
{
    oldVersionFolders() = folders;
}

QStringList OldVersionFolders()
{
    return oldVersionFolders();
}

QString FindOldVersionFolder(int mode)
{
    if (mode != 0)
        return QString();
    for (const QString &folder : oldVersionFolders())
        if (QFileInfo(basFileExist::LocalPath(folder)).isDir())
            return folder;
    return QString();
}

}  // namespace MdlRegistory
