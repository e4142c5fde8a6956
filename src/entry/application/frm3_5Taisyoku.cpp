#include "entry/application/frm3_5Taisyoku.h"

#include "data/RecordSet.h"
#include "entry/common/PaperPage.h"
#include "entry/common/TitleBox.h"
#include "shell/FrameCommands.h"
#include "shell/ToolIcons.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int DocumentIndex = 5;
constexpr int LineHeight = 300;

}  // namespace

frm3_5Taisyoku::frm3_5Taisyoku(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    SetSheetWidthFollowsControls(true);

    buildSheet();
    BuildToolbar({});
    ShowTaisyokuData();
    ShowPageWidget(picPage);
}

frm3_5Taisyoku::~frm3_5Taisyoku() = default;

void frm3_5Taisyoku::buildSheet()
{
    picPage = AddPaperPage(QStringLiteral("vpPage"), 10400, 5700);
    QWidget *sheet = picPage->sheet();
    auto label = [this](QWidget *parent, const QString &text, double x, double y, double w, bool red = false,
                        bool bold = false) {
        auto *l = new QLabel(text, parent);
        l->setFont(PaperPage::sheetFont(bold || red));
        if (red)
            l->setStyleSheet(QStringLiteral("color: #ff0000"));
        Place(l, x, y, w, LineHeight);
        return l;
    };

    lblTitle = new TitleBox(QStringLiteral("　　国土交通省退職者の再就職状況に関する事項"), sheet);
    Place(lblTitle, 300, 250, 7300, 560);
    label(sheet, QStringLiteral("※国交省書式のみ入力"), 7800, 400, 2300, true);

    label(sheet, QStringLiteral("該当の有無について"), 300, 1100, 2000, false, true);
    auto *group = new QButtonGroup(this);
    const char16_t *answers[2] = {u"無", u"有"};
    for (int i : {1, 0}) {
        optUmu[size_t(i)] = new QRadioButton(QString::fromUtf16(answers[i]), sheet);
        optUmu[size_t(i)]->setObjectName(QStringLiteral("optUmu%1").arg(i));
        group->addButton(optUmu[size_t(i)], i);
        Place(optUmu[size_t(i)], i == 1 ? 2400 : 3200, 1100, 700, LineHeight);
        AddInput(optUmu[size_t(i)], EntryInput{});
        // The arrow keys choose too, not only a click.
        connect(optUmu[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || showing())
                return;
            gGaitouUmu[1] = i;
            gDataChanged = true;
        });
    }

    auto *frame = new QFrame(sheet);
    frame->setObjectName(QStringLiteral("fraInfo"));
    frame->setFrameShape(QFrame::Box);
    Place(frame, 300, 1650, 9600, 2500);
    const QString lines[] = {
        QStringLiteral("※この書類は、国土交通省退職者で平成17年10月1日以降に営業担当部署に就いた者が"),
        QStringLiteral("ある場合に作成します。"),
        QStringLiteral("・該当する者がいない場合は「無し」にチェックをつけ、これ以上の入力は必要ありません。"),
        QStringLiteral("・該当する者がいる場合は「有り」にチェックをつけ、下のボタンから都道府県特殊入力画面を"),
        QStringLiteral("表示して、ツールメニューの[都道府県特殊入力]-[都道府県特殊入力データを開く]から"),
        QStringLiteral("「様式③-5 業態調査(国交省).spr」を開いて必要な情報を入力して下さい。"),
    };
    for (int i = 0; i < 6; ++i)
        label(frame, lines[i], 200, 200 + i * 350 + (i >= 2 ? 100 : 0), 9200, i < 2);

    cmdSprad = new QPushButton(ToolIcons::icon(QStringLiteral("IDM_MNUVIEWSPREAD")), QStringLiteral(" 都道府県特殊入力"), sheet);
    cmdSprad->setObjectName(QStringLiteral("cmdSprad"));
    cmdSprad->setFont(PaperPage::sheetFont());
    Place(cmdSprad, 300, 4500, 3000, 600);
    connect(cmdSprad, &QPushButton::clicked, this, &frm3_5Taisyoku::cmdSprad_Click);
    setTabOrder(optUmu[1], optUmu[0]);
    setTabOrder(optUmu[0], cmdSprad);
}

void frm3_5Taisyoku::ShowTaisyokuData()
{
    Showing guard(this);
    optUmu[gGaitouUmu[1] == 1 ? 1 : 0]->setChecked(true);
}

void frm3_5Taisyoku::cmdSprad_Click() { frameCommands::sheets().mnuViewSpread_Click(); }
