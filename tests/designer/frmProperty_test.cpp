// The property window: its edit cycle over the grid, the read-only rows, its place on the screen and
// the picture row's file and scan.
#include "designer/DesignWindowFixture.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "layout/StdPicture.h"
#include "platform/FileDialogs.h"
#include "platform/PictureLoader.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "support/MetafileFixtures.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>

using namespace designertest;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

frmProperty *propertyWindow()
{
    mdlControlform::ShowPropertyWindow();
    return qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
}

// Clicks the value cell of a row as the user does.
void clickValue(frmProperty *w, int row)
{
    platform::FlexGrid *grid = w->faProperty();
    const QRect cell = grid->cellRect(row, 2);
    DesignWindowTest::mouseClick(grid->viewport(), cell.center());
}

}  // namespace

TEST_F(DesignWindowTest, PropertyRowsEditOnASecondClickAndReadOnlyRowsSaySo)
{
    open();
    frmProperty *w = propertyWindow();
    ASSERT_NE(w, nullptr);
    w->resize(300, 500);
    EXPECT_EQ(w->windowTitle(), u("シートのプロパティ"));
    const int name = w->rowOf(QStringLiteral("ID0001"));
    ASSERT_GE(name, 0);
    clickValue(w, name);
    EXPECT_TRUE(prompts.shown().isEmpty()) << "a first click only selects";
    prompts.answer(platform::vbOK);
    clickValue(w, name);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().text, u("このプロパティは参照専用です。"));
    EXPECT_FALSE(w->faProperty()->isEditing());

    // A margin out of range is refused and its editor stays open; a good one is written.
    const int margin = w->rowOf(QStringLiteral("ID0008"));
    clickValue(w, margin);
    clickValue(w, margin);
    ASSERT_TRUE(w->faProperty()->isEditing());
    w->faProperty()->setEditText(QStringLiteral("9.01"));
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(w->faProperty()->commitEdit());
    EXPECT_EQ(prompts.shown().last().text, u("-9～9cmの間で入力してください"));
    EXPECT_TRUE(w->faProperty()->isEditing());
    w->faProperty()->setEditText(QStringLiteral("1"));
    EXPECT_TRUE(w->faProperty()->commitEdit());
    EXPECT_FLOAT_EQ(sheet->Margin->X, 567);
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(DesignWindowTest, PropertyWindowStaysOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        int left, top;
    };
    for (const Case k : {Case{-5000, 0}, Case{99999, 99999}, Case{0, -3000}}) {
        const QRect placed = frmProperty::PlaceOnScreen(QRect(k.left, k.top, 3700, 6800), screen);
        EXPECT_GE(placed.left(), screen.left()) << k.left;
        EXPECT_GE(placed.top(), screen.top()) << k.top;
        EXPECT_LE(placed.left(), screen.right() - 2000 / 15) << k.left;
        EXPECT_LE(placed.top(), screen.bottom() - 2000 / 15) << k.top;
    }
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("left"), QStringLiteral("-5000"));
    open();
    frmProperty *w = propertyWindow();
    EXPECT_GE(w->x(), w->screen()->availableGeometry().left());
}

TEST_F(DesignWindowTest, PictureRowScanThatFailsPlacesNothing)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
    frmDesign *d = open();
    click(d, 2000, 2000);
    frmProperty *w = propertyWindow();
    ASSERT_GE(w->rowOf(QStringLiteral("ID0701")), 0);
    EXPECT_TRUE(w->cmdLoad()->isVisibleTo(w));

    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    scanner.failure();
    modals.script([](QDialog &dialog) {
        auto &way = static_cast<frmSelLoadWay &>(dialog);
        way.optScanner()->setChecked(true);
        way.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    prompts.answer(platform::vbOK);
    w->cmdLoad_Click();
    EXPECT_EQ(prompts.shown().last().text, u("スキャナーが見つかりません"));
    EXPECT_FALSE(pic->pic && pic->pic->hasImage());

    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    scanner.result(image);
    modals.script([](QDialog &dialog) {
        static_cast<frmSelLoadWay &>(dialog).optScanner()->setChecked(true);
        static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
    modals.script([](QDialog &dialog) {
        auto &settings = static_cast<frmRotate2 &>(dialog);
        settings.cboZoom()->setCurrentIndex(2);
        settings.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    w->cmdLoad_Click();
    ASSERT_TRUE(pic->pic && pic->pic->hasImage());
    EXPECT_EQ(pic->pic->toImage().size(), QSize(30, 20));
    EXPECT_EQ(pic->PicZoom, 2);
}

namespace {

void chooseScanner(platform::ScriptedModals &modals)
{
    modals.script([](QDialog &dialog) {
        static_cast<frmSelLoadWay &>(dialog).optScanner()->setChecked(true);
        static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
}

}  // namespace

// Cancelling the scan's settings leaves every selected picture object as it was, and the layout
// unchanged.
TEST_F(DesignWindowTest, PictureRowScanCancelledKeepsThePictures)
{
    QImage red(12, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const auto picture = StdPicture::fromImage(red);
    std::vector<std::shared_ptr<CPicPrintStyle>> pics;
    for (int left : {1000, 4000}) {
        auto pic = page()->Pics->Add(0);
        pic->Left = left, pic->Top = 1000, pic->Right = left + 2000, pic->Bottom = 3000;
        pic->pic = picture;
        pic->PicZoom = 1;
        pics.push_back(pic);
    }
    frmDesign *d = open();
    click(d, 2000, 2000);
    pics[1]->Selected = true;
    frmProperty *w = propertyWindow();
    ASSERT_GE(w->rowOf(QStringLiteral("ID0701")), 0);
    gDesignChanged = false;

    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    QImage scan(30, 20, QImage::Format_RGB32);
    scan.fill(Qt::blue);
    scanner.result(scan);
    chooseScanner(modals);
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    w->cmdLoad_Click();
    for (const auto &pic : pics) {
        EXPECT_EQ(pic->pic, picture);
        EXPECT_EQ(pic->PicZoom, 1);
    }
    EXPECT_FALSE(gDesignChanged);
}

// A file that shows no picture is refused with the message and changes no object.
TEST_F(DesignWindowTest, PictureRowRefusesAFileThatShowsNoPicture)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
    frmDesign *d = open();
    click(d, 2000, 2000);
    frmProperty *w = propertyWindow();
    gDesignChanged = false;

    const QString path = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/huge.wmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::wmfWithHugeRecord());
    file.close();
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService filesScope(&files);
    files.answer(path);
    modals.script([](QDialog &dialog) {
        static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
    prompts.answer(platform::vbOK);
    w->cmdLoad_Click();
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, platform::pictures::unreadableMessage(path));
    EXPECT_EQ(pic->pic, nullptr);
    EXPECT_FALSE(gDesignChanged);
}
