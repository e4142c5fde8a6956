#include "data/frmCompareKihon.h"

#include "data/basKihonReferring.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int LabelColumnTwips = 2490;
constexpr int ValueColumnTwips = 3600;
constexpr int RowTwips = 420;
constexpr int HeaderTwips = 360;

int pixels(const QWidget *w, int twips)
{
    return qRound(platform::twips::toPixels(twips, w->logicalDpiX()));
}

}  // namespace

frmCompareKihon::frmCompareKihon(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompareKihon"));
    setWindowTitle(QStringLiteral("基本情報の内容とデータ比較"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setWordWrap(true);
    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setWordWrap(true);

    vfaData = new QTableWidget(this);
    vfaData->setObjectName(QStringLiteral("vfaData"));
    vfaData->setColumnCount(3);
    vfaData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vfaData->setSelectionMode(QAbstractItemView::NoSelection);
    vfaData->setFocusPolicy(Qt::NoFocus);
    vfaData->verticalHeader()->hide();
    vfaData->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vfaData->verticalHeader()->setDefaultSectionSize(pixels(this, RowTwips));
    QHeaderView *header = vfaData->horizontalHeader();
    header->setFixedHeight(pixels(this, HeaderTwips));
    header->setDefaultAlignment(Qt::AlignCenter);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    vfaData->setColumnWidth(0, pixels(this, LabelColumnTwips));
    vfaData->setColumnWidth(1, pixels(this, ValueColumnTwips));
    // The last column is as wide as the second, or as its heading with the longest document name.
    const int lastColumn = std::max(pixels(this, ValueColumnTwips),
                                    QFontMetrics(bold).horizontalAdvance(
                                        CompareKihonPaperName(basKihonReferring::DocumentHenkou) +
                                        QStringLiteral("のデータ")) + 16);
    vfaData->setMinimumSize(pixels(this, LabelColumnTwips + ValueColumnTwips) + lastColumn + 4, 200);

    chkOption = new QCheckBox(QStringLiteral("今後も基本情報の内容と書類データの内容との整合をチェックする"), this);
    chkOption->setObjectName(QStringLiteral("chkOption"));
    chkOption->setChecked(MdlRegistory::Read(SettingValues::CompareKihon) == u"1");

    cmdSansyo = new QPushButton(QStringLiteral("はい(&Y)"), this);
    cmdSansyo->setObjectName(QStringLiteral("cmdSansyo"));
    cmdSansyo->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("いいえ(&N)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdSansyo, &QPushButton::clicked, this, [this] { answer(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(true); });

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(lblHeading, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkOption);
    buttons->addStretch();
    buttons->addWidget(cmdSansyo);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vfaData, 1);
    layout->addWidget(lblQuestion);
    layout->addLayout(buttons);

    setTabOrder(chkOption, cmdSansyo);
    setTabOrder(cmdSansyo, cmdCancel);
    cmdSansyo->setFocus();

    refresh();
    resize(sizeHint().width(), 420);
    setFixedSize(size());
    mdlControlform::CenterForm(this);
}

void frmCompareKihon::setPaperName(const QString &name)
{
    m_paperName = name;
    refresh();
}

void frmCompareKihon::setLists(const QString &sItem, const QString &sKihon, const QString &sPaper)
{
    m_items = sItem;
    m_kihon = sKihon;
    m_paper = sPaper;
    refresh();
}

void frmCompareKihon::refresh()
{
    const QString paper = m_paperName.isEmpty() ? QStringLiteral("書類") : m_paperName;
    lblHeading->setText(QStringLiteral("基本情報の内容と") + paper + QStringLiteral("の入力内容に以下のような違いが見つかりました。"));
    lblQuestion->setText(QStringLiteral("基本情報の内容を") + paper + QStringLiteral("のデータに反映させてもよろしいですか？"));
    vfaData->setHorizontalHeaderLabels({QString(), QStringLiteral("基本情報のデータ"), paper + QStringLiteral("のデータ")});

    // An empty list still shows one (empty) row.
    const QList<QStringList> columns = {m_items.split(u'\t'), m_kihon.split(u'\t'), m_paper.split(u'\t')};
    qsizetype rows = 0;
    for (const QStringList &c : columns)
        rows = std::max(rows, c.size());
    vfaData->setRowCount(int(rows));
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < rows; ++r) {
            auto *cell = new QTableWidgetItem(r < columns[c].size() ? columns[c].at(r) : QString());
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (c == 0) {
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
            }
            vfaData->setItem(r, c, cell);
        }
    }
}

void frmCompareKihon::answer(bool cancel)
{
    m_cancel = cancel;
    MdlRegistory::Write(SettingValues::CompareKihon, chkOption->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (cancel)
        QDialog::reject();
    else
        accept();
}

void frmCompareKihon::reject()
{
    answer(true);
}

QString CompareKihonPaperName(int document)
{
    switch (document) {
    case basKihonReferring::DocumentSinsei:
        return QStringLiteral("一般競争(指名競争)参加資格審査申請書");
    case basKihonReferring::DocumentHenkou:
        return QStringLiteral("一般競争(指名競争)参加資格審査申請書変更届");
    default:
        return QString();
    }
}

bool OfferKihonReference(int document, QWidget *owner)
{
    using namespace basKihonReferring;
    if (MdlRegistory::Read(SettingValues::CompareKihon) != u"1")
        return false;
    QString items, kihon, paper;
    if (CompareKihon(document, items, kihon, paper))
        return false;
    const int answer = platform::MsgBox(
        QStringLiteral("基本情報の入力内容をこの書類に反映させますか？\n\n（※入力内容の比較結果を表示して更新内容を確認できます。）　　"),
        platform::vbInformation + platform::vbYesNo, QStringLiteral("入力内容更新"));
    if (answer != platform::vbYes)
        return false;

    frmCompareKihon dialog(owner);
    dialog.setPaperName(CompareKihonPaperName(document));
    dialog.setLists(WithoutFinalTab(items), WithoutFinalTab(kihon), WithoutFinalTab(paper));
    platform::execModal(dialog);
    if (dialog.bCancel())
        return false;
    if (document == DocumentSinsei)
        ReferKihonToSinsei(false);
    else
        ReferKihonToHenkou(false);
    return true;
}
