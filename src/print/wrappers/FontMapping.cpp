#include "print/wrappers/FontMapping.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

namespace FontMapping {

QString familyFor(const QString &faceName)
{
    static QHash<QString, QString> cache;
    auto found = cache.constFind(faceName);
    if (found != cache.constEnd())
        return *found;
    // Full-width letters and spaces fold to ASCII, so "ＭＳ Ｐ明朝" reads "MS P明朝".
    QString key = faceName.normalized(QString::NormalizationForm_KC).toLower();
    key.remove(QLatin1Char(' '));
    const bool mincho = key.contains(QStringLiteral("明朝")) || key.contains(QStringLiteral("mincho"));
    const bool gothic = key.contains(QStringLiteral("ゴシック")) || key.contains(QStringLiteral("gothic"));
    const bool proportional = key.contains(QStringLiteral("p明朝")) || key.contains(QStringLiteral("pゴシック"))
        || key.contains(QStringLiteral("pmincho")) || key.contains(QStringLiteral("pgothic"))
        || key.contains(QStringLiteral("uigothic"));
    QString family = faceName;
    if (key.startsWith(QStringLiteral("ipa"))) {
        family = faceName;
    } else if (mincho) {
        family = proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho");
    } else if (gothic) {
        family = proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic");
    } else if (faceName.isEmpty() || !QFontDatabase::hasFamily(faceName)) {
        family = QStringLiteral("IPAMincho");
    }
    cache.insert(faceName, family);
    return family;
}

namespace {

// A measure of a family's font (made at 1000 pixels), worked out once a family.
template <class Measure>
double measuredOnce(QHash<QString, double> &cache, const QString &family, Measure measure)
{
    auto found = cache.constFind(family);
    if (found != cache.constEnd())
        return *found;
    QFont font(family);
    font.setPixelSize(1000);
    const double value = measure(font);
    cache.insert(family, value);
    return value;
}

}  // namespace

double emPerCellHeight(const QString &family)
{
    static QHash<QString, double> cache;
    return measuredOnce(cache, family, [](const QFont &font) {
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        return cell > 0 ? font.pixelSize() / cell : 1.0;
    });
}

double averageWidthPerEm(const QString &family)
{
    static QHash<QString, double> cache;
    return measuredOnce(cache, family, [](const QFont &font) {
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray os2 = raw.fontTable("OS/2");
        const double units = raw.unitsPerEm();
        const double average = os2.size() >= 4 && units > 0 ? qFromBigEndian<qint16>(os2.constData() + 2) / units : 0;
        return average > 0 ? average : 0.5;
    });
}

double emPixels(const gdi::LogFont &lf)
{
    const QString family = familyFor(lf.faceName);
    if (lf.height > 0)
        return lf.height * emPerCellHeight(family);
    if (lf.height < 0)
        return -double(lf.height);
    return 16.0 * emPerCellHeight(family);  // Windows' default cell height
}

QFont fontFor(const gdi::LogFont &lf, int dpi)
{
    const QString family = familyFor(lf.faceName);
    QFont font(family);
    font.setFamilies({family, QStringLiteral("IPAMincho")});
    const double em = std::max(emPixels(lf), 0.1);
    font.setPointSizeF(em * 72.0 / std::max(dpi, 1));
    font.setWeight(lf.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double condenseFactor(const gdi::LogFont &lf)
{
    if (lf.width <= 0)
        return 1.0;
    const double em = emPixels(lf);
    return em > 0 ? lf.width / (em / 2.0) : 1.0;
}

}  // namespace FontMapping
