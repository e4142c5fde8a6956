#pragma once

#include "print/DrawTarget.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The print-dialog component of the main frame: it keeps the chosen printer and its settings between
// jobs, lists the printers with their papers and paper sources, and shows the print dialog. Beside
// the machine's printers it always offers a PDF printer, so that printing and the preview work on a
// machine without a print queue.
namespace VKPrintDlg {

// The printer that writes PDF files.
QString PdfPrinterName();

// A paper or a paper source: its display name and its Windows code.
struct Item {
    QString Name;
    int Number = 0;
    bool operator==(const Item &) const = default;
};

// What the machine offers: its printers with their papers and sources. Tests install a catalog of
// their own.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual QStringList printerNames() = 0;
    // "" when the machine has no default printer.
    virtual QString defaultPrinterName() = 0;
    virtual QList<Item> papers(const QString &printer) = 0;
    // Qt names paper sources only on Windows: the machine's printers offer none here.
    virtual QList<Item> bins(const QString &printer) = 0;
    virtual bool supportsCustomSize(const QString &printer) = 0;
};

PrinterCatalog &printerCatalog();
// nullptr puts the machine's own catalog back.
void setPrinterCatalog(PrinterCatalog *catalog);

// The settings of the selected printer. The paper members (PaperSize, PaperWidth, PaperLength in
// tenths of a millimetre, Orientation 1 portrait or 2 landscape) are what drawing reads.
struct PrintDlgSettings : PrintPaperSettings {
    QString DeviceName;
    int Copies = 1;
    int Collate = 0;  // nonzero: copies as whole sets
    int DefaultSource = 0;
    int PrintQuality = 0;  // below 0 a quality step, above 0 dots per inch
    int ColorMode = 0;     // 1 monochrome, 2 colour
    int Duplex = 0;        // 1 simplex, 2 long edge, 3 short edge
    QList<Item> Papers;
    QList<Item> Bins;
};

// PRINTDLG flags the program passes.
constexpr int PD_PAGENUMS = 0x2;
constexpr int PD_NOSELECTION = 0x4;
constexpr int PD_NOPAGENUMS = 0x8;
constexpr int PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
constexpr int PD_HIDEPRINTTOFILE = 0x100000;

class PrintDlg {
public:
    // The printer list: the machine's printers, then the PDF printer. Empty until Reinitialize.
    const QStringList &Printers() const { return m_printers; }
    bool hasPrinterList() const { return m_loaded; }
    int PrinterCount();
    // Rebuilds the printer list; a printer that is gone gives way to the default one.
    void Reinitialize();

    PrintDlgSettings Settings;
    int PageFrom = 1;
    int PageTo = 1;
    int PageMin = 1;
    int PageMax = 1;

    // Chooses a printer of the list: its papers and sources, and a paper it has.
    void SelectPrinter(const QString &name);
    bool isPdfPrinter() const;
    // Sets the paper code with the paper's width and length (a user size keeps its own).
    void SetPaperSize(int code);
    // Whether the selected printer takes a paper code (kUserSize: a size of the user's own).
    bool SupportsPaper(int code) const;

    // Shows the print dialog over owner; 1 when confirmed, 0 when cancelled.
    int ShowPrinter(int flags, QWidget *owner);

private:
    QStringList m_printers;
    bool m_loaded = false;
    bool m_customSizes = true;
};

// The component on the main frame.
PrintDlg &pdlg();

// The printer that jobs print on, as the print dialog's settings were last copied to it.
struct PrinterObject {
    QString DeviceName;
    int Orientation = 1;
    int PaperSize = 9;
    int PaperWidth = 2100;
    int PaperLength = 2970;
    int Copies = 1;
    int Duplex = 0;
    int PrintQuality = 0;
    int ColorMode = 0;
    int PaperBin = 0;

    bool isPdf() const;
    // The paper as drawing reads it.
    PrintPaperSettings paper() const;
    // The paper's width and height in twips, turned for landscape.
    QSizeF paperTwips() const;
    QPageLayout pageLayout() const;
    // A printer of the machine set up with these settings.
    void setUp(QPrinter &printer) const;
};

PrinterObject &Printer();

// Copies the print dialog's choices to the printer (each step on its own; a printer that is not
// listed or a paper it refuses leaves the old value); collate receives the collate choice.
void ApplySettings(const PrintDlg &dialog, PrinterObject &printer, bool &collate);

}  // namespace VKPrintDlg
