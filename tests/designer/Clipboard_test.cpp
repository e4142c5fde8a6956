// Copy, paste, duplicate, delete, undo and the alignment commands of a design view.
#include "DesignerFixture.h"

#include "designer/FormatToolbar.h"
#include "designer/mdlDesign.h"
#include "resources/StringTable.h"

#include <QFile>

using namespace designertest;

namespace {

class ClipboardTest : public DesignerTest {
protected:
    bool snapshotExists() const { return QFile::exists(basDgUndoFileIO::UndoFilePath()); }
    QByteArray snapshotBytes() const
    {
        QFile f(basDgUndoFileIO::UndoFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ClipboardTest, ABlockAsWideAsThePaperPastesAndOneTwipWiderIsRefusedBeforeAnySnapshot)
{
    auto source = label(1000, 1000, 2000, 1500);
    showPage();
    DesignerState &d = gDesigner();
    d.gCopyControls = {source};
    d.gCopyRect = dwRECT(0, 0, 11908, 500);
    DesignOutcome out = view->fncPaste();
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(out.notices[0].text, LoadResString(15008));
    EXPECT_EQ(page()->Labels->Count(), 1);
    EXPECT_FALSE(snapshotExists());
    EXPECT_FALSE(gDesignChanged);

    d.gCopyRect = dwRECT(0, 0, 11907, 500);
    out = view->fncPaste();
    EXPECT_TRUE(out.notices.isEmpty());
    EXPECT_EQ(page()->Labels->Count(), 2);
    EXPECT_TRUE(snapshotExists());
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(ClipboardTest, APastePutsTheBlockAtTheMouseOrLeavesItOnTheSourcesWhenTheMarginForbids)
{
    auto a = label(1000, 1000, 2000, 1500, u("甲"));
    auto b = label(3000, 2000, 3500, 2600, u("乙"));
    showPage();
    select({a, b});
    view->fncCopy();

    struct Case {
        float downX, downY;
        int32_t left, top;  // where the copy of a lands
    } cases[] = {
        {5000, 6000, 5000, 6000},
        {50, 6000, 1000, 1000},                    // 50 from the left: refused, on the sources
        {11800, 6000, 11907 - 90 - 2500, 6000},    // near the right: the block ends 90 inside
        {11800, 16800, 11907 - 90 - 2500, 16840 - 90 - 1600},
    };
    for (const Case &c : cases) {
        view->mDownPoint.X = c.downX;
        view->mDownPoint.Y = c.downY;
        const int before = page()->Labels->Count();
        view->fncPaste();
        ASSERT_EQ(page()->Labels->Count(), before + 2);
        const auto copyOfA = page()->Labels->Item(before + 1);
        EXPECT_EQ(copyOfA->Text, u("甲"));
        EXPECT_EQ(copyOfA->Left, c.left) << c.downX;
        EXPECT_EQ(copyOfA->Top, c.top) << c.downY;
        EXPECT_EQ(copyOfA->Width(), 1000);
        EXPECT_TRUE(copyOfA->Selected);
        EXPECT_FALSE(a->Selected);
    }
    // The copies are found first and are the selection; the reference is one of them.
    EXPECT_EQ(view->selectedCount(), 2);
    EXPECT_EQ(gDesigner().gSelKind, PrintStyleLabel);
}

TEST_F(ClipboardTest, TheClipboardHoldsTheObjectsThemselves)
{
    auto a = label(1000, 1000, 2000, 1500, u("元"));
    auto pic = page()->Pics->Add(0);
    pic->Left = 3000, pic->Top = 3000, pic->Right = 4000, pic->Bottom = 4000;
    pic->pic = StdPicture::fromImageFile(QByteArray("not decoded here"), QStringLiteral("PNG"));
    showPage();
    select({a, pic});
    view->fncCopy();

    a->Text = u("変更後");
    view->DeleteSelection();
    EXPECT_EQ(page()->Labels->Count(), 0);
    view->mDownPoint.X = 500;
    view->mDownPoint.Y = 500;
    view->fncPaste();
    ASSERT_EQ(page()->Labels->Count(), 1);
    EXPECT_EQ(page()->Labels->Item(1)->Text, u("変更後"));
    EXPECT_NE(page()->Labels->Item(1)->Font, a->Font);  // a font of its own, equal to the source's
    EXPECT_EQ(*page()->Labels->Item(1)->Font, *a->Font);
    ASSERT_EQ(page()->Pics->Count(), 1);
    EXPECT_EQ(page()->Pics->Item(1)->pic, pic->pic);  // the picture is shared, not copied
}

TEST_F(ClipboardTest, DuplicateByNothingTakesNoSnapshotAndUndoRestoresOnce)
{
    auto a = label(1000, 1000, 2000, 1500);
    showPage();
    select({a});
    view->fncCopy();
    EXPECT_TRUE(view->fncFukusha(0, 0).tools.isEmpty());
    EXPECT_FALSE(snapshotExists());

    DesignOutcome out = view->fncFukusha(567, 0);
    EXPECT_EQ(out.toolState(QStringLiteral("IDM_MNUEDITUNDO")), 1);
    ASSERT_EQ(page()->Labels->Count(), 2);
    EXPECT_EQ(page()->Labels->Item(2)->Left, 1567);
    EXPECT_TRUE(designObject::same(gDesigner().gSelSource, page()->Labels->Item(2)));

    out = view->fncUndo();
    EXPECT_EQ(out.toolState(QStringLiteral("IDM_MNUEDITUNDO")), 0);
    EXPECT_FALSE(gDesigner().undoOffered);
    EXPECT_TRUE(out.pagesChanged);
    EXPECT_EQ(page()->Labels->Count(), 1);
    // The source, selected when the snapshot was taken, is selected again in the restored page and
    // is the reference; nothing points at the objects the undo replaced.
    EXPECT_EQ(gDesigner().gSelKind, 1);
    EXPECT_TRUE(designObject::same(gDesigner().gSelSource, page()->Labels->Item(1)));
    EXPECT_NE(page()->Labels->Item(1), a);
    EXPECT_EQ(view->mHandles.Count(), 1);
    EXPECT_EQ(view->selectedCount(), 1);
    EXPECT_TRUE(dwRECT::EqualRect(view->SelCtrlRgn, dwRECT(1000, 1000, 2000, 1500)));
}

TEST_F(ClipboardTest, ASnapshotOfAnUndoneEditEqualsTheFirst)
{
    auto a = label(1000, 1000, 2000, 1500, u("見出し"));
    auto ln = line(100, 200, 3000, 200);
    showPage();
    view->SaveUndo();
    const QByteArray before = snapshotBytes();
    ASSERT_FALSE(before.isEmpty());
    a->Text = u("書き換え");
    ln->Pos2->X = 5000;
    sheet->SizeNo = 8;
    view->fncUndo();
    EXPECT_EQ(page()->Labels->Item(1)->Text, u("見出し"));
    view->SaveUndo();
    EXPECT_EQ(snapshotBytes(), before);
}

TEST_F(ClipboardTest, CutSnapshotsThenCopiesThenDeletes)
{
    auto a = label(1000, 1000, 2000, 1500);
    label(3000, 1000, 4000, 1500);
    showPage();
    select({a});
    const DesignOutcome out = view->fncCut();
    EXPECT_EQ(page()->Labels->Count(), 1);
    ASSERT_EQ(gDesigner().gCopyControls.size(), 1u);
    EXPECT_TRUE(designObject::same(gDesigner().gCopyControls[0], a));
    EXPECT_EQ(gDesigner().gSelKind, 0);
    EXPECT_EQ(out.toolState(QStringLiteral("IDM_MNUEDITPASTE")), 1);
    view->fncUndo();
    EXPECT_EQ(page()->Labels->Count(), 2);
}

TEST_F(ClipboardTest, DeletingNothingLeavesTheSnapshotAndTheChangedMarkAlone)
{
    label(1000, 1000, 2000, 1500);
    showPage();
    view->DeleteSelection();
    EXPECT_FALSE(snapshotExists());
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(page()->Labels->Count(), 1);
}

TEST_F(ClipboardTest, APageFullOfOneKindTakesNoMore)
{
    // The layout file counts the objects of a kind in 16 bits.
    auto source = label(1000, 1000, 2000, 1500);
    for (int i = 1; i < kMaxObjectsPerKind; ++i)
        page()->Labels->Add(0);
    DesignerState &d = gDesigner();
    d.gCopyControls = {source};
    d.gCopyRect = dwRECT(1000, 1000, 2000, 1500);
    DesignOutcome out = view->fncPaste();
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(out.notices[0].text, u("これ以上追加できません"));
    EXPECT_EQ(page()->Labels->Count(), kMaxObjectsPerKind);
    EXPECT_FALSE(snapshotExists());
    out = view->fncFukusha(100, 100);
    EXPECT_EQ(page()->Labels->Count(), kMaxObjectsPerKind);

    d.gInsertTool = PrintStyleLabel;
    QString refusal;
    EXPECT_TRUE(designObject::isNone(mdlDesign::AddNewControl(*view, {100, 100, 500, 500}, 1, {}, &refusal)));
    EXPECT_EQ(refusal, u("これ以上追加できません"));
}

TEST_F(ClipboardTest, EdgeAlignmentMovesLinesWholeAndBoxesWithTheirSize)
{
    auto rect = square(1000, 2000, 2000, 2600);
    auto ln = line(3000, 500, 2000, 900);
    auto low = label(4000, 3000, 4500, 3200);
    showPage();
    select({rect, ln});
    view->fncAlignLeft();
    EXPECT_EQ(rect->Left, 1000);
    EXPECT_FLOAT_EQ(ln->Pos1->X, 2001.0f);
    EXPECT_FLOAT_EQ(ln->Pos2->X, 1001.0f);
    EXPECT_FLOAT_EQ(ln->Pos1->Y, 500.0f);
    EXPECT_TRUE(gDesignChanged);

    select({rect, low});
    view->fncAlignBottom();
    EXPECT_EQ(rect->Bottom, 3200);  // down to the selection's bottom
    EXPECT_EQ(rect->Height(), 600);
    EXPECT_EQ(low->Top, 3000);
}

TEST_F(ClipboardTest, SizeAlignmentCopiesTheReferenceOrRefusesForAll)
{
    auto reference = label(1000, 1000, 2000, 1080);  // 80 high
    auto other = label(3000, 1000, 4000, 1500);
    auto ln = line(100, 5000, 600, 5000);
    showPage();
    select({reference, other, ln});
    DesignOutcome out = view->fncAlignHeight();
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(out.notices[0].text, LoadResString(15019));
    EXPECT_EQ(other->Height(), 500);
    EXPECT_EQ(out.toolState(QStringLiteral("IDM_MNUEDITUNDO")), 1);  // undo is offered all the same

    auto wide = label(100, 7000, 10000, 7500);
    select({wide, other, ln});
    out = view->fncAlignWidth();  // the other box would then reach past the paper
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(other->Width(), 1000);

    select({other, wide, ln});
    out = view->fncAlignWidth();
    EXPECT_TRUE(out.notices.isEmpty());
    EXPECT_EQ(wide->Width(), 1000);
    EXPECT_FLOAT_EQ(ln->Pos2->X, 600.0f);  // lines keep their length
}

TEST_F(ClipboardTest, TheMoveBarStepsByTheTypedMillimetresAtTheTargetsOwnZoom)
{
    EXPECT_DOUBLE_EQ(mdlMoveBar::Distance(u("150")), 99.99);
    EXPECT_EQ(mdlMoveBar::DistanceText(mdlMoveBar::Distance(u("150"))), u("99.99"));
    EXPECT_DOUBLE_EQ(mdlMoveBar::Distance(u("12.5mm")), 12.5);

    auto a = label(1000, 1000, 2000, 1500);
    showPage();
    select({a});
    view->msngZoom = 2.0;  // whatever the zoom box shows
    mdlMoveBar::Step(*view, 3, 99.99);
    EXPECT_EQ(a->Left, 1000 + 5669);  // 99.99 mm on the paper
    mdlMoveBar::Step(*view, 0, 20);   // up by 1134 would cross the top margin
    EXPECT_EQ(a->Top, 1000);
    EXPECT_TRUE(gDesignChanged);
}

}  // namespace
