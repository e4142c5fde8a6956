#pragma once

#include "layout/CDesignSheet.h"
#include "layout/CDesignSheets.h"
#include "print/PrintDataSource.h"
#include "print/mdlPrintJob.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/RecordingDevice.h"
#include "shell/MdlRegistory.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace printtest {

// Print data from tables: texts by (group, item), checked items by (group, item); records what the
// renderer asked for.
class FakePrintData : public PrintDataSource {
public:
    QHash<QPair<int, int>, QString> texts;
    QHash<QPair<int, int>, bool> checks;
    int pageCount = 1;
    int kyokaBuilds = 0;
    struct Request {
        int targetKind, group, item, page, mainSheetKind;
    };
    std::vector<Request> requests;

    QString GetPrintData(int, int targetKind, int group, int item, const QString &, int, int, bool, int page,
                         int mainSheetKind) override
    {
        requests.push_back({targetKind, group, item, page, mainSheetKind});
        return texts.value({group, item});
    }
    uint8_t GetCheckData(int group, int item, int, int, int, int) override
    {
        return checks.value({group, item}) ? 255 : 0;
    }
    int GetSheetPageCount(const CDesignSheet &) override { return pageCount; }
    void BuildKyokaList() override { ++kyokaBuilds; }
};

// A sheet in the layout set for one test, with the print options at their defaults and fake print
// data; the options come back and the sheet goes at the end.
class SheetFixture {
public:
    explicit SheetFixture(const QString &name = QStringLiteral("試験シート"))
        : m_name(name)
    {
        gDesignSheets().Remove(name);
        sheet = gDesignSheets().Add(nullptr, 0, name, name);
        m_saved = gAppOptions;
        gAppOptions.PrtType = 0;
        gAppOptions.PrtAutoZoom = false;
        gAppOptions.PrtBack = false;
        mdlPrintSheet::gPrintData = &data;
    }
    ~SheetFixture()
    {
        gDesignSheets().Remove(m_name);
        gAppOptions = m_saved;
        mdlPrintSheet::gPrintData = nullptr;
    }
    const QString &name() const { return m_name; }
    CDesignPage &page(int n = 1)
    {
        while (sheet->DPages->Count() < n)
            sheet->DPages->Add();
        return *sheet->DPages->Item(n);
    }

    std::shared_ptr<CDesignSheet> sheet;
    FakePrintData data;

private:
    QString m_name;
    AppOptions m_saved;
};

// Gives a sheet fixed design pages 1 … pages, page k carrying the label "頁k" at its top left.
inline void labelPages(CDesignSheet &sheet, int pages)
{
    sheet.ShType = 1;
    sheet.MaxPage = pages;
    while (sheet.DPages->Count() < pages)
        sheet.DPages->Add();
    for (int k = 1; k <= pages; ++k) {
        auto l = sheet.DPages->Item(k)->Labels->Add();
        l->Text = QStringLiteral("頁%1").arg(k);
        l->Right = 2000;
        l->Bottom = 400;
        l->prt = 0;
    }
}

// Runs a job's steps for a sheet on a recording printer: the texts drawn on each paper (the blank
// that starts a printer page left out).
inline std::vector<QStringList> recordJob(const QString &sheetName, const std::vector<mdlPrintJob::JobStep> &steps,
                                          const mdlPrintJob::JobHooks &hooks = {},
                                          mdlPrintJob::JobResult *result = nullptr)
{
    RecordingDevice device(1440, gdi::DT_RASPRINTER, {16000, 23000});
    DrawTarget target(&device, true);
    std::vector<QStringList> papers(1);
    auto collect = [&] {
        QStringList texts = device.texts();
        texts.removeAll(QStringLiteral(" "));
        papers.back() << texts;
        device.clear();
    };
    mdlPrintJob::SheetSink sink(&device, target, sheetName, [&] {
        collect();
        papers.emplace_back();
        return true;
    });
    const mdlPrintJob::JobResult r = mdlPrintJob::RunJob(steps, sink, hooks);
    collect();
    if (result)
        *result = r;
    return papers;
}

// The layout's sheets replaced by empty sheets of the given names for one test; the old ones come
// back at the end.
class LayoutScope {
public:
    explicit LayoutScope(const QStringList &names = {})
    {
        for (const auto &sheet : gDesignSheets())
            m_saved.push_back(sheet);
        gDesignSheets().clear();
        for (const QString &name : names)
            add(name);
    }
    ~LayoutScope()
    {
        gDesignSheets().clear();
        for (const auto &sheet : m_saved)
            gDesignSheets().Add(sheet, 0, sheet->Name, sheet->Name);
    }
    std::shared_ptr<CDesignSheet> add(const QString &name) { return gDesignSheets().Add(nullptr, 0, name, name); }

private:
    std::vector<std::shared_ptr<CDesignSheet>> m_saved;
};

}  // namespace printtest
