#include "entry/company/frmSelectAddress.h"

#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "print/wrappers/FontMapping.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("市区町村コードの選択");

// The dialog's measures in twips on a 96-dpi screen (15 twips to the pixel): 7005 × 4305, the
// prefecture list 1980 wide, the municipality list 4800.
constexpr int kWidth = 7005 / 15;
constexpr int kHeight = 4305 / 15;
constexpr int kPrefWidth = 1980 / 15;
constexpr int kCityWidth = 4800 / 15;
constexpr int kMargin = 5;
constexpr int kGap = 7;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;
static_assert(kMargin + kPrefWidth + kMargin + kCityWidth + kMargin <= kWidth, "the lists fit side by side");

}  // namespace

frmSelectAddress::frmSelectAddress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectAddress"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWidth, kHeight);

    // Fixed-pitch so that the numbers line up.
    const QFont listFont(FontMapping::familyFor(QStringLiteral("ＭＳ ゴシック")), 9);
    const int listHeight = kHeight - 2 * kMargin - kGap - kButtonHeight;
    lstPref = new QListWidget(this);
    lstPref->setObjectName(QStringLiteral("lstPref"));
    lstPref->setFont(listFont);
    lstPref->setGeometry(kMargin, kMargin, kPrefWidth, listHeight);
    lstCity = new QListWidget(this);
    lstCity->setObjectName(QStringLiteral("lstCity"));
    lstCity->setFont(listFont);
    const int cityLeft = kMargin + kPrefWidth + kMargin;
    lstCity->setGeometry(cityLeft, kMargin, kCityWidth, listHeight);

    const int buttonTop = kMargin + listHeight + kGap;
    cmdAdd = new QPushButton(QStringLiteral("選択(&S)"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdAdd->setGeometry(kWidth - kMargin - 2 * kButtonWidth - kGap, buttonTop, kButtonWidth, kButtonHeight);
    cmdClose = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(kWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    cmdAdd->setEnabled(false);
    setTabOrder(lstPref, lstCity);
    setTabOrder(lstCity, cmdAdd);
    setTabOrder(cmdAdd, cmdClose);

    connect(lstPref, &QListWidget::currentRowChanged, this, &frmSelectAddress::lstPref_Click);
    connect(lstCity, &QListWidget::currentRowChanged, this, &frmSelectAddress::lstCity_Click);
    connect(lstCity, &QListWidget::itemDoubleClicked, this, &frmSelectAddress::cmdAdd_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSelectAddress::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSelectAddress::cmdClose_Click);

    mdlControlform::CenterForm(this);
}

bool frmSelectAddress::OpenDatabase(bool dbOpenOnly)
{
    if (!mdlCityCode::DefaultWorkspace()) {
        platform::MsgBox(QStringLiteral("ワークスペースが初期化されていません。"), platform::vbExclamation, kCaption);
        return false;
    }
    if (!m_database.Open())
        return false;
    if (!dbOpenOnly) {
        const QSignalBlocker blockPref(lstPref);
        lstPref->clear();
        lstCity->clear();
        cmdAdd->setEnabled(false);
        for (const mdlCityCode::PickerItem &item : mdlCityCode::PrefectureItems()) {
            auto *row = new QListWidgetItem(item.text, lstPref);
            row->setData(Qt::UserRole, item.data);
        }
        lstPref->setCurrentRow(-1);
    }
    return true;
}

void frmSelectAddress::setSelectCode(const QString &code)
{
    m_selectCode = code;
    if (code.isEmpty())
        return;
    selectByData(lstPref, code.left(2).toInt());
    if (code.size() >= 4)
        selectByData(lstCity, code.mid(2).toInt());
}

void frmSelectAddress::selectByData(QListWidget *list, int data)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == data) {
            list->setCurrentRow(row);
            list->scrollToItem(list->item(row), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void frmSelectAddress::lstPref_Click()
{
    const QListWidgetItem *pref = lstPref->currentItem();
    lstPref->setToolTip(pref ? pref->text() : QString());
    cmdAdd->setEnabled(false);
    const QSignalBlocker blockCity(lstCity);
    lstCity->setUpdatesEnabled(false);
    lstCity->clear();
    lstCity->setToolTip(QString());
    if (pref) {
        for (const mdlCityCode::PickerItem &item : m_database.MunicipalityItems(pref->data(Qt::UserRole).toInt())) {
            auto *row = new QListWidgetItem(item.text, lstCity);
            row->setData(Qt::UserRole, item.data);
        }
    }
    lstCity->setCurrentRow(-1);
    lstCity->setUpdatesEnabled(true);
    if (lstCity->count() == 1) {
        lstCity->setCurrentRow(0);
        lstCity_Click();
    }
}

void frmSelectAddress::lstCity_Click()
{
    const QListWidgetItem *city = lstCity->currentItem();
    lstCity->setToolTip(city ? city->text() : QString());
    cmdAdd->setEnabled(city != nullptr);
}

void frmSelectAddress::cmdAdd_Click()
{
    if (!cmdAdd->isEnabled())
        return;
    const QListWidgetItem *pref = lstPref->currentItem();
    const QListWidgetItem *city = lstCity->currentItem();
    if (!pref || !city) {
        platform::MsgBox(QStringLiteral("住所が選択されていません。"), platform::vbExclamation, windowTitle());
        return;
    }
    m_selectCode = pref->text().left(2) + city->text().left(3);
    m_selectName = pref->text().mid(4) + city->text().mid(5);
    m_selected = true;
    done(QDialog::Accepted);
}

void frmSelectAddress::cmdClose_Click()
{
    reject();
}

void frmSelectAddress::reject()
{
    m_selectCode.clear();
    m_selectName.clear();
    m_selected = false;
    QDialog::reject();
}

void frmSelectAddress::closeEvent(QCloseEvent *event)
{
    // The close box cancels like キャンセル; the dialog only hides, so the caller can still read it.
    event->ignore();
    reject();
}

std::optional<frmSelectAddress::Choice> frmSelectAddress::ChooseCityCode(QWidget *caller, const QString &codeText)
{
    QString startCode = mdlCityCode::PickerStartCode(codeText);
    QString startName;
    if (startCode.isEmpty()) {
        startCode = MdlRegistory::Read(SettingValues::CityCode);
        startName = MdlRegistory::Read(SettingValues::CityName);
    }
    frmSelectAddress picker(caller);
    if (!picker.OpenDatabase(false)) {
        platform::MsgBox(QStringLiteral("ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。"),
                         platform::vbExclamation, caller ? caller->windowTitle() : QString());
        return std::nullopt;
    }
    picker.setSelectCode(startCode);
    picker.setSelectName(startName);
    platform::execModal(picker);
    if (!picker.Selected())
        return std::nullopt;
    MdlRegistory::Write(SettingValues::CityCode, picker.SelectCode());
    MdlRegistory::Write(SettingValues::CityName, picker.SelectName());
    return Choice{picker.SelectCode(), picker.SelectName()};
}
