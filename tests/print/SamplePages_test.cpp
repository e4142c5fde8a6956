// Renders a specimen layout with every object kind and text option to images and a PDF in the build
// tree (print-specimens/ beside the test program), for people to look at.

#include "print/SampleLayout.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/PainterDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

using namespace mdlPrintSheet;

namespace {

QString outputFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/print-specimens");
    QDir().mkpath(folder);
    return folder;
}

// The page as the preview shows it: a screen image of the whole paper.
QImage renderToImage(const CDesignSheet &sheet, const QString &name, int page, int mode, int dpi)
{
    const QSize pixels(int(std::lround(sheet.SIZE->cx * dpi / 1440.0)), int(std::lround(sheet.SIZE->cy * dpi / 1440.0)));
    ImageSurface surface(pixels, dpi);
    DrawTarget target(surface.device(), false);
    DrawSheetPage(surface.device(), target, name, page, mode, 1);
    return surface.finish();
}

int inkedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            n += (row[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return n;
}

TEST(Specimen, RendersToImagesAndATwoPagePdf)
{
    printtest::SheetFixture f(QStringLiteral("見本"));
    printtest::buildSpecimen(f);
    const QString folder = outputFolder();

    for (int page : {1, 2}) {
        const QImage preview = renderToImage(*f.sheet, f.name(), page, kModePrint, 150);
        EXPECT_GT(inkedPixels(preview), 5000) << page;
        EXPECT_TRUE(preview.save(folder + QStringLiteral("/specimen-page%1.png").arg(page)));
    }
    const QImage design = renderToImage(*f.sheet, f.name(), 1, kModeDesign, 150);
    EXPECT_TRUE(design.save(folder + QStringLiteral("/specimen-design.png")));
    // On the designer's surface the boxes are tinted: light yellow appears.
    EXPECT_EQ(design.pixelColor(design.width() / 2, int(64 * 57 * 150 / 1440.0) + 6), QColor(255, 255, 192));

    const QString pdfPath = folder + QStringLiteral("/specimen.pdf");
    {
        PdfSurface pdf(pdfPath, QSizeF(f.sheet->SIZE->cx, f.sheet->SIZE->cy), 600);
        ASSERT_TRUE(pdf.isOpen());
        DrawTarget target(pdf.device(), true);
        target.paper = {9, 2100, 2970, 1};
        for (int page : {1, 2}) {
            if (page > 1) {
                ASSERT_TRUE(pdf.newPage());
            }
            DrawSheetPage(pdf.device(), target, f.name(), page, kModePrint, 1);
        }
        ASSERT_TRUE(pdf.finish());
    }
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

}  // namespace
