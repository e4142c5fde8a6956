// Renders the item selection of the sibling import for review, on 基本情報 and on 職員名簿.
// Usage: ostrel_import_shots <output folder>.
#include "import/frmQdtDtSel.h"
#include "platform/ProgramFolder.h"
#include "platform/mdlRegControl.h"
#include "shell/MdlRegistory.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

bool save(QWidget &w, const QString &folder, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    return w.grab().save(QDir(folder).filePath(name));
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    MdlRegistory::LoadSettings();  // the stored selection's defaults

    bool ok = true;
    frmQdtDtSel form;
    form.lstV->item(9)->setCheckState(Qt::Unchecked);
    ok &= save(form, out, QStringLiteral("frmQdtDtSel-kihon.png"));
    form.ssTrv->setCurrentItem(form.ssTrv->topLevelItem(0)->child(5));
    form.lstV->setCurrentRow(4);
    ok &= save(form, out, QStringLiteral("frmQdtDtSel-meibo.png"));
    return ok ? 0 : 1;
}
