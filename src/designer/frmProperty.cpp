#include "designer/frmProperty.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/DesignerUi.h"
#include "designer/frmDesign.h"
#include "designer/frmRotate.h"
#include "designer/mdlBackPicture.h"
#include "platform/FileDialogs.h"
#include "platform/picture/PictureLoader.h"
#include "platform/Prompts.h"
#include "platform/Scanner.h"
#include "platform/WindowPlacement.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ControlFace.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainHelpers.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Property");
constexpr double kTwipsPerPixel = 15.0;

int toPixels(int twips) { return int(twips / kTwipsPerPixel); }
int toTwips(int pixels) { return int(pixels * kTwipsPerPixel); }

int storedNumber(const QString &name, const char *fallback)
{
    bool ok = false;
    const int v = mdlRegControl::GetSetting(gAppTitle, kSection, name, QString::fromLatin1(fallback)).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The rows whose value is a text (a label's, a check's two texts, a data field's item, which may be a
// cell's name); every other row that takes typing holds a number.
bool holdsText(const QString &key)
{
    return key == QLatin1String("ID0102") || key == QLatin1String("ID0603") || key == QLatin1String("ID0604") ||
           key == QLatin1String("ID0202");
}

// The size the window first opens with, in twips.
constexpr int kFirstWidth = 3700;
constexpr int kFirstHeight = 6800;
// The desktop's frame around a window not shown yet: a title bar and thin borders, what common
// window managers draw (none draws nothing, and the window is then a little smaller than it could be).
const QMargins kFrameGuess = platform::toolFrameGuess;
// The space the grid leaves around a cell's text (3 pixels each side and the cell's line).
constexpr int kCellPadding = 8;

}  // namespace

frmProperty::frmProperty(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmProperty"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes it, with or without a window manager to close it; an open editor takes its own
    // Escape first.
    platform::closeOnEscape(this);
    setWindowTitle(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"));
    setFont(platform::controlFace());

    m_grid = new platform::FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("faProperty"));
    m_grid->setCols(3);
    m_grid->setColWidth(0, 0);
    m_grid->setColWidth(1, 1800);
    m_grid->setColWidth(2, 1800);
    m_load = new QPushButton(QStringLiteral("..."), m_grid->viewport());
    m_load->setObjectName(QStringLiteral("cmdLoad"));
    m_load->setFixedWidth(26);
    // Tab reaches it from its row (tabAmongRows), not once more after the last row.
    m_load->setFocusPolicy(Qt::ClickFocus);
    platform::pressWithReturn(m_load);
    m_load->hide();
    connect(m_load, &QPushButton::clicked, this, &frmProperty::cmdLoad_Click);

    connect(m_grid, &platform::FlexGrid::rowColChange, this, [this] {
        if (m_grid->col() != 2 && m_grid->row() >= 0)
            m_grid->setCurrentCell(m_grid->row(), 2);
        setImeForRow();
    });
    connect(m_grid, &platform::FlexGrid::focusGained, this, [this] { setImeForRow(); });
    connect(m_grid, &platform::FlexGrid::click, this, &frmProperty::CheckReadOnly);
    connect(m_grid, &platform::FlexGrid::keyPress, this, &frmProperty::editOnKey);
    connect(m_grid, &platform::FlexGrid::keyDown, this, [this](platform::GridKey *key) {
        // Tab and Shift+Tab (once a value typed is applied) go on to the next or the previous row, so
        // that what is typed next goes there; past the last row or before the first the grid hands
        // them on to the window's other fields.
        if ((key->key == Qt::Key_Tab || key->key == Qt::Key_Backtab) &&
            !(key->modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            if (tabAmongRows(key->key == Qt::Key_Backtab || (key->modifiers & Qt::ShiftModifier)))
                key->consumed = true;
            return;
        }
        // F4 opens the row's editor, its list dropped down where it has one.
        if (key->key != Qt::Key_F4 || (key->modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
            return;
        key->consumed = true;
        rememberCell();
        if (!openValueEditor())
            return;
        if (auto *list = qobject_cast<QComboBox *>(m_grid->editor()))
            list->showPopup();
    });
    // What a paste or an input method brings into a number row is one number, taken whole as the row
    // reads it or not at all (03-1234-5678 is no 3 cm, 1,234 no 1); typing is read as it always was.
    m_grid->setValueKinds([this](int row, int) -> std::optional<platform::intake::Kind> {
        return holdsText(m_grid->textMatrix(row, 0)) ? platform::intake::Kind::Text : platform::intake::Kind::Value;
    });
    m_grid->setStoreRule([this](int row, int, const QString &text) {
        if (holdsText(m_grid->textMatrix(row, 0)))
            return true;
        const std::optional<double> number = MdlMain::TextToNumber(text);
        return number && designValues::Val(text) == *number;
    });
    // Text typed through an input method arrives as its own events, not as keys.
    m_grid->installEventFilter(this);
    connect(m_grid, &platform::FlexGrid::beforeEdit, this, [this](int row, int, bool *) {
        mstrOldValue = m_grid->textMatrix(row, 2);
        mboolEdited = false;
        m_grid->setComboList(m_model.SetRowList(m_grid->textMatrix(row, 0)));
    });
    connect(m_grid, &platform::FlexGrid::keyDownEdit, this, [this] { mboolEdited = true; });
    connect(m_grid, &platform::FlexGrid::validateEdit, this,
            [this](int row, int, const QString &text, bool *cancel) {
                if (text == mstrOldValue && !mboolEdited)
                    return;
                const PropertyChange change = m_model.ChangeData(m_grid->textMatrix(row, 0), text);
                if (!change.accepted) {
                    if (change.error.isError())
                        MdlErrTrap::ShowError(change.error);
                    else if (!change.refusal.text.isEmpty())
                        platform::MsgBox(change.refusal.text, platform::vbExclamation,
                                         change.refusal.title.isEmpty() ? gAppTitle : change.refusal.title);
                    *cancel = true;
                    return;
                }
                gDesignChanged = true;
                if (frmDesign *design = designerUi::activeDesign()) {
                    if (change.sizeChanged)
                        design->SetSize();
                    if (change.pagesChanged)
                        design->SheetMnuSts();
                    if (designObject::hasFont(gDesigner().gSelKind))
                        design->SetTlbFont();
                    // The toolbar's position boxes show where the edit left the object, as they do
                    // after every other move.
                    design->SetTlbXYWidthHeight();
                }
            });
    connect(m_grid, &platform::FlexGrid::afterEdit, this, [this](int, int) {
        // The rows are rebuilt once the grid has closed its editor. The keyboard stays on the row,
        // so that Down goes on to the next one; Escape or closing the window gives it to the page.
        QTimer::singleShot(0, this, [this] {
            if (frmDesign *design = designerUi::activeDesign())
                design->Refresh();
            ShowProperty();
        });
    });
    resize(toPixels(kFirstWidth), toPixels(kFirstHeight));
}

frmProperty::~frmProperty()
{
    if (mdlControlform::gPropertyForm == this)
        mdlControlform::gPropertyForm = nullptr;
}

QRect frmProperty::FirstPlace(const QSize &outer, const QRect &design, const QRect &workspace, const QRect &screen,
                              const QList<QRect> &taken)
{
    return platform::firstToolPlace(outer, design, workspace, screen, taken);
}

QRect frmProperty::RestoredPlace(const QRect &stored, const QRect &menuBand, const QRect &screen,
                                 const QList<QRect> &taken)
{
    const QRect fitted = platform::placement::FitInto(stored, screen);
    // Anything not wholly above the menus goes below them.
    QRect area = screen;
    if (!menuBand.isEmpty() && fitted.bottom() >= menuBand.top())
        area.setTop(std::max(screen.top(), menuBand.bottom() + 1));
    return platform::placement::ClearOf(fitted, taken, area);
}

int frmProperty::ValueColumnWidth(const QFontMetrics &metrics, const QStringList &values)
{
    int widest = 0;
    for (const QString &value : values)
        for (const QString &line : value.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + kCellPadding;
}

void frmProperty::placeOnOpen()
{
    const QString stored = mdlRegControl::GetSetting(gAppTitle, kSection, QStringLiteral("left"));
    MDIMain *frame = mdlControlform::gMainForm;
    QRect workspace, menuBand;
    if (frame) {
        const QWidget *area = frame->mdiArea();
        workspace = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
        const QRect outer = frame->frameGeometry();
        if (workspace.top() > outer.top())
            menuBand = QRect(outer.left(), outer.top(), outer.width(), workspace.top() - outer.top());
    }
    const QRect screen = frame ? platform::availableArea(*frame) : platform::availableArea(*this);
    const QList<QRect> taken = platform::openToolPlaces(frame, this);
    QRect place;
    if (!stored.trimmed().isEmpty()) {
        // The frame's place and the inside's size.
        const QSize inner(std::max(120, toPixels(storedNumber(QStringLiteral("width"), "3700"))),
                          std::max(120, toPixels(storedNumber(QStringLiteral("height"), "6800"))));
        const QPoint at(toPixels(storedNumber(QStringLiteral("left"), "0")), toPixels(storedNumber(QStringLiteral("top"), "0")));
        place = RestoredPlace(QRect(at, inner.grownBy(kFrameGuess)), menuBand, screen, taken);
    } else {
        // Wide enough for the captions and the values the window first shows.
        const int grid = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
        const int wanted = m_grid->twipsToPixels(m_grid->colWidth(1)) + m_valueWidth + grid;
        const int limit = std::max(toPixels(kFirstWidth), (workspace.isEmpty() ? screen : workspace).width() / 2);
        const QSize inner(std::clamp(wanted, toPixels(kFirstWidth), limit), toPixels(kFirstHeight));
        QRect design = workspace;
        if (frmDesign *d = designerUi::activeDesign())
            design = QRect(d->mapToGlobal(QPoint(0, 0)), d->size());
        place = FirstPlace(inner.grownBy(kFrameGuess), design, workspace, screen, taken);
    }
    // The position is the frame's, the size the inside's.
    move(place.topLeft());
    resize(place.size().shrunkBy(kFrameGuess));
}

bool frmProperty::event(QEvent *event)
{
    // Coming back to an open editor (to mend a refused value) keeps it.
    if (event->type() == QEvent::WindowActivate && !m_grid->isEditing())
        ShowProperty();
    return QWidget::event(event);
}

void frmProperty::ShowProperty()
{
    if (m_rebuilding)
        return;
    // A value being typed stays; one refused already, which the user left for the page, goes, so
    // that the rows show what the page now has selected and holds.
    if (m_grid->isEditing()) {
        if (!m_grid->showsRefusedText())
            return;
        m_grid->cancelEdit();
    }
    m_rebuilding = true;
    frmDesign *design = designerUi::activeDesign();
    m_model.ShowProperty(design ? &design->view() : nullptr);
    setWindowTitle(m_model.title());
    const QList<PropertyRow> &rows = m_model.rows();
    const int keepRow = m_grid->row();
    m_grid->setRows(int(rows.size()));
    const QFontMetrics fm(m_grid->font());
    int widest = 0;
    QStringList values;
    m_load->hide();
    for (int i = 0; i < rows.size(); ++i) {
        m_grid->setTextMatrix(i, 0, rows[i].key);
        m_grid->setTextMatrix(i, 1, rows[i].caption);
        m_grid->setTextMatrix(i, 2, rows[i].value);
        widest = std::max(widest, fm.horizontalAdvance(rows[i].caption));
        values << rows[i].value;
        // A value with line breaks shows on several lines.
        const int lines = std::max<int>(1, int(rows[i].value.count(QLatin1Char('\n'))) + 1);
        m_grid->setRowHeight(i, toTwips(fm.height() * lines) + 100);
    }
    m_grid->setColWidth(1, toTwips(widest) + 100);
    m_valueWidth = ValueColumnWidth(fm, values);
    fitColumns();
    // A window just opened starts on its first row, so that the arrows and a typed value work at once.
    // The cell a click last chose stays as it was: a first click on that row still only selects it.
    if (!rows.isEmpty())
        m_grid->setCurrentCell(std::clamp(keepRow, 0, int(rows.size()) - 1), 2);
    placeLoadButton();
    m_rebuilding = false;
}

int frmProperty::rowOf(const QString &key) const
{
    for (int r = 0; r < m_grid->rows(); ++r)
        if (m_grid->textMatrix(r, 0) == key)
            return r;
    return -1;
}

int frmProperty::loadButtonRow() const
{
    return m_load->isVisibleTo(this) ? rowOf(QStringLiteral("ID0701")) : -1;
}

bool frmProperty::tabAmongRows(bool back)
{
    const int buttonRow = loadButtonRow();
    const bool onButton = buttonRow >= 0 && m_load->hasFocus();
    const int row = onButton ? buttonRow : m_grid->row();
    // The button stands in its row's value: Tab goes from the value to it, Shift+Tab from it back.
    if (onButton == back && row == buttonRow && row >= 0) {
        enterRow(row, back, !back);
        return true;
    }
    const int next = row + (back ? -1 : 1);
    if (row < 0 || next < m_grid->fixedRows() || next >= m_grid->rows())
        return false;
    enterRow(next, back, back && next == buttonRow);
    return true;
}

void frmProperty::enterRow(int row, bool back, bool onButton)
{
    // The row stays the grid's current one while its button has the keyboard.
    m_grid->setCurrentCell(row, 2);
    if (onButton)
        m_load->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    else
        m_grid->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool frmProperty::focusNextPrevChild(bool next)
{
    QWidget *focus = focusWidget();
    const bool onRows = focus && (focus == m_grid || m_grid->isAncestorOf(focus));
    if (!onRows || m_grid->rows() <= m_grid->fixedRows())
        return QWidget::focusNextPrevChild(next);
    if (tabAmongRows(!next))
        return true;
    // Past the last row or before the first: the window's next field, and, as the rows are its only
    // ones, round to their other end.
    if (focus != m_load && QWidget::focusNextPrevChild(next))
        return true;
    const int last = m_grid->rows() - 1;
    enterRow(next ? m_grid->fixedRows() : last, !next, !next && last == loadButtonRow());
    return true;
}

void frmProperty::placeLoadButton()
{
    const int row = rowOf(QStringLiteral("ID0701"));
    if (row < 0) {
        m_load->hide();
        return;
    }
    const QRect cell = m_grid->cellRect(row, 2);
    m_load->setGeometry(m_grid->viewport()->width() - m_load->width(), cell.top() + 1, m_load->width(),
                        std::max(12, cell.height() - 1));
    m_load->show();
}

void frmProperty::fitColumns()
{
    const int rest = m_grid->viewport()->width() - m_grid->twipsToPixels(m_grid->colWidth(1));
    // A value wider than the window scrolls into view rather than being cut.
    m_grid->setColWidth(2, std::max({600, toTwips(rest), toTwips(m_valueWidth) + int(kTwipsPerPixel)}));
}

void frmProperty::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(0, 0, width(), std::max(1, height()));
    fitColumns();
    placeLoadButton();
}

void frmProperty::returnKeyboard()
{
    if (frmDesign *design = designerUi::activeDesign())
        platform::returnFocus(design->surface());
}

void frmProperty::setImeForRow()
{
    const QString key = m_grid->row() >= 0 ? m_grid->textMatrix(m_grid->row(), 0) : QString();
    const bool text = key == QLatin1String("ID0102") || key == QLatin1String("ID0603") || key == QLatin1String("ID0604");
    const auto setting = mdlIMEMode::SettingFor(text ? mdlIMEMode::ImeHiragana : mdlIMEMode::ImeDisable);
    if (!setting)
        return;
    m_grid->setAttribute(Qt::WA_InputMethodEnabled, setting->enabled);
    if (setting->setsHints)
        m_grid->setInputMethodHints(setting->hints);
}

void frmProperty::CheckReadOnly()
{
    const int row = m_grid->row(), col = m_grid->col();
    if (col != m_lastCol) {
        m_lastCol = col;
        m_lastRow = row;
        return;
    }
    if (row != m_lastRow) {
        m_lastRow = row;
        return;
    }
    openValueEditor();
}

void frmProperty::rememberCell()
{
    m_lastRow = m_grid->row();
    m_lastCol = m_grid->col();
}

bool frmProperty::openValueEditor()
{
    const int row = m_grid->row();
    if (m_grid->col() != 2 || row < 0)
        return false;
    if (PropertyModel::IsReadOnly(m_grid->textMatrix(row, 0))) {
        platform::MsgBox(QStringLiteral("このプロパティは参照専用です。"), platform::vbExclamation, gAppTitle);
        return false;
    }
    setImeForRow();
    m_grid->editCell();
    return m_grid->isEditing();
}

void frmProperty::editOnKey(platform::GridKey *key)
{
    // A character typed on a row opens its editor however the row was reached (a click only
    // selects a row first), and it is the value's first character.
    rememberCell();
    if (!openValueEditor()) {
        key->consumed = true;
        return;
    }
    // A list that takes no typing goes to the entry the character begins; the grid itself puts it
    // into a box that does.
    auto *list = qobject_cast<QComboBox *>(m_grid->editor());
    if (list && !list->isEditable()) {
        QKeyEvent typed(QEvent::KeyPress, key->key, key->modifiers, key->text);
        QCoreApplication::sendEvent(list, &typed);
        key->consumed = true;
    }
}

bool frmProperty::eventFilter(QObject *watched, QEvent *event)
{
    // What an input method writes on a row that is not being edited opens its editor and goes into it.
    if (watched == m_grid && event->type() == QEvent::InputMethod && !m_grid->isEditing()) {
        const auto *typed = static_cast<QInputMethodEvent *>(event);
        if (typed->commitString().isEmpty() && typed->preeditString().isEmpty())
            return QWidget::eventFilter(watched, event);
        rememberCell();
        if (openValueEditor()) {
            QWidget *editor = m_grid->editor();
            if (auto *list = qobject_cast<QComboBox *>(editor); list && list->lineEdit())
                editor = list->lineEdit();
            QCoreApplication::sendEvent(editor, event);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmProperty::ChangePropertyDt(const QString &id, const QString &value)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    if (id == QLatin1String("ID0114") || id == QLatin1String("ID0115") || id == QLatin1String("ID0116")) {
        const int n = value.trimmed().toInt();
        m_grid->setTextMatrix(row, 2, designValues::Coded(n, 3805, 2));
    } else if (id == QLatin1String("ID0112") || id == QLatin1String("ID0113") || id == QLatin1String("ID0103") ||
               id == QLatin1String("ID0104") || id == QLatin1String("ID0105") || id == QLatin1String("ID0106") ||
               id == QLatin1String("ID0301") || id == QLatin1String("ID0302") || id == QLatin1String("ID0303") ||
               id == QLatin1String("ID0304")) {
        m_grid->setTextMatrix(row, 2, value);
    }
}

void frmProperty::cmdLoad_Click()
{
    frmDesign *design = designerUi::activeDesign();
    frmSelLoadWay way(this);
    platform::execModal(way);
    if (way.pbCancel())
        return;
    std::shared_ptr<StdPicture> picture;
    int zoom = 0;
    if (way.pbSelLoad()) {
        MDIMain *frame = mdlControlform::gMainForm;
        platform::FileDialogRequest request;
        request.title = QStringLiteral("挿入する図の選択");
        request.filter = QStringLiteral("ビットマップ (*.bmp);;アイコン ファイル (*.ico);;メタファイル (*.wmf *.emf);;"
                                        "JPEG ファイル (*.jpg);;全ての取込可能画像ファイル (*.bmp *.ico *.wmf *.emf *.jpg)");
        request.folder = frame ? frame->cdlOpenPicture.folder : QString();
        const platform::FileDialogResult chosen = platform::chooseFile(request);
        if (!chosen.accepted)
            return;
        // A name typed past the chooser's types loads nothing, and the user learns why.
        if (!mdlBackPicture::IsPictureFileName(chosen.path)) {
            platform::MsgBox(mdlBackPicture::NotAPictureFileMessage(chosen.path), platform::vbExclamation);
            return;
        }
        platform::pictures::Outcome outcome = platform::pictures::Outcome::Unreadable;
        picture = StdPicture::fromPictureFile(platform::pictures::readFile(chosen.path), &outcome);
        if (!picture) {
            // The user who gave up waiting knows why there is no picture.
            if (outcome != platform::pictures::Outcome::GivenUp)
                platform::MsgBox(platform::pictures::unreadableMessage(chosen.path), platform::vbExclamation);
            return;
        }
    } else {
        if (!design)
            return;
        // A failed acquisition places nothing.
        const platform::ScanResult scan = platform::scanner().acquire(platform::selectedScannerDevice());
        if (!scan.ok || scan.image.isNull()) {
            platform::MsgBox(QStringLiteral("スキャナーが見つかりません"), platform::vbExclamation);
            return;
        }
        design->heldImage = scan.image;
        frmRotate2 settings(design, this);
        platform::execModal(settings);
        // Cancelling the settings keeps the pictures the objects have.
        if (settings.pbCancel())
            return;
        zoom = settings.plngPicZoom();
        picture = StdPicture::fromImage(design->heldImage);
        if (!picture) {
            platform::MsgBox(mdlBackPicture::ScanNotSavedMessage(), platform::vbExclamation);
            return;
        }
    }
    m_model.SetPicture(picture, zoom);
    gDesignChanged = true;
    ShowProperty();
    if (design)
        design->Refresh();
}

void frmProperty::closeEvent(QCloseEvent *event)
{
    // Closed by the user with a value shown in the editor (the program drops its edit before it
    // unloads the window), the value is applied, or refused with its message and the window left
    // open to mend it.
    if (!m_grid->leaveEdit()) {
        event->ignore();
        return;
    }
    mdlControlform::gPropertyShow = false;
    // The frame's place and the inside's size, as placeOnOpen takes them back.
    mdlRegControl::SaveSetting(gAppTitle, kSection, QStringLiteral("left"), QString::number(toTwips(x())));
    mdlRegControl::SaveSetting(gAppTitle, kSection, QStringLiteral("top"), QString::number(toTwips(y())));
    mdlRegControl::SaveSetting(gAppTitle, kSection, QStringLiteral("width"), QString::number(toTwips(width())));
    mdlRegControl::SaveSetting(gAppTitle, kSection, QStringLiteral("height"), QString::number(toTwips(height())));
    const bool active = isActiveWindow();
    event->accept();
    // Closed is unloaded: the next showing makes and places a new window, even before this one is
    // deleted.
    if (mdlControlform::gPropertyForm == this)
        mdlControlform::gPropertyForm = nullptr;
    if (active)
        returnKeyboard();
}
