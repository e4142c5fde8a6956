#pragma once

// The standard layouts the program ships: every form of the application, built from the readable
// sources in this folder (one file per form) and written into Default.stn and 統一様式.stn, which
// hold the same sheets. Default.stn is the protected fallback; 統一様式.stn the first-run default the
// user may overwrite.

#include "layout/CDesignSheets.h"
#include "layout/standard/FormBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace standardLayouts {

// One form: the groups whose items it prints and how it is drawn.
struct SheetSource {
    QList<int> dataGroups;
    QList<int> checkGroups;
    std::function<Form()> build;
};

// The forms in the order of the layout file.
const QList<SheetSource> &sheetSources();

// The standard sheets, freshly built, in order.
void buildStandardSheets(CDesignSheets &out);

// The two files, with the same content.
QStringList fileNames();

// The forms, one builder per source file.
Form sinseiSheet();
Form kankoSheet();
Form kojiUtiSheet();
Form gyotaiSheet();
Form sikakuSheet();
Form kibouSheet();
Form taisyokuSheet();
Form eigyoSheet();
Form jvSheet(int part);
Form henkouSheet();
Form betuSheet();
Form meiboSheet();
Form gijutuMeiboSheet();
Form taxSheet();
Form prefectureSheet();

}  // namespace standardLayouts
