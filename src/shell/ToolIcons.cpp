#include "shell/ToolIcons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ToolIcons {
namespace {

constexpr int Size = 24;

const QColor ink(40, 52, 70);
const QColor paper(255, 255, 255);
const QColor blue(38, 110, 200);
const QColor green(40, 150, 80);
const QColor red(200, 50, 40);
const QColor amber(230, 170, 40);

void page(QPainter &p, QRectF r, const QColor &fill = paper)
{
    QPainterPath path;
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(ink, 1.2));
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void lines(QPainter &p, qreal x, qreal y, qreal w, int n, qreal step = 3)
{
    p.setPen(QPen(ink.lighter(180), 1));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + w, y + i * step));
}

void glyph(QPainter &p, const QRectF &r, const QString &text, const QColor &c, int px, bool bold = true,
           bool italic = false, bool underline = false)
{
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &c, qreal width = 2.2)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QLineF l(to, from);
    QLineF a = l;
    a.setLength(5);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(5);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void folder(QPainter &p)
{
    QPainterPath path;
    path.moveTo(2, 6);
    path.lineTo(9, 6);
    path.lineTo(11, 8);
    path.lineTo(21, 8);
    path.lineTo(21, 20);
    path.lineTo(2, 20);
    path.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(amber);
    p.drawPath(path);
}

void disk(QPainter &p, const QColor &c)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(ink.lighter(150));
    p.drawRect(QRectF(7, 14, 10, 7));
}

void printer(QPainter &p)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(170, 180, 195));
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(7, 14, 10, 7));
}

void magnifier(QPainter &p, QPointF c, qreal r)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(200, 225, 250, 200));
    p.drawEllipse(c, r, r);
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.8, r * 1.8));
}

void scissors(QPainter &p)
{
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 18), 3, 3);
    p.drawEllipse(QPointF(17, 18), 3, 3);
    p.drawLine(QPointF(9, 16), QPointF(16, 3));
    p.drawLine(QPointF(15, 16), QPointF(8, 3));
}

void twoPages(QPainter &p)
{
    page(p, QRectF(3, 2, 11, 14));
    page(p, QRectF(9, 8, 11, 14));
}

void clipboard(QPainter &p)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(3, 4, 14, 17), 2, 2);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(7, 2, 6, 4));
    page(p, QRectF(10, 9, 11, 13));
}

void cross(QPainter &p, QRectF r, const QColor &c = red)
{
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void grid(QPainter &p, QRectF r, int rows, int cols)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(r);
    for (int i = 1; i < rows; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / rows),
                   QPointF(r.right(), r.top() + r.height() * i / rows));
    for (int i = 1; i < cols; ++i)
        p.drawLine(QPointF(r.left() + r.width() * i / cols, r.top()),
                   QPointF(r.left() + r.width() * i / cols, r.bottom()));
}

void highlightRow(QPainter &p, QRectF r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(r);
}

void alignBars(QPainter &p, Qt::Edge edge)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(blue.lighter(130));
    const bool vertical = edge == Qt::LeftEdge || edge == Qt::RightEdge;
    if (vertical) {
        const qreal x = edge == Qt::LeftEdge ? 4 : 20;
        p.drawRect(edge == Qt::LeftEdge ? QRectF(5, 5, 12, 5) : QRectF(7, 5, 12, 5));
        p.drawRect(edge == Qt::LeftEdge ? QRectF(5, 14, 7, 5) : QRectF(12, 14, 7, 5));
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(x, 2), QPointF(x, 22));
    } else {
        const qreal y = edge == Qt::TopEdge ? 4 : 20;
        p.drawRect(edge == Qt::TopEdge ? QRectF(5, 5, 5, 12) : QRectF(5, 7, 5, 12));
        p.drawRect(edge == Qt::TopEdge ? QRectF(14, 5, 5, 7) : QRectF(14, 12, 5, 7));
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(2, y), QPointF(22, y));
    }
}

