#include "data/mdlMaster.h"

#include "data/DataFileIO.h"
#include "platform/Cp932.h"
#include "platform/ProgramFolder.h"
#include "resources/StringTable.h"

#include <QFile>
#include <QRegularExpression>

QStringList gSyokuList;
qint32 gSyokuCount = 0;

namespace mdlMaster {

namespace {

constexpr int FirstDefaultTitleId = 150;
constexpr int DefaultTitleCount = 15;

void setTitles(QStringList titles)
{
    gSyokuList = std::move(titles);
    gSyokuCount = qint32(gSyokuList.size());
}

// The next line of bytes from at, without its CR LF (or lone LF); false at the end of the bytes.
bool nextLine(const QByteArray &bytes, qsizetype &at, QByteArray &line)
{
    if (at >= bytes.size())
        return false;
    qsizetype end = bytes.indexOf('\n', at);
    const qsizetype next = end < 0 ? bytes.size() : end + 1;
    if (end < 0)
        end = bytes.size();
    line = bytes.mid(at, end - at);
    if (line.endsWith('\r'))
        line.chop(1);
    at = next;
    return true;
}

}  // namespace

QString SyokuMasterPath()
{
    return platform::programFolder::file(QStringLiteral("syoku.mst"));
}

DataFileResult ReadSyokuMaster(QIODevice &device, QStringList &titles)
{
    const QByteArray bytes = device.readAll();
    qsizetype at = 0;
    QByteArray line;
    if (!nextLine(bytes, at, line))
        return datafileio::damaged();

    // The writer puts a blank on either side of the number.
    static const QRegularExpression countPattern(QStringLiteral("^\\s*([+-]?[0-9]+)\\s*$"));
    const QRegularExpressionMatch match = countPattern.match(QString::fromLatin1(line));
    bool ok = false;
    const qint64 count = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok || count < 0 || count > bytes.size() - at)
        return datafileio::damaged();

    QStringList read;
    for (qint64 i = 0; i < count; ++i) {
        if (!nextLine(bytes, at, line))
            return datafileio::damaged();
        read.append(platform::cp932::decode(line));
    }
    titles = std::move(read);
    return DataFileResult::success();
}

DataFileResult EncodeSyokuMaster(const QStringList &titles, QByteArray &bytes)
{
    QByteArray out = ' ' + QByteArray::number(titles.size()) + " \r\n";
    for (const QString &title : titles) {
        bool ok = false;
        const QByteArray encoded = platform::cp932::encode(title, &ok);
        if (!ok)
            return datafileio::unstorable(
                QStringLiteral("職名「%1」に保存できない文字が含まれています。\n該当する文字を変更してから保存してください。")
                    .arg(title));
        out += encoded;
        out += "\r\n";
    }
    bytes = std::move(out);
    return DataFileResult::success();
}

bool LoadSyokuMaster()
{
    const QString path = SyokuMasterPath();
    if (!QFile::exists(path))
        return false;
    QFile file(path);
    DataFileResult result;
    QStringList titles;
    if (!file.open(QIODevice::ReadOnly)) {
        result = datafileio::fileFailure(file, path);
    } else {
        result = ReadSyokuMaster(file, titles);
        if (result.number() == datafileerror::PastEndOfFile)
            result = datafileio::damaged(path);
        else if (result && file.error() != QFileDevice::NoError)
            result = datafileio::fileFailure(file, path);
    }
    if (!result) {
        result.show();
        return false;
    }
    setTitles(std::move(titles));
    return true;
}

void InitSyokuMaster()
{
    QStringList titles;
    for (int i = 0; i < DefaultTitleCount; ++i)
        titles.append(LoadResString(FirstDefaultTitleId + i));
    setTitles(std::move(titles));
}

bool SaveSyokuMaster()
{
    QByteArray bytes;
    DataFileResult result = EncodeSyokuMaster(gSyokuList.mid(0, gSyokuCount), bytes);
    if (result)
        result = datafileio::SaveToPath(SyokuMasterPath(), bytes);
    result.show();
    return result.ok();
}

QString GetSyokuList()
{
    QStringList shown;
    for (const QString &title : gSyokuList.mid(0, gSyokuCount))
        if (!title.isEmpty())
            shown.append(title);
    return shown.join(u'\t');
}

QStringList ResetTitles()
{
    return {QStringLiteral("代表取締役"), QStringLiteral("事業主"),   QStringLiteral("専務取締役"),
            QStringLiteral("常務取締役"), QStringLiteral("取締役"),   QStringLiteral("支配人"),
            QStringLiteral("現場監督"),   QStringLiteral("現場責任者"), QStringLiteral("工事部長"),
            QStringLiteral("工事課長"),   QStringLiteral("工事主任"), QStringLiteral("現場主任"),
            QStringLiteral("現場施工技術者"), QStringLiteral("代表者"), QStringLiteral("元役員"),
            QStringLiteral("本人")};
}

QString CutTitle(const QString &text)
{
    if (text.size() <= MaxTitleLength)
        return text;
    // Never leave half of a surrogate pair behind.
    const qsizetype keep = text.at(MaxTitleLength - 1).isHighSurrogate() ? MaxTitleLength - 1 : MaxTitleLength;
    return text.left(keep);
}

QString TitleRefusal(const QString &text)
{
    if (platform::cp932::canEncode(text))
        return QString();
    return QStringLiteral("入力された職名には保存できない文字が含まれているため、登録できません。\n"
                          "該当する文字を変更してください。");
}

SyokuButtons SyokuButtonStates(int count, int selected)
{
    SyokuButtons b;
    const bool chosen = selected >= 0 && selected < count;
    b.edit = chosen;
    b.remove = count > 0;
    b.up = count >= 2 && chosen && selected > 0;
    b.down = count >= 2 && chosen && selected < count - 1;
    return b;
}

}  // namespace mdlMaster
