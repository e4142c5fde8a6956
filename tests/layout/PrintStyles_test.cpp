#include "layout/CStdFont.h"
#include "layout/CDesignPage.h"
#include "layout/mdlGetPaperSize.h"
#include "layout/mdlInitializeDesign.h"

#include <gtest/gtest.h>

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }
}  // namespace

TEST(PrintStyles, ClassDefaultsOfNewObjects)
{
    CDesignPage page;
    auto label = page.Labels->Add();
    EXPECT_EQ(label->prt, -1);
    EXPECT_EQ(label->Text, u("ﾗﾍﾞﾙ0"));
    EXPECT_EQ(label->Font->Name, u("ＭＳ 明朝"));
    EXPECT_EQ(label->Font->SIZE, 14.0f);
    EXPECT_FALSE(label->Font->Bold);
    EXPECT_EQ(page.Pics->Add()->prt, 0);
    EXPECT_EQ(page.Squares->Add()->Pattern, 1);
    EXPECT_EQ(page.Checks->Add()->PageRows, 1);
    auto waku = page.Wakus->Add();
    EXPECT_EQ(waku->WWidth, 300);
    EXPECT_EQ(waku->WNum, 1);
    EXPECT_TRUE(waku->WPrint);
    auto cir = page.Cirs->Add();
    EXPECT_EQ(cir->BorderWidth, 1);
    auto line = page.Lines->Add();
    EXPECT_EQ(line->Pos2->X, 1000.0f);
    EXPECT_EQ(line->Pos2->Y, 0.0f);
}

TEST(PrintStyles, RectangleKeepsRightWhenLeftMoves)
{
    CSquarePrintStyle s;
    s.Left = 100;
    s.setWidth(500);
    EXPECT_EQ(s.Width(), 500);
    EXPECT_EQ(s.Right, 600);
    s.Left = 200;
    EXPECT_EQ(s.Right, 600);
    EXPECT_EQ(s.Width(), 400);

    s.Top = 10;
    s.setHeight(90);
    EXPECT_EQ(s.Bottom, 100);
    s.Move(300, std::nullopt, 0, -5);  // no top, no positive sizes
    EXPECT_EQ(s.Left, 300);
    EXPECT_EQ(s.Top, 10);
    EXPECT_EQ(s.Right, 600);
    EXPECT_EQ(s.Bottom, 100);
    s.Move(0, 0, 50, 60);
    EXPECT_EQ(s.Right, 50);
    EXPECT_EQ(s.Bottom, 60);

    // Hostile extremes saturate instead of overflowing.
    s.Left = INT32_MIN;
    s.Right = INT32_MAX;
    EXPECT_EQ(s.Width(), INT32_MAX);
}

TEST(PrintStyles, FrameNarrowsItsBoxButNeverWidensIt)
{
    CWakuPrintStyle w;
    w.WWidth = 300;
    RectMembers &asRect = w;
    asRect.setWidth(200);
    EXPECT_EQ(w.WWidth, 200);
    w.setWidth(900);
    EXPECT_EQ(w.WWidth, 200);
    w.Move(0, 0, 100, 0);
    EXPECT_EQ(w.WWidth, 100);
}

TEST(PrintStyles, LineBoundsFollowItsEndPoints)
{
    CLinePrintStyle l;
    l.Pos1->X = 500;
    l.Pos1->Y = 700;
    l.Pos2->X = 100;
    l.Pos2->Y = 700;
    EXPECT_EQ(l.Left(), 99);
    EXPECT_EQ(l.Top(), 699);
    EXPECT_EQ(l.Width(), 401);
    EXPECT_EQ(l.Height(), 1);
    l.setLeft(5);
    l.setWidth(5);
    EXPECT_EQ(l.Left(), 99);
    EXPECT_EQ(l.Width(), 401);

    CLinePrintStyle h;
    EXPECT_EQ(h.Left(), -1);
    EXPECT_EQ(h.Top(), -1);
    EXPECT_EQ(h.Width(), 1001);
    EXPECT_EQ(h.Height(), 1);

    // Whole-number views round halves to the even neighbour.
    h.Pos1->X = 2.5f;
    h.Pos1->Y = 3.5f;
    EXPECT_EQ(h.x1(), 2);
    EXPECT_EQ(h.Y1(), 4);
    h.Move(10, std::nullopt, 20);
    EXPECT_EQ(h.x1(), 10);
    EXPECT_EQ(h.Y1(), 4);
    EXPECT_EQ(h.x2(), 20);
    h.Pos1 = nullptr;
    EXPECT_EQ(h.Left(), 0);
}

TEST(PrintStyles, PictureAndCircleCollectionsReportFailures)
{
    CDesignPage page;
    ASSERT_TRUE(page.Pics->Add(0, u("p")));
    EXPECT_EQ(page.Pics->Add(0, u("P")), nullptr);
    EXPECT_EQ(page.Pics->Count(), 1);
    EXPECT_FALSE(page.Cirs->Remove(1));
    EXPECT_EQ(page.Cirs->Item(1), nullptr);

    // The other collections hand back an object that is not stored.
    ASSERT_TRUE(page.Labels->Add(0, u("k")));
    EXPECT_NE(page.Labels->Add(0, u("K")), nullptr);
    EXPECT_EQ(page.Labels->Count(), 1);
}