// A data or layout file of one edition: a page (ruled for data, a small form for layouts) with the
// edition's two digits on a band of its colour.
bool drawFileFamily(QPainter &p, const QString &id)
{
    static const struct {
        const char *suffix;
        const char *digits;
        QColor colour;
    } families[] = {
        {"98", "98", QColor(120, 120, 130)},
        {"2000", "00", green},
        {"2002", "02", amber.darker(115)},
        {"2007", "07", blue},
    };
    const bool data = id.startsWith(QLatin1String("QNS"));
    if (!data && !id.startsWith(QLatin1String("STN")))
        return false;
    for (const auto &f : families) {
        if (id.mid(3) != QLatin1String(f.suffix))
            continue;
        page(p, QRectF(3, 1, 17, 21));
        if (data) {
            lines(p, 6, 6, 10, 3);
        } else {
            p.setPen(QPen(ink.lighter(160), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(6, 5, 10, 7));
            p.drawLine(QPointF(6, 8.5), QPointF(16, 8.5));
            p.drawLine(QPointF(11, 5), QPointF(11, 12));
        }
        highlightRow(p, QRectF(3.6, 13, 15.8, 8.4), f.colour);
        glyph(p, QRectF(3, 12.5, 17, 10), QLatin1String(f.digits), paper, 9);
        return true;
    }
    return false;
}

// The pictures of the document windows' own toolbars, by name.
bool drawEntryImage(QPainter &p, const QString &id)
{
    if (id == QLatin1String("close")) {
        page(p, QRectF(3, 2, 14, 18));
        lines(p, 5, 8, 8, 4);
        cross(p, QRectF(13, 12, 8, 8));
    } else if (id == QLatin1String("page4") || id == QLatin1String("page5")) {
        // The previous and the next document: a page with an arrow.
        const bool next = id == QLatin1String("page5");
        page(p, QRectF(next ? 2 : 9, 3, 13, 17), QColor(255, 250, 225));
        lines(p, next ? 4 : 11, 9, 8, 3);
        if (next)
            arrow(p, QPointF(12, 15), QPointF(22, 15), blue);
        else
            arrow(p, QPointF(12, 15), QPointF(2, 15), blue);
    } else if (id == QLatin1String("sinsei")) {
        // An application form with its seal.
        page(p, QRectF(3, 2, 16, 20), QColor(255, 250, 225));
        lines(p, 6, 8, 10, 4);
        p.setPen(QPen(red, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(15, 18), 3, 3);
    } else if (id == QLatin1String("kanko")) {
        // Completed-work amounts: a table with rising bars.
        grid(p, QRectF(2, 3, 20, 18), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(5, 14, 3, 6));
        p.drawRect(QRectF(10, 10, 3, 10));
        p.drawRect(QRectF(15, 6, 3, 14));
    } else if (id == QLatin1String("init1")) {
        // Back to the ministry's items: a list with a circular arrow.
        page(p, QRectF(2, 2, 14, 18));
        lines(p, 4, 8, 8, 4);
        p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(11, 11, 10, 10), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(14, 9), QPointF(18, 11), QPointF(14, 13.5)}));
    } else if (id == QLatin1String("eigyosho")) {
        // Offices: a building.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(200, 210, 225));
        p.drawRect(QRectF(5, 4, 14, 18));
        p.setBrush(paper);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(7.5 + c * 5, 7 + r * 4.5, 3, 2.5));
    } else if (id == QLatin1String("kyoka")) {
        // Permits: a certificate with a ribbon.
        page(p, QRectF(3, 2, 15, 19), QColor(255, 250, 225));
        lines(p, 5, 7, 9, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(amber);
        p.drawEllipse(QPointF(15, 17), 4, 4);
    } else if (id == QLatin1String("gisyoku1") || id == QLatin1String("gisyoku2")) {
        // Technical staff, first and second sheet: a person with a number.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(blue.lighter(150));
        p.drawEllipse(QPointF(9, 7), 4, 4);
        p.drawRoundedRect(QRectF(3, 12, 12, 9), 3, 3);
        glyph(p, QRectF(13, 10, 11, 13), id.right(1), red, 11);
    } else if (id == QLatin1String("jokyo1") || id == QLatin1String("jokyo2")) {
        // Business-condition sheets, first and second.
        page(p, QRectF(2, 2, 15, 19));
        lines(p, 4, 7, 9, 4);
        glyph(p, QRectF(13, 10, 11, 13), id.right(1), blue, 11);
    } else if (id == QLatin1String("page0") || id == QLatin1String("page1") || id == QLatin1String("page2") ||
               id == QLatin1String("page3")) {
        // Pages of a document: a sheet with a triangle towards the first or last page, with a bar at
        // the end for the first and the last.
        const int n = id.right(1).toInt();
        const bool back = n <= 1;
        page(p, QRectF(back ? 9 : 2, 3, 13, 18), QColor(255, 250, 225));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        const double x = back ? 3 : 11;
        if (back)
            p.drawPolygon(QPolygonF({QPointF(x + 9, 7), QPointF(x + 2, 12), QPointF(x + 9, 17)}));
        else
            p.drawPolygon(QPolygonF({QPointF(x, 7), QPointF(x + 7, 12), QPointF(x, 17)}));
        if (n == 0)
            p.drawRect(QRectF(x - 0.5, 7, 2, 10));
        else if (n == 3)
            p.drawRect(QRectF(x + 7.5, 7, 2, 10));
    } else if (id == QLatin1String("code")) {
        // The code picker: a list with a code.
        grid(p, QRectF(2, 4, 14, 16), 4, 1);
        glyph(p, QRectF(11, 8, 13, 14), QStringLiteral("01"), red, 9);
    } else {
        return false;
    }
    return true;
}

