#include "entry/company/mdlMinister.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "resources/StringTable.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace mdlMinister {

namespace {

constexpr int kBureaus = 10;
constexpr int kFirstPrefectureId = 2200;
// A names file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxNamesFileBytes = 1 << 20;

constexpr std::array<const char16_t *, kBureaus> kBureauTitles{
    u"北海道開発局長", u"東北地方整備局長", u"関東地方整備局長", u"北陸地方整備局長",
    u"中部地方整備局長", u"近畿地方整備局長", u"中国地方整備局長", u"四国地方整備局長",
    u"九州地方整備局長", u"沖縄総合事務局長",
};

struct HeadName {
    QString name;
    QString earlierName;
    QDate from;  // invalid: the name always applies

    QString on(const QDate &day) const { return from.isValid() && day < from ? earlierName : name; }
};

std::optional<HeadName> parseLine(const QString &line, qint32 index)
{
    const QStringList fields = line.split(u'|');
    if (fields.size() != 2 && fields.size() != 4)
        return std::nullopt;
    bool ok = false;
    if (fields.at(0).trimmed().toInt(&ok) != index || !ok)
        return std::nullopt;
    HeadName head;
    head.name = fields.at(1).trimmed();
    if (fields.size() == 4) {
        head.earlierName = fields.at(2).trimmed();
        head.from = QDate::fromString(fields.at(3).trimmed(), Qt::ISODate);
        if (!head.from.isValid())
            return std::nullopt;
    }
    return head;
}

// The entry of one index; nothing when the file is missing or damaged or lacks the index.
std::optional<HeadName> readHeadName(qint32 index)
{
    QFile file(NamesFilePath());
    if (file.size() > kMaxNamesFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return std::nullopt;
    // Lines end as any editor ends them: CR LF, LF or a lone CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    std::optional<HeadName> found;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (auto head = parseLine(trimmed, index))
            found = head;  // a later line for the same index wins, as a user would expect of an edit
    }
    return found;
}

}  // namespace

QString GetApplyPlaceName(qint32 index)
{
    if (index >= 1 && index <= kBureaus)
        return QString::fromUtf16(kBureauTitles[size_t(index - 1)]);
    if (index > kBureaus && index <= Count)
        return LoadResString(kFirstPrefectureId + index - kBureaus) + QStringLiteral("知事");
    return QString();
}

QString GetMinisterCode(qint32 index)
{
    if (index >= 1 && index <= kBureaus)
        return QStringLiteral("00");
    if (index > kBureaus && index <= Count)
        return QStringLiteral("%1").arg(index - kBureaus, 2, 10, QLatin1Char('0'));
    return QString();
}

QString GetMinisterHeadName(qint32 index)
{
    if (index < 1 || index > Count)
        return QString();
    const std::optional<HeadName> head = readHeadName(index);
    return head ? head->on(platform::clock::today()) : QString();
}

qint32 GetApplyPlaceIndex(const QString &title)
{
    for (qint32 index = 1; index <= Count; ++index) {
        if (GetApplyPlaceName(index) == title)
            return index;
    }
    return 0;
}

QString NamesFilePath()
{
    return platform::programFolder::file(QString::fromLatin1(NamesFileName));
}

}  // namespace mdlMinister
