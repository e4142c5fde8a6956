#include "print/VKPrintDlg.h"

#include "print/PaperCodes.h"
#include "print/frmPrintDlg.h"
#include "platform/ServiceSlot.h"
#include "platform/widgets/Modal.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace VKPrintDlg {

QString PdfPrinterName() { return QStringLiteral("PDFファイル"); }

namespace {

class MachinePrinters : public PrinterCatalog {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }
    QList<Item> papers(const QString &printer) override
    {
        QList<Item> list;
        QList<int> seen;
        for (const QPageSize &size : QPrinterInfo::printerInfo(printer).supportedPageSizes()) {
            const int code = paperCodes::CodeOf(size);
            if (code == paperCodes::kUserSize || seen.contains(code))
                continue;
            seen << code;
            list.append({size.name(), code});
        }
        return list;
    }
    QList<Item> bins(const QString &) override { return {}; }
    bool supportsCustomSize(const QString &printer) override
    {
        return QPrinterInfo::printerInfo(printer).supportsCustomPageSizes();
    }
};

platform::ServiceSlot<PrinterCatalog> &catalogSlot()
{
    static MachinePrinters machine;
    static platform::ServiceSlot<PrinterCatalog> slot(machine);
    return slot;
}

QList<Item> pdfPapers()
{
    QList<Item> list;
    for (const paperCodes::Paper &p : paperCodes::StandardPapers())
        list.append({p.name, p.code});
    return list;
}

}  // namespace

PrinterCatalog &printerCatalog() { return catalogSlot().get(); }

void setPrinterCatalog(PrinterCatalog *catalog) { catalogSlot().set(catalog); }

int PrintDlg::PrinterCount()
{
    if (!m_loaded)
        Reinitialize();
    return int(m_printers.size());
}

void PrintDlg::Reinitialize()
{
    PrinterCatalog &catalog = printerCatalog();
    m_printers = catalog.printerNames();
    m_printers.removeAll(PdfPrinterName());
    m_printers.append(PdfPrinterName());
    m_loaded = true;
    QString name = Settings.DeviceName;
    if (!m_printers.contains(name)) {
        name = catalog.defaultPrinterName();
        if (!m_printers.contains(name))
            name = m_printers.first();
    }
    SelectPrinter(name);
}

void PrintDlg::SelectPrinter(const QString &name)
{
    if (!m_loaded)
        Reinitialize();
    if (!m_printers.contains(name))
        return;
    Settings.DeviceName = name;
    if (isPdfPrinter()) {
        Settings.Papers = pdfPapers();
        Settings.Bins.clear();
        m_customSizes = true;
    } else {
        PrinterCatalog &catalog = printerCatalog();
        Settings.Papers = catalog.papers(name);
        Settings.Bins = catalog.bins(name);
        m_customSizes = catalog.supportsCustomSize(name);
    }
    // A paper the new printer lacks gives way to its first one; the source likewise.
    if (!SupportsPaper(Settings.PaperSize) && !Settings.Papers.isEmpty())
        SetPaperSize(Settings.Papers.first().Number);
    const bool sourceKnown = std::any_of(Settings.Bins.cbegin(), Settings.Bins.cend(),
                                         [&](const Item &b) { return b.Number == Settings.DefaultSource; });
    if (!sourceKnown)
        Settings.DefaultSource = Settings.Bins.isEmpty() ? 0 : Settings.Bins.first().Number;
}

void PrintDlg::SetPaperSize(int code)
{
    Settings.PaperSize = code;
    if (code == paperCodes::kUserSize)
        return;
    const QPageSize size = paperCodes::PageSizeOf(code);
    if (!size.isValid())
        return;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    Settings.PaperWidth = qRound(mm.width() * 10);
    Settings.PaperLength = qRound(mm.height() * 10);
}

bool PrintDlg::isPdfPrinter() const { return Settings.DeviceName == PdfPrinterName(); }

bool PrintDlg::SupportsPaper(int code) const
{
    if (code == paperCodes::kUserSize)
        return m_customSizes;
    return std::any_of(Settings.Papers.cbegin(), Settings.Papers.cend(), [&](const Item &p) { return p.Number == code; });
}