TEST(CPoints, PointsAreAppendedUnderKeys)
{
    CPoints points;
    auto a = points.Add(10.5f, 20.0f, u("様式A"));
    points.Add(1.0f, 2.0f);
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(points.Item(u("様式a")).get(), a.get());
    EXPECT_EQ(points.Item(1)->X, 10.5f);
    EXPECT_EQ(points.Item(2)->Y, 2.0f);
    QList<float> xs;
    for (const auto &p : points)
        xs << p->X;
    EXPECT_EQ(xs, QList<float>({10.5f, 1.0f}));
}

TEST(CStdFont, BoldAndWeightFollowEachOtherAndEqualValuesAreSilent)
{
    CStdFont f;
    QStringList events;
    f.FontChanged = [&](const QString &p) { events << p; };
    EXPECT_EQ(f.Name(), u("ＭＳ ゴシック"));
    EXPECT_EQ(f.SIZE(), 10.0);
    EXPECT_EQ(f.Charset(), 1);
    f.setWeight(600);
    EXPECT_TRUE(f.Bold());
    f.setWeight(550);
    EXPECT_FALSE(f.Bold());
    f.setBold(true);
    EXPECT_EQ(f.Weight(), 700);
    f.setBold(true);
    f.setSIZE(10.00001);  // below the fourth decimal: unchanged
    f.setSIZE(10.5);
    EXPECT_EQ(f.SIZE(), 10.5);
    EXPECT_EQ(events, QStringList({"Weight", "Weight", "Bold", "Size"}));
}

TEST(mdlGetPaperSize, CodesAndOrientations)
{
    struct Case {
        int code, orientation, cx, cy;
    };
    const Case cases[] = {
        {9, 0, 11907, 16840}, {9, 1, 16840, 11907}, {9, 2, 16840, 11907}, {15, 0, 12191, 15593},
        {35, 0, 7088, 9979},  {24, 0, 0, 0},        {0, 0, 0, 0},         {-3, 1, 0, 0},
        {42, 0, 0, 0},        {4, 0, 15840, 24480}, {4, 1, 24480, 15840}, {8, 0, 16840, 23814},
        {12, 0, 14572, 20639}, {13, 1, 14572, 10319}, {7, 0, 10800, 15120}, {22, 0, 6480, 15840},
        {29, 0, 18371, 25969}, {41, 0, 12240, 18720}, {1, 0, 12240, 15840}, {11, 0, 8392, 11907},
    };
    for (const Case &c : cases) {
        CSize s;
        s.cx = s.cy = 77;
        mdlGetPaperSize::GetPaperSize(s, int16_t(c.code), int16_t(c.orientation));
        EXPECT_EQ(s.cx, c.cx) << c.code << "/" << c.orientation;
        EXPECT_EQ(s.cy, c.cy) << c.code << "/" << c.orientation;
    }
}

TEST(mdlInitializeDesign, NewObjectDefaults)
{
    using namespace mdlInitializeDesign;
    const RECT r{100, 200, 200, 400};
    ToolbarFont tb{u("ＭＳ ゴシック"), u("10.5"), true, false, true};

    CLabelPrintStyle label;
    InitLabelStyle(label, 2, r, tb);
    EXPECT_EQ(label.Text, u("ラベル2"));
    EXPECT_EQ(label.prt, 0);
    EXPECT_EQ(label.Right, 200);
    EXPECT_EQ(label.Font->Name, u("ＭＳ ゴシック"));
    EXPECT_EQ(label.Font->SIZE, 10.5f);
    EXPECT_TRUE(label.Font->Bold);
    EXPECT_TRUE(label.Font->Underline);

    CWakuPrintStyle waku;
    InitWakuStyle(waku, r, ToolbarFont{u("x"), u("大"), false, false, false});
    EXPECT_EQ(waku.WWidth, 300);  // 100 twips wide, box width kept
    EXPECT_EQ(waku.WNum, 2);
    EXPECT_EQ(waku.StartRow, 1);
    EXPECT_EQ(waku.Font->SIZE, 14.0f);  // size box not a number

    CLinePrintStyle line;
    InitLineStyle(line, r);
    EXPECT_EQ(line.x1(), 100);
    EXPECT_EQ(line.Y1(), 200);
    EXPECT_EQ(line.x2(), 200);
    EXPECT_EQ(line.y2(), 400);

    gCircleRadius = 321;
    CCirPrintStyle cir;
    InitCirStyle(cir, r);
    EXPECT_EQ(cir.rd, 321);
    EXPECT_EQ(cir.prt, 0);
    gCircleRadius = 0;

    CDataPrintStyle data;
    InitDataStyle(data, r, tb);
    EXPECT_EQ(data.StartRow, 1);
    CPicPrintStyle pic;
    InitPicStyle(pic, r);
    EXPECT_EQ(pic.Bottom, 400);
    CSquarePrintStyle sq;
    InitSquareStyle(sq, r);
    EXPECT_EQ(sq.prt, 0);
    EXPECT_EQ(sq.Pattern, 1);
}