bool draw(QPainter &p, const QString &id, bool alternate)
{
    if (drawFileFamily(p, id) || drawEntryImage(p, id))
        return true;
    if (id == QLatin1String("APP")) {
        QLinearGradient g(0, 0, 0, Size);
        g.setColorAt(0, blue.lighter(120));
        g.setColorAt(1, blue.darker(130));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
        page(p, QRectF(6, 4, 12, 16));
        p.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 10), QPointF(15.5, 10));
        p.drawLine(QPointF(8.5, 13.5), QPointF(15.5, 13.5));
        p.drawLine(QPointF(8.5, 17), QPointF(13, 17));
    } else if (id == QLatin1String("close")) {
        // A window's own close button.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
        cross(p, QRectF(8, 8, 8, 8));
    } else if (id == QLatin1String("hyou")) {
        // A sheet file in a file list.
        page(p, QRectF(4, 2, 16, 20));
        grid(p, QRectF(7, 9, 10, 10), 3, 2);
        highlightRow(p, QRectF(7.5, 9.5, 9, 2.8), green.lighter(160));
    } else if (id == QLatin1String("openfolder")) {
        folder(p);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(amber.lighter(130));
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
    } else if (id == QLatin1String("menu")) {
        // The file dialogs' own icon: a list of files.
        page(p, QRectF(4, 2, 16, 20));
        lines(p, 7, 8, 10, 4, 3.5);
    } else if (id == QLatin1String("IDM_MNUFILENEW")) {
        page(p, QRectF(4, 2, 15, 20));
        p.setPen(QPen(amber, 2));
        p.drawLine(QPointF(17, 14), QPointF(17, 22));
        p.drawLine(QPointF(13, 18), QPointF(21, 18));
    } else if (id == QLatin1String("IDM_MNUFILEOPEN")) {
        folder(p);
    } else if (id == QLatin1String("IDM_MNUFILEOVWRITE")) {
        disk(p, blue);
    } else if (id == QLatin1String("IDM_MNUFILEEXIT")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(150, 110, 70));
        p.drawRect(QRectF(4, 2, 11, 20));
        arrow(p, QPointF(11, 12), QPointF(22, 12), red);
    } else if (id == QLatin1String("IDM_MNUSTYOPEN")) {
        folder(p);
        glyph(p, QRectF(6, 9, 15, 11), QStringLiteral("書"), ink, 10);
    } else if (id == QLatin1String("IDM_MNUSTYSAVE")) {
        disk(p, green);
    } else if (id == QLatin1String("IDM_MNUSTYDEFAULT")) {
        page(p, QRectF(4, 2, 16, 20), QColor(255, 250, 225));
        glyph(p, QRectF(4, 6, 16, 14), QStringLiteral("既"), ink, 12);
    } else if (id == QLatin1String("IDM_MNUFILEPREV")) {
        page(p, QRectF(3, 2, 14, 19));
        lines(p, 5, 8, 9, 4);
        magnifier(p, QPointF(14, 13), 4.5);
    } else if (id == QLatin1String("IDM_MNUFILEPRINT") || id == QLatin1String("print")) {
        printer(p);
    } else if (id == QLatin1String("pageset")) {
        // The preview's page setup: a page with a cog.
        page(p, QRectF(2, 2, 14, 19));
        lines(p, 4, 8, 8, 3);
        p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::FlatCap));
        const QPointF hub(16, 16);
        for (int i = 0; i < 4; ++i) {
            QLineF tooth(hub, hub + QPointF(6.5, 0));
            tooth.setAngle(i * 45.0);
            const QPointF across = tooth.p2() - hub;
            p.drawLine(hub - across, hub + across);
        }
        p.setPen(QPen(ink, 1.2));
        p.setBrush(amber);
        p.drawEllipse(hub, 4.6, 4.6);
        p.setBrush(paper);
        p.drawEllipse(hub, 1.8, 1.8);
    } else if (id == QLatin1String("zoom0") || id == QLatin1String("zoom1")) {
        // The preview's zoom: a lens with a plus (in) or a minus (out).
        magnifier(p, QPointF(9.5, 9.5), 6.5);
        p.setPen(QPen(id == QLatin1String("zoom0") ? green.darker(110) : red, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        if (id == QLatin1String("zoom0"))
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    } else if (id == QLatin1String("IDM_MNUVIEWDATA")) {
        page(p, QRectF(3, 2, 16, 20));
        lines(p, 6, 8, 10, 4);
        p.setPen(QPen(blue, 2));
        p.drawLine(QPointF(12, 20), QPointF(21, 11));
    } else if (id == QLatin1String("IDM_MNUVIEWDESIGN")) {
        page(p, QRectF(3, 2, 17, 20));
        p.setPen(QPen(blue, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 8, 10, 5));
        p.drawEllipse(QRectF(6, 14, 6, 6));
    } else if (id == QLatin1String("IDM_MNUVIEWSPREAD")) {
        grid(p, QRectF(2, 3, 20, 18), 4, 3);
        highlightRow(p, QRectF(2.5, 3.5, 19, 4), green.lighter(160));
    } else if (id == QLatin1String("IDM_MNUVIEWPRO")) {
        grid(p, QRectF(3, 2, 18, 20), 5, 2);
        highlightRow(p, QRectF(3.5, 2.5, 17, 3.5), blue.lighter(160));
    } else if (id == QLatin1String("IDM_MNUVIEWMOVETOOL")) {
        arrow(p, QPointF(12, 12), QPointF(12, 2), ink, 1.8);
        arrow(p, QPointF(12, 12), QPointF(12, 22), ink, 1.8);
        arrow(p, QPointF(12, 12), QPointF(2, 12), ink, 1.8);
        arrow(p, QPointF(12, 12), QPointF(22, 12), ink, 1.8);
    } else if (id == QLatin1String("IDM_MNUVIEWFSIZE")) {
        glyph(p, QRectF(0, 2, 14, 20), QStringLiteral("A"), ink, alternate ? 10 : 16);
        glyph(p, QRectF(10, 2, 14, 20), QStringLiteral("A"), blue, alternate ? 16 : 10);
    } else if (id == QLatin1String("IDM_MNUEDITUNDO")) {
        QPainterPath path;
        path.moveTo(7, 9);
        path.cubicTo(15, 4, 23, 10, 18, 19);
        p.setPen(QPen(blue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        arrow(p, QPointF(10, 7.5), QPointF(4, 10), blue, 2.4);
    } else if (id == QLatin1String("IDM_MNUEDITCUT") || id == QLatin1String("IDM_MNUPOPCUT") || id == QLatin1String("IDM_CUT")) {
        scissors(p);
    } else if (id == QLatin1String("IDM_MNUEDITCOPY") || id == QLatin1String("IDM_MNUPOPCOPY") || id == QLatin1String("IDM_COPY")) {
        twoPages(p);
    } else if (id == QLatin1String("IDM_MNUEDITPASTE") || id == QLatin1String("IDM_MNUPOPPASTE")
               || id == QLatin1String("IDM_PASTE")) {
        clipboard(p);
    } else if (id == QLatin1String("IDM_MNUEDITDEL") || id == QLatin1String("IDM_MNUPOPDEL")) {
        cross(p, QRectF(5, 5, 14, 14));
    } else if (id == QLatin1String("IDM_MNUTOOLSORT")) {
        arrow(p, QPointF(7, 3), QPointF(7, 21), ink, 1.8);
        glyph(p, QRectF(11, 1, 12, 11), QStringLiteral("A"), blue, 10);
        glyph(p, QRectF(11, 12, 12, 11), QStringLiteral("Z"), blue, 10);
    } else if (id == QLatin1String("IDM_MNUTOOLKIHON")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(190, 205, 225));
        p.drawRect(QRectF(4, 6, 16, 16));
        p.setBrush(paper);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(6 + c * 5, 8 + r * 4.5, 2.5, 2.5));
        p.setBrush(red);
        p.drawRect(QRectF(10, 2, 1.5, 5));
    } else if (id == QLatin1String("IDM_MNUTOOLSYOKU") || id == QLatin1String("IDM_MNUTOOLDOCUMAKER")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(id == QLatin1String("IDM_MNUTOOLSYOKU") ? blue.lighter(140) : green.lighter(140));
        p.drawEllipse(QRectF(8, 2, 8, 8));
        p.drawChord(QRectF(3, 11, 18, 18), 0, 180 * 16);
    } else if (id == QLatin1String("IDM_MNUFMTLABEL")) {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(2, 5, 20, 14));
        glyph(p, QRectF(2, 5, 14, 14), QStringLiteral("A"), ink, 12);
        p.setPen(QPen(blue, 1.5));
        p.drawLine(QPointF(17, 7), QPointF(17, 17));
    } else if (id == QLatin1String("IDM_MNUFMTEASYSPR")) {
        grid(p, QRectF(2, 4, 17, 16), 3, 3);
        p.setPen(QPen(amber, 2));
        p.drawLine(QPointF(19, 1), QPointF(19, 7));
        p.drawLine(QPointF(16, 4), QPointF(22, 4));
    } else if (id == QLatin1String("IDM_MNUFMTCOLOR") || id == QLatin1String("IDM_COLOR")) {
        p.setPen(QPen(ink, 1));
        const QColor cs[] = {red, amber, green, blue};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(cs[i]);
            p.drawRect(QRectF(3 + (i % 2) * 9, 3 + (i / 2) * 9, 8, 8));
        }
    } else if (id == QLatin1String("IDM_MNUFILELOADSCAN")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(170, 180, 195));
        p.drawRoundedRect(QRectF(2, 10, 20, 10), 2, 2);
        p.setPen(QPen(green, 2));
        p.drawLine(QPointF(4, 14), QPointF(20, 14));
        arrow(p, QPointF(12, 9), QPointF(12, 1), blue, 1.8);
    } else if (id == QLatin1String("IDM_MNUHELPMOVIE")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
        p.setBrush(paper);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(9, 8), QPointF(17, 12), QPointF(9, 16)}));
    } else if (id == QLatin1String("IDM_MNUHELPTOPIC")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(blue);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        glyph(p, QRectF(2, 2, 20, 20), QStringLiteral("?"), paper, 15);
    } else if (id == QLatin1String("IDM_MNUVIEWTOP") || id == QLatin1String("IDM_MNUVIEWBACK") ||
               id == QLatin1String("IDM_MNUVIEWNEXT") || id == QLatin1String("IDM_MNUVIEWLAST")) {
        const bool back = id == QLatin1String("IDM_MNUVIEWTOP") || id == QLatin1String("IDM_MNUVIEWBACK");
        const bool end = id == QLatin1String("IDM_MNUVIEWTOP") || id == QLatin1String("IDM_MNUVIEWLAST");
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        if (back)
            p.drawPolygon(QPolygonF({QPointF(17, 5), QPointF(7, 12), QPointF(17, 19)}));
        else
            p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(17, 12), QPointF(7, 19)}));
        if (end)
            p.drawRect(back ? QRectF(4, 5, 2.5, 14) : QRectF(17.5, 5, 2.5, 14));
    } else if (id == QLatin1String("IDM_MNUEDITDELROW") || id == QLatin1String("IDM_MNUINSROW") ||
               id == QLatin1String("IDM_MNUPOPROW") || id == QLatin1String("IDM_MNUINSADDROW")) {
        grid(p, QRectF(2, 3, 20, 18), 4, 3);
        const bool del = id == QLatin1String("IDM_MNUEDITDELROW");
        const qreal y = id == QLatin1String("IDM_MNUINSADDROW") ? 16.5 : 8;
        highlightRow(p, QRectF(2.5, y, 19, 4), del ? red.lighter(150) : green.lighter(150));
    } else if (id == QLatin1String("IDM_MNUEDITDELCOL") || id == QLatin1String("IDM_MNUINSCOL") ||
               id == QLatin1String("IDM_MNUPOPCOL") || id == QLatin1String("IDM_MNUINSADDCOL")) {
        grid(p, QRectF(2, 3, 20, 18), 3, 4);
        const bool del = id == QLatin1String("IDM_MNUEDITDELCOL");
        const qreal x = id == QLatin1String("IDM_MNUINSADDCOL") ? 17.5 : 7.5;
        highlightRow(p, QRectF(x, 3.5, 4.5, 17), del ? red.lighter(150) : green.lighter(150));
    } else if (id == QLatin1String("IDM_MNUINSBACKGR") || id == QLatin1String("IDM_MNUFMTPIC") ||
               id == QLatin1String("IDM_MNUFMTVIEWPIC") || id == QLatin1String("IDM_MNUINSCTRL7")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(205, 230, 250));
        p.drawRect(QRectF(2, 4, 20, 16));
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(10, 10), QPointF(15, 16), QPointF(18, 13), QPointF(21, 19)}));
        p.setBrush(amber);
        p.drawEllipse(QPointF(17, 8), 2, 2);
        if (id == QLatin1String("IDM_MNUFMTPIC")) {
            p.setPen(QPen(ink, 1.6));
            p.drawLine(QPointF(14, 22), QPointF(22, 14));
        }
    } else if (id == QLatin1String("IDM_MNUFMTROCK")) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(7, 9), QPointF(7, 11));
        p.drawLine(QPointF(17, 9), QPointF(17, 11));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(amber);
        p.drawRect(QRectF(5, 11, 14, 10));
    } else if (id == QLatin1String("IDM_MNUINSSHEET") || id == QLatin1String("IDM_MNUINSPAGE") ||
               id == QLatin1String("IDM_MNUINSADDPAGE")) {
        page(p, QRectF(4, 2, 15, 20));
        p.setPen(QPen(green, 2.2));
        p.drawLine(QPointF(17, 13), QPointF(17, 23));
        p.drawLine(QPointF(12, 18), QPointF(22, 18));
        if (id == QLatin1String("IDM_MNUINSSHEET"))
            glyph(p, QRectF(4, 3, 12, 12), QStringLiteral("S"), blue, 10);
    } else if (id == QLatin1String("IDM_MNUEDITPAGEDEL")) {
        page(p, QRectF(4, 2, 15, 20));
        cross(p, QRectF(12, 13, 9, 9));
    } else if (id == QLatin1String("IDM_MNUINSCTRL0")) {
        QPainterPath path;
        path.moveTo(7, 3);
        path.lineTo(7, 19);
        path.lineTo(11, 15);
        path.lineTo(14, 21);
        path.lineTo(16, 20);
        path.lineTo(13, 14);
        path.lineTo(18, 14);
        path.closeSubpath();
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawPath(path);
    } else if (id == QLatin1String("IDM_MNUINSCTRL1")) {
        glyph(p, QRectF(0, 0, Size, Size), QStringLiteral("A"), ink, 18);
    } else if (id == QLatin1String("IDM_MNUINSCTRL2")) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRect(QRectF(2, 6, 20, 12));
        glyph(p, QRectF(2, 6, 20, 12), QStringLiteral("ab"), blue, 10);
    } else if (id == QLatin1String("IDM_MNUINSCTRL3")) {
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 20), QPointF(21, 4));
    } else if (id == QLatin1String("IDM_MNUINSCTRL4")) {
        p.setPen(QPen(ink, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 6, 18, 12));
    } else if (id == QLatin1String("IDM_MNUINSCTRL5")) {
        grid(p, QRectF(2, 8, 20, 8), 1, 5);
    } else if (id == QLatin1String("IDM_MNUINSCTRL6")) {
        p.setPen(QPen(ink, 1.4));
        p.setBrush(paper);
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(11, 16), QPointF(18, 7)}));
    } else if (id == QLatin1String("IDM_MNUINSCTRL8")) {
        p.setPen(QPen(ink, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3, 3, 18, 18), 30 * 16, 270 * 16);
    } else if (id == QLatin1String("IDM_MNUALIGNL")) {
        alignBars(p, Qt::LeftEdge);
    } else if (id == QLatin1String("IDM_MNUALIGNR")) {
        alignBars(p, Qt::RightEdge);
    } else if (id == QLatin1String("IDM_MNUALIGNT")) {
        alignBars(p, Qt::TopEdge);
    } else if (id == QLatin1String("IDM_MNUALIGNB")) {
        alignBars(p, Qt::BottomEdge);
    } else if (id == QLatin1String("IDM_MNUHEIGHT")) {
        p.setPen(QPen(ink, 1));
        p.setBrush(blue.lighter(130));
        p.drawRect(QRectF(4, 5, 6, 14));
        p.drawRect(QRectF(14, 5, 6, 14));
    } else if (id == QLatin1String("IDM_MNUWIDTH")) {
        p.setPen(QPen(ink, 1));
        p.setBrush(blue.lighter(130));
        p.drawRect(QRectF(5, 4, 14, 6));
        p.drawRect(QRectF(5, 14, 14, 6));
    } else if (id == QLatin1String("IDM_MNUORDERFRONT") || id == QLatin1String("IDM_MNUORDERBACK")) {
        const bool front = id == QLatin1String("IDM_MNUORDERFRONT");
        p.setPen(QPen(ink, 1));
        p.setBrush(front ? QColor(200, 200, 200) : blue.lighter(130));
        p.drawRect(QRectF(3, 3, 12, 12));
        p.setBrush(front ? blue.lighter(130) : QColor(200, 200, 200));
        p.drawRect(QRectF(9, 9, 12, 12));
        if (!front) {
            p.setBrush(blue.lighter(130));
            p.drawRect(QRectF(3, 3, 12, 12));
            p.setBrush(Qt::NoBrush);
        }
    } else if (id == QLatin1String("sheet1")) {
        // A document of the navigator: a filled-in form.
        page(p, QRectF(4, 2, 16, 20), QColor(255, 250, 225));
        lines(p, 7, 8, 10, 5);
        p.setPen(QPen(blue, 1.6));
        p.drawLine(QPointF(7, 6), QPointF(13, 6));
    } else if (id == QLatin1String("sheet")) {
        // A layout sheet: a blank form with its frames.
        page(p, QRectF(4, 2, 16, 20));
        p.setPen(QPen(red.lighter(140), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7, 7, 10, 4));
        p.drawRect(QRectF(7, 13, 10, 6));
    } else if (id == QLatin1String("pen")) {
        page(p, QRectF(2, 3, 14, 18));
        lines(p, 4, 8, 9, 4);
        p.setPen(QPen(ink, 1));
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(20, 5), QPointF(23, 8), QPointF(13, 18), QPointF(10, 19), QPointF(11, 15)}));
    } else if (id == QLatin1String("design")) {
        page(p, QRectF(2, 3, 15, 18));
        p.setPen(QPen(red, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 8, 9, 4));
        p.drawEllipse(QRectF(4, 14, 5, 5));
        p.setPen(QPen(ink, 1));
        p.setBrush(amber);
        p.drawPolygon(QPolygonF({QPointF(14, 22), QPointF(23, 22), QPointF(23, 13)}));
    } else if (id == QLatin1String("menu")) {
        // The navigator: a list of documents.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(3, 2, 18, 20), 2, 2);
        for (int r = 0; r < 4; ++r) {
            p.setPen(Qt::NoPen);
            p.setBrush(r == 1 ? blue : green);
            p.drawRect(QRectF(6, 5.5 + r * 4, 2.5, 2.5));
            p.setPen(QPen(ink.lighter(160), 1.2));
            p.drawLine(QPointF(10.5, 7 + r * 4), QPointF(18, 7 + r * 4));
        }
    } else if (id == QLatin1String("close")) {
        // Closing a window: a door left through.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(4, 3, 11, 18));
        p.setBrush(amber);
        p.drawEllipse(QPointF(12.5, 12.5), 1.1, 1.1);
        arrow(p, QPointF(14, 12), QPointF(22, 12), red);
    } else if (id == QLatin1String("single")) {
        // One person per page: a card with a portrait and its fields.
        page(p, QRectF(3, 2, 18, 20), QColor(255, 250, 225));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(8.5, 7.5), 2.2, 2.2);
        p.drawRoundedRect(QRectF(5, 10, 7, 4), 2, 2);
        lines(p, 13, 6, 5, 3);
        lines(p, 6, 17, 12, 2);
    } else if (id == QLatin1String("IDM_BOLD")) {
        glyph(p, QRectF(0, 0, Size, Size), QStringLiteral("B"), ink, 17, true);
    } else if (id == QLatin1String("IDM_ITALIC")) {
        glyph(p, QRectF(0, 0, Size, Size), QStringLiteral("I"), ink, 17, false, true);
    } else if (id == QLatin1String("IDM_UNDERLINE")) {
        glyph(p, QRectF(0, -2, Size, Size), QStringLiteral("U"), ink, 16, false);
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
    } else if (id == QLatin1String("IDM_MNUFONTZOOM0") || id == QLatin1String("IDM_MNUFONTZOOM1")) {
        const bool up = id == QLatin1String("IDM_MNUFONTZOOM0");
        glyph(p, QRectF(0, 2, 16, 20), QStringLiteral("A"), ink, up ? 17 : 11);
        p.setPen(Qt::NoPen);
        p.setBrush(up ? green : red);
        if (up)
            p.drawPolygon(QPolygonF({QPointF(15, 10), QPointF(23, 10), QPointF(19, 4)}));
        else
            p.drawPolygon(QPolygonF({QPointF(15, 14), QPointF(23, 14), QPointF(19, 20)}));
    } else {
        return false;
    }
    return true;
}

}  // namespace

QIcon icon(const QString &toolId, bool alternate)
{
    static QHash<QString, QIcon> cache;
    const QString key = toolId + (alternate ? QStringLiteral("#alt") : QString());
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    bool drawn = false;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        drawn = draw(p, toolId, alternate);
    }
    const QIcon result = drawn ? QIcon(pm) : QIcon();
    cache.insert(key, result);
    return result;
}

}  // namespace ToolIcons