int PrintDlg::ShowPrinter(int flags, QWidget *owner)
{
    if (!m_loaded)
        Reinitialize();
    // A cancelled dialog leaves the printer and its settings as they were.
    const PrintDlgSettings before = Settings;
    frmPrintDlg dialog(*this, flags, owner);
    if (platform::execModal(dialog) != QDialog::Accepted || dialog.Cancel()) {
        Settings = before;
        return 0;
    }
    return 1;
}

PrintDlg &pdlg()
{
    static PrintDlg component;
    return component;
}

bool PrinterObject::isPdf() const { return DeviceName.isEmpty() || DeviceName == PdfPrinterName(); }

PrintPaperSettings PrinterObject::paper() const
{
    PrintPaperSettings p;
    p.PaperSize = PaperSize;
    p.PaperWidth = PaperWidth;
    p.PaperLength = PaperLength;
    p.Orientation = Orientation;
    return p;
}

QSizeF PrinterObject::paperTwips() const
{
    QSizeF size(PaperWidth * 5.67, PaperLength * 5.67);
    if (Orientation == 2)
        size.transpose();
    return size;
}

QPageLayout PrinterObject::pageLayout() const
{
    const QPageSize size = paperCodes::PaperOf(PaperSize, PaperWidth, PaperLength);
    return QPageLayout(size, Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void PrinterObject::setUp(QPrinter &printer) const
{
    if (!isPdf())
        printer.setPrinterName(DeviceName);
    QPageLayout layout = pageLayout();
    // The printable area is the printer's: drawing moves its pages by the printer's own offsets.
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    if (Duplex == 1)
        printer.setDuplex(QPrinter::DuplexNone);
    else if (Duplex == 2)
        printer.setDuplex(QPrinter::DuplexLongSide);
    else if (Duplex == 3)
        printer.setDuplex(QPrinter::DuplexShortSide);
    if (ColorMode == 1)
        printer.setColorMode(QPrinter::GrayScale);
    else if (ColorMode == 2)
        printer.setColorMode(QPrinter::Color);
    if (PrintQuality > 0)
        printer.setResolution(PrintQuality);
}

PrinterObject &Printer()
{
    static PrinterObject printer;
    return printer;
}

void ApplySettings(const PrintDlg &dialog, PrinterObject &printer, bool &collate)
{
    const PrintDlgSettings &s = dialog.Settings;
    if (s.DeviceName != printer.DeviceName && dialog.Printers().contains(s.DeviceName))
        printer.DeviceName = s.DeviceName;
    if (s.Orientation != printer.Orientation && (s.Orientation == 1 || s.Orientation == 2))
        printer.Orientation = s.Orientation;
    const bool sameUserSize = s.PaperSize != paperCodes::kUserSize
        || (s.PaperWidth == printer.PaperWidth && s.PaperLength == printer.PaperLength);
    if ((s.PaperSize != printer.PaperSize || !sameUserSize) && dialog.SupportsPaper(s.PaperSize)) {
        const QPageSize size = paperCodes::PageSizeOf(s.PaperSize, s.PaperWidth, s.PaperLength);
        if (size.isValid()) {
            printer.PaperSize = s.PaperSize;
            const QSizeF mm = size.size(QPageSize::Millimeter);
            printer.PaperWidth = qRound(mm.width() * 10);
            printer.PaperLength = qRound(mm.height() * 10);
        }
    }
    printer.Copies = 1;
    if (s.Duplex > 0 && s.Duplex != printer.Duplex)
        printer.Duplex = s.Duplex;
    if (s.PrintQuality != printer.PrintQuality)
        printer.PrintQuality = s.PrintQuality;
    if (s.ColorMode > 0 && s.ColorMode != printer.ColorMode)
        printer.ColorMode = s.ColorMode;
    if (printer.PaperBin > 0 && s.DefaultSource != printer.PaperBin)
        printer.PaperBin = s.DefaultSource;
    collate = s.Collate != 0;
}

}  // namespace VKPrintDlg
