#include "print/frmPageSet.h"

#include "platform/widgets/ScreenFit.h"
#include "print/VKPrintDlg.h"
#include "shell/Hourglass.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A sheet of paper upright or turned, with a letter on it, beside the orientation options.
QPixmap orientationPicture(bool landscape)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QRect sheet = landscape ? QRect(4, 10, 32, 22) : QRect(9, 4, 22, 32);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(sheet, Qt::AlignCenter, QStringLiteral("A"));
    return pixmap;
}

void setListEnabled(QComboBox *box, bool enabled)
{
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, enabled ? box->palette().color(QPalette::Active, QPalette::Base)
                                             : box->palette().color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace

frmPageSet::frmPageSet(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmPageSet"));
    setWindowTitle(QStringLiteral("ページ設定"));

    tabSet = new QTabWidget(this);
    auto *page = new QWidget(tabSet);
    tabSet->addTab(page, QStringLiteral("ページ"));

    auto *paperBox = new QGroupBox(QStringLiteral("用紙 "), page);
    cboPapar = new QComboBox(paperBox);
    cboPapar->setObjectName(QStringLiteral("cboPapar"));
    cboBin = new QComboBox(paperBox);
    cboBin->setObjectName(QStringLiteral("cboBin"));
    auto *lblSize = new QLabel(QStringLiteral("サイズ(&Z):"), paperBox);
    lblSize->setBuddy(cboPapar);
    auto *lblBin = new QLabel(QStringLiteral("給紙方法(&S):"), paperBox);
    lblBin->setBuddy(cboBin);
    auto *paperGrid = new QGridLayout(paperBox);
    paperGrid->addWidget(lblSize, 0, 0);
    paperGrid->addWidget(cboPapar, 0, 1);
    paperGrid->addWidget(lblBin, 1, 0);
    paperGrid->addWidget(cboBin, 1, 1);
    paperGrid->setColumnStretch(1, 1);

    auto *orientationBox = new QGroupBox(QStringLiteral("用紙の向き "), page);
    optPortrait = new QRadioButton(QStringLiteral("縦(&O)"), orientationBox);
    optLandscape = new QRadioButton(QStringLiteral("横(&A)"), orientationBox);
    auto *picPortrait = new QLabel(orientationBox);
    picPortrait->setPixmap(orientationPicture(false));
    auto *picLandscape = new QLabel(orientationBox);
    picLandscape->setPixmap(orientationPicture(true));
    auto *orientationGrid = new QGridLayout(orientationBox);
    orientationGrid->addWidget(picPortrait, 0, 0);
    orientationGrid->addWidget(optPortrait, 0, 1);
    orientationGrid->addWidget(picLandscape, 1, 0);
    orientationGrid->addWidget(optLandscape, 1, 1);
    orientationGrid->setColumnStretch(1, 1);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(paperBox);
    pageLayout->addWidget(orientationBox);
    pageLayout->addStretch();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmPageSet::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabSet);
    layout->addLayout(buttons);

    setTabOrder(cboPapar, cboBin);
    setTabOrder(cboBin, optPortrait);
    setTabOrder(optPortrait, optLandscape);
    setTabOrder(optLandscape, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // 7200 twips wide; half the free width from the left, a third of the free height from the top.
    resize(480, sizeHint().height());
    platform::centreOnScreen(*this);
    FillPaperLists();
}

void frmPageSet::FillPaperLists()
{
    VKPrintDlg::PrintDlg &component = VKPrintDlg::pdlg();
    if (!component.hasPrinterList())
        component.Reinitialize();
    const auto &s = component.Settings;
    auto fill = [](QComboBox *box, const QList<VKPrintDlg::Item> &items, int current) {
        box->clear();
        setListEnabled(box, !items.isEmpty());
        for (const auto &item : items)
            box->addItem(item.Name, item.Number);
        box->setCurrentIndex(box->findData(current));
    };
    fill(cboPapar, s.Papers, s.PaperSize);
    fill(cboBin, s.Bins, s.DefaultSource);
    (s.Orientation == 2 ? optLandscape : optPortrait)->setChecked(true);
}

void frmPageSet::OK()
{
    VKPrintDlg::PrintDlg &component = VKPrintDlg::pdlg();
    auto &s = component.Settings;
    if (cboPapar->currentIndex() >= 0)
        component.SetPaperSize(cboPapar->currentData().toInt());
    if (cboBin->currentIndex() >= 0)
        s.DefaultSource = cboBin->currentData().toInt();
    s.Orientation = optPortrait->isChecked() ? 1 : 2;
    m_edit = true;
    accept();
}

void frmPageSet::closeEvent(QCloseEvent *event)
{
    m_edit = false;
    QDialog::closeEvent(event);
}
