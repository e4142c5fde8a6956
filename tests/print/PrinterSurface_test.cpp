#include "print/PrintTestSupport.h"
#include "print/PrinterSurface.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

TEST(PrinterSurface, DrawsPagesOnAPrinterFromThePrintableCorner)
{
    printtest::SheetFixture f;
    auto data = f.page().Datas->Add();
    data->Left = 1000;
    data->Top = 1000;
    data->Right = 3000;
    data->Bottom = 1500;
    data->BorderStyle = 1;
    f.data.texts[{0, 0}] = QStringLiteral("印刷");

    const QString path = testsupport::TestEnvironment::freshFolder() + "/printer.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    {
        PrinterSurface surface(printer);
        ASSERT_TRUE(surface.isOpen());
        DrawTarget &target = *surface.target();
        EXPECT_EQ(target.paper.PaperWidth, 2100);
        EXPECT_EQ(target.paper.PaperLength, 2970);
        // The printable area starts 10 mm in: 1000 hundredths of a millimetre.
        EXPECT_NEAR(target.printerMargins.left(), 1000, 20);  // Qt keeps margins in whole points
        mdlPrintSheet::DrawSheetPage(surface.device(), target, f.name(), 1, mdlPrintSheet::kModePrint, 1);
        EXPECT_NEAR(mdlPrintSheet::gPrintOffsetX, -567, 12);
        ASSERT_TRUE(surface.newPage());
        mdlPrintSheet::DrawSheetPage(surface.device(), target, f.name(), 1, mdlPrintSheet::kModePrint, 1);
        EXPECT_TRUE(surface.finish());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

// Each margin of the paper comes back on its own side: the strips right and below are what the
// paper has beyond the printable area, not copies of the left and top offsets.
TEST(PrinterSurface, ReportsEachUnprintableMarginOnItsOwnSide)
{
    struct Case {
        QMarginsF mm;
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {
        {QMarginsF(10, 15, 20, 25), QPageLayout::Portrait},
        {QMarginsF(5, 5, 30, 12), QPageLayout::Portrait},
        {QMarginsF(25, 8, 6, 40), QPageLayout::Landscape},
        {QMarginsF(0, 0, 0, 0), QPageLayout::Portrait},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mm.left() << "," << c.mm.top() << "," << c.mm.right() << ","
                                        << c.mm.bottom());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(testsupport::TestEnvironment::freshFolder() + "/margins.pdf");
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(c.orientation);
        printer.setPageMargins(c.mm, QPageLayout::Millimeter);
        PrinterSurface surface(printer);
        ASSERT_TRUE(surface.isOpen());
        const QMarginsF m = surface.target()->printerMargins;
        // Qt keeps margins in whole points (0.35 mm).
        EXPECT_NEAR(m.left(), c.mm.left() * 100, 20);
        EXPECT_NEAR(m.top(), c.mm.top() * 100, 20);
        EXPECT_NEAR(m.right(), c.mm.right() * 100, 20);
        EXPECT_NEAR(m.bottom(), c.mm.bottom() * 100, 20);
        surface.finish();
    }
}

}  // namespace
