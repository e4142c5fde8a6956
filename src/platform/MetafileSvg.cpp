/*
 * Turns converter SVG into a document that Qt SVG can draw, then rasterizes it. drawableSvg
 * streams the input through a namespace-aware QXmlStreamReader into a QXmlStreamWriter. It copies
 * only listed SVG elements and attributes, drops whole subtrees of anything else, and keeps only
 * in-document references and embedded PNG or JPEG images. Breaking a size or element limit, a
 * non-svg root, an entity reference or a parse error yields an empty result instead of a partial
 * one. renderSvg draws SVG bytes on white at 150 dpi, scaled down so the longer side fits maxSide.
 */
#include "platform/MetafileSvg.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace platform::pictures {

namespace {

// The input is matched on the resolved namespaceUri, so whatever prefixes it used do not matter;
// the output is written in these namespaces.
const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// What the converters write and Qt SVG draws. Anything else (scripts, style sheets, links, foreign
// content, descriptions) is left out with all it holds.
const QSet<QString> &drawnElements()
{
    // A function-local static, built once on the first call; it is looked up by local name only
    // after the namespace check.
    static const QSet<QString> names = {
        QStringLiteral("svg"),      QStringLiteral("g"),        QStringLiteral("defs"),    QStringLiteral("clipPath"),
        QStringLiteral("pattern"),  QStringLiteral("image"),    QStringLiteral("use"),     QStringLiteral("path"),
        QStringLiteral("rect"),     QStringLiteral("circle"),   QStringLiteral("ellipse"), QStringLiteral("line"),
        QStringLiteral("polyline"), QStringLiteral("polygon"),  QStringLiteral("text"),    QStringLiteral("tspan"),
    };
    return names;
}

// Geometry and presentation; no attribute here names anything outside the document.
const QSet<QString> &drawnAttributes()
{
    static const QSet<QString> names = {
        QStringLiteral("id"), QStringLiteral("version"), QStringLiteral("x"), QStringLiteral("y"),
        QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("viewBox"),
        QStringLiteral("preserveAspectRatio"), QStringLiteral("rx"), QStringLiteral("ry"), QStringLiteral("cx"),
        QStringLiteral("cy"), QStringLiteral("r"), QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
        QStringLiteral("y2"), QStringLiteral("points"), QStringLiteral("d"), QStringLiteral("transform"),
        QStringLiteral("clip-path"), QStringLiteral("clip-rule"), QStringLiteral("clipPathUnits"),
        QStringLiteral("patternUnits"), QStringLiteral("patternContentUnits"), QStringLiteral("patternTransform"),
        QStringLiteral("fill"), QStringLiteral("fill-rule"), QStringLiteral("fill-opacity"), QStringLiteral("stroke"),
        QStringLiteral("stroke-width"), QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin"),
        QStringLiteral("stroke-miterlimit"), QStringLiteral("stroke-dasharray"), QStringLiteral("stroke-dashoffset"),
        QStringLiteral("stroke-opacity"), QStringLiteral("opacity"), QStringLiteral("color"), QStringLiteral("style"),
        QStringLiteral("visibility"), QStringLiteral("display"), QStringLiteral("font-family"),
        QStringLiteral("font-size"), QStringLiteral("font-weight"), QStringLiteral("font-style"),
        QStringLiteral("text-anchor"), QStringLiteral("text-decoration"),
    };
    return names;
}

// A value may refer to other elements of the document ("url(#clip-3)") and to nothing else; CSS
// escapes and at-rules could spell a reference in other ways, so values holding them are left out.
bool refersOnlyInside(QStringView value)
{
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('@')))
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = value.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            return true;
        qsizetype p = at + 4;
        while (p < value.size() && (value[p].isSpace() || value[p] == QLatin1Char('"') || value[p] == QLatin1Char('\'')))
            ++p;
        if (p >= value.size() || value[p] != QLatin1Char('#'))
            return false;
        // The search resumes past this '#' so that every url( in the value is checked: "url(#a)
        // url(b)" fails on the second.
        from = p;
    }
}

