#pragma once

#include "print/wrappers/GdiDevice.h"

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <memory>

// The settings of the print dialog that drawing reads: paper in tenths of a millimetre and the
// orientation (1 portrait, 2 landscape).
struct PrintPaperSettings {
    int PaperSize = 9;
    int PaperWidth = 2100;
    int PaperLength = 2970;
    int Orientation = 1;
};

// What a page is drawn on: the printer or a picture (the preview, the designer's surface), with its
// device context, its size in twips, its own font (which frames and check marks draw with), its
// raster mode and the painting of pictures in its twips.
class DrawTarget {
public:
    DrawTarget(GdiDevice *hdc, bool isPrinter);
    ~DrawTarget();

    GdiDevice *hDC() const { return m_hdc; }
    bool isPrinter() const { return m_isPrinter; }

    // Size of the drawable area in twips of the device (a picture's size; the printer's page).
    double Width() const;
    double Height() const;
    void setSize(double widthTwips, double heightTwips);

    // For the printer: the print dialog's paper and the printer's non-printable margins (left, top,
    // right, bottom in 1/100 mm; left and top are its physical offsets).
    PrintPaperSettings paper;
    QMarginsF printerMargins;
    // A printer's unprintable margins from its capabilities, whole 1/100 mm.
    static QMarginsF printerMarginsOf(const GdiDevice &hdc);

    // Makes the target's font and selects it into its device context: size in points (an em size,
    // as a picture's font is), charset 1.
    void setFont(const QString &name, double sizePoints, bool bold, bool italic, bool underline);
    // 9 mask pen, 13 copy pen.
    void setDrawMode(int mode);
    int drawMode() const { return m_drawMode; }

    // Paints an image at (x, y) twips of the target; at its natural size when width and height are
    // not given; source a rectangle of the image in twips of its natural size (all of it when empty).
    void PaintPicture(const QImage &image, double x, double y, double width = -1, double height = -1,
                      const QRectF &source = QRectF());

    // The natural size of an image in twips, from its resolution (96 dots per inch when it has none).
    static QSizeF naturalTwips(const QImage &image);

private:
    GdiDevice *m_hdc;
    bool m_isPrinter;
    double m_width = -1;
    double m_height = -1;
    int m_drawMode = 13;
    std::shared_ptr<gdi::Font> m_font;
};