// An embedded PNG or JPEG image whose pixels stay within the limit; the picture's own bytes, never
// a file or an address.
bool drawableImage(QStringView href, qint64 maxPixels)
{
    static const QLatin1String kinds[] = {QLatin1String("data:image/png;base64,"), QLatin1String("data:image/jpeg;base64,"),
                                          QLatin1String("data:image/jpg;base64,")};
    for (const QLatin1String &kind : kinds) {
        if (!href.startsWith(kind, Qt::CaseInsensitive))
            continue;
        // With AbortOnBase64DecodingErrors, any invalid base64 character makes the result falsy,
        // so a damaged payload is refused instead of being partly decoded.
        const auto decoded = QByteArray::fromBase64Encoding(href.mid(kind.size()).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        QBuffer buffer;
        buffer.setData(*decoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // QImageReader reports the format from the bytes themselves, so the content must really be
        // PNG or JPEG whatever the prefix says. The pixel product is taken in qint64: 50000×50000
        // is 2.5e9, which would overflow int.
        const QByteArray format = reader.format();
        const QSize size = reader.size();
        return (format == "png" || format == "jpeg") && size.isValid() && !size.isEmpty()
               && qint64(size.width()) * size.height() <= maxPixels;
    }
    // No matching prefix, such as a file path, a URL or another image type, means the image is
    // refused.
    return false;
}

}  // namespace

QByteArray drawableSvg(const QByteArray &svg, const SvgLimits &limits,
                       const std::function<QString(const QString &)> &fontFamily)
{
    // An empty QByteArray is the single answer for every refusal in this function.
    if (svg.isEmpty() || svg.size() > limits.bytes)
        return {};
    QXmlStreamReader in(svg);
    in.setNamespaceProcessing(true);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // The writer emits these declarations on the next start element, the root, so every element
    // below uses the default SVG namespace without a prefix.
    w.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
    w.writeDefaultNamespace(kSvgNamespace);
    int elements = 0;
    int depth = 0;         // open elements written
    // Set to 1 on a dropped start tag, raised by each nested start and lowered by each end, so the
    // whole subtree vanishes: <script><a/></script> goes 1, 2, 1, 0.
    int skipped = 0;       // depth inside an element left out
    int inText = 0;        // open text elements
    bool sawRoot = false;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (skipped > 0) {
                ++skipped;
                break;
            }
            const QString name = in.name().toString();
            const QStringView ns = in.namespaceUri();
            if (!sawRoot) {
                // The document is an SVG document or nothing.
                if (name != QLatin1String("svg") || (!ns.isEmpty() && ns != kSvgNamespace))
                    return {};
                sawRoot = true;
            }
            // A root svg always passes here; any other foreign or unlisted element is dropped with
            // its content.
            if ((!ns.isEmpty() && ns != kSvgNamespace) || !drawnElements().contains(name)) {
                skipped = 1;
                break;
            }
            const QXmlStreamAttributes attributes = in.attributes();
            if (name == QLatin1String("image") || name == QLatin1String("use")) {
                // xlink:href is preferred and a plain href is the fallback. A use must point at a
                // fragment in the document; an image must be a drawable embedded picture.
                QStringView href = attributes.value(kXlinkNamespace, QStringLiteral("href"));
                if (href.isEmpty())
                    href = attributes.value(QString(), QStringLiteral("href"));
                const bool inside = name == QLatin1String("use") ? href.startsWith(QLatin1Char('#'))
                                                                 : drawableImage(href, limits.imagePixels);
                if (!inside) {
                    skipped = 1;
                    break;
                }
            }
            // Only written elements count. Going over the limit refuses the whole document rather
            // than cutting it short.
            if (++elements > limits.elements)
                return {};
            w.writeStartElement(kSvgNamespace, name);
            for (const QXmlStreamAttribute &a : attributes) {
                const QStringView an = a.name();
                const QStringView ans = a.namespaceUri();
                // Both the plain and the xlink form are written as xlink:href, under the prefix
                // declared on the root.
                if (an == QLatin1String("href") && (ans == kXlinkNamespace || ans.isEmpty())) {
                    w.writeAttribute(kXlinkNamespace, QStringLiteral("href"), a.value().toString());
                } else if (ans == kXmlNamespace && an == QLatin1String("space")) {
                    w.writeAttribute(kXmlNamespace, QStringLiteral("space"), a.value().toString());
                } else if (ans.isEmpty() && drawnAttributes().contains(an.toString()) && refersOnlyInside(a.value())) {
                    QString value = a.value().toString();
                    // The callback may map the family name; an empty std::function leaves the
                    // value as it is.
                    if (an == QLatin1String("font-family") && fontFamily)
                        value = fontFamily(value);
                    w.writeAttribute(an.toString(), value);
                }
            }
            ++depth;
            // inText counts open text and tspan elements, so characters are copied at any depth
            // inside them.
            if (name == QLatin1String("text") || name == QLatin1String("tspan"))
                ++inText;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped > 0) {
                --skipped;
                break;
            }
            // Only ends of written elements reach here, because ends inside a dropped subtree were
            // consumed by skipped above.
            if (in.name() == QLatin1String("text") || in.name() == QLatin1String("tspan"))
                --inText;
            w.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text is written as text, whatever it holds; elsewhere characters draw nothing.
            if (skipped == 0 && inText > 0)
                w.writeCharacters(in.text().toString());
            break;
        case QXmlStreamReader::EntityReference:
            // Entities the document declares for itself: no converter writes them.
            return {};
        default:
            break;
        }
    }
    // A parse error, including input that stops early, no root, or elements left open each refuse
    // the document.
    if (in.hasError() || !sawRoot || depth != 0)
        return {};
    w.writeEndDocument();
    return out;
}

QImage renderSvg(const QByteArray &svg, double widthInches, double heightInches, int maxSide)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // A non-positive, NaN or infinite size falls back to the renderer's default size at 96 per
    // inch: 960×480 gives 10×5 inches.
    if (!(widthInches > 0) || !(heightInches > 0) || !std::isfinite(widthInches) || !std::isfinite(heightInches)) {
        const QSize def = renderer.defaultSize();
        widthInches = def.width() / 96.0;
        heightInches = def.height() / 96.0;
    }
    // The default size can be empty as well, so the check is repeated after the fallback.
    if (!(widthInches > 0) || !(heightInches > 0))
        return {};
    // Example: 10×5 inches at 150 dpi makes the longer side 1500; with maxSide 1000, dpi becomes
    // 100 and the image 1000×500.
    double dpi = 150.0;
    const double longest = std::max(widthInches, heightInches) * dpi;
    if (longest > maxSide)
        dpi *= maxSide / longest;
    // Each side is kept at least one pixel, so a very thin picture still gives a valid image.
    const int w = std::max(1, int(std::lround(widthInches * dpi)));
    const int h = std::max(1, int(std::lround(heightInches * dpi)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Allocation fails and gives a null image when the size is too large.
    if (image.isNull())
        return {};
    // A new QImage holds uninitialized pixels; filling with white also makes the transparent parts
    // of the SVG show as white.
    image.fill(Qt::white);
    // Converts dots per inch to dots per meter: 150 / 0.0254 rounds to 5906.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    // Draws into the whole image rectangle, so the SVG is stretched to exactly w×h.
    renderer.render(&painter, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

}  // namespace platform::pictures
