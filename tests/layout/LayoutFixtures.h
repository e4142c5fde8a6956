#pragma once

// Layout files built byte by byte from the documented record tables, independently of our writer,
// and the model each version must read them into.

#include "layout/CDesignSheets.h"
#include "layout/mdlDesign2002FileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "support/ByteBuilder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace layoutfixtures {

enum class Ver { V40, V50, V80, V81 };

inline const char *verName(Ver v)
{
    switch (v) {
    case Ver::V40:
        return "4.0";
    case Ver::V50:
        return "5.0";
    case Ver::V80:
        return "8.0";
    case Ver::V81:
        return "8.1";
    }
    return "?";
}

inline QString u(const char *s) { return QString::fromUtf8(s); }

// Reads bytes with the reader of version v, as the layout commands call it after the probe.
inline DesignFileResult readAs(Ver v, const QByteArray &bytes, CDesignSheets &out)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    switch (v) {
    case Ver::V81:
        return mdlDesign2005FileIO::readDesignFile(buf, 1, out);
    case Ver::V80:
        return mdlDesign2005FileIO::readDesignFile(buf, 0, out);
    case Ver::V50:
        return mdlDesign2002FileIO::readDesignFile(buf, out);
    case Ver::V40:
        return mdlDesignFileIO::readDesignFile(buf, out);
    }
    return DesignFileResult();
}

// A small PNG behind bytes that stand for a foreign serialisation header.
inline QByteArray foreignPictureBytes()
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return testsupport::fromHex("04 2E 53 B0 11 22 33 44 6C 74 00 00") + png;
}

inline void rect(testsupport::ByteBuilder &b, int l, int t, int r, int bo) { b.i32(l).i32(t).i32(r).i32(bo); }

inline void font(testsupport::ByteBuilder &b, const char *name, float size, bool bold, bool italic, bool underline,
                 int color)
{
    b.str(u(name)).f32(size).flag(bold).flag(italic).flag(underline).i32(color);
}

inline void pageRecord(testsupport::ByteBuilder &b, int base, const char *path, float zoom, int offX, int offY)
{
    for (int i = 0; i < 6; ++i)
        b.i16(base + i);
    b.str(u(path)).f32(zoom).i32(offX).i32(offY);
}

// Page 1 of sheet 1: one object of every kind the version has.
inline void fullPage(testsupport::ByteBuilder &b, Ver v, float wwidth)
{
    pageRecord(b, 1, "C:\\pic\\back.bmp", 150.0f, 10, 20);

    b.i16(1);  // labels
    b.i32(2).str(u("ラベル（表紙）")).flag(true).u8(4).flag(true).i32(360).u8(2);
    rect(b, 100, 200, 1100, 500);
    font(b, "ＭＳ ゴシック", 10.5f, true, false, true, 0x0000FF);
    b.i32(0x00FF00);
    if (v != Ver::V40)
        b.i32(1);  // Direct
    if (v == Ver::V81)
        b.i32(1);  // Reduce

    b.i16(1);  // data fields
    b.i32(1).u8(19).i16(158).str(u("B12P20")).i16(3).i16(10).str(u("データ")).flag(true).flag(false).u8(8)
        .flag(false).i32(240).u8(4);
    rect(b, 150, 250, 1150, 550);
    font(b, "ＭＳ 明朝", 9.0f, false, true, false, 0x123456);
    b.i32(0x654321);
    if (v != Ver::V40)
        b.i32(1);  // Direct
    if (v == Ver::V81 || v == Ver::V80)
        b.i32(1);  // Reduce

    b.i16(1);  // lines
    b.i32(0).f32(100.5f).f32(200.0f).f32(3000.0f).f32(200.25f).u8(3).u8(5).i32(0x0000AA);

    b.i16(1);  // rectangles
    b.i32(2).i16(1);
    rect(b, 10, 20, 30, 40);
    b.u8(1).u8(3).i32(0xABCDEF);
    if (v != Ver::V40)
        b.i32(6);  // Pattern

    b.i16(1);  // frames: 200 twips wide with a 300 twip box, applied edge by edge
    b.i32(0).u8(3).i16(47).str(QString()).i16(1).i16(5).str(u("枠")).flag(false);
    rect(b, 500, 600, 700, 900);
    b.u8(4).f32(wwidth).u8(1).flag(false);
    font(b, "ＭＳ Ｐ明朝", 12.0f, false, false, false, 0);
    b.i32(7);

    b.i16(1);  // check marks
    b.i32(1).u8(2).i16(30).flag(true).i16(2).i16(4).str(u("○")).str(u("×")).flag(true).u8(5);
    rect(b, 1000, 1100, 1200, 1300);
    font(b, "ＭＳ ゴシック", 11.0f, false, false, false, 0x00ABCD);
    b.flag(true).i32(100).u8(1).i32(9);

    const QByteArray pic = foreignPictureBytes();
    b.i16(1);  // pictures
    b.i32(2).i16(0x2011).i16(1).i32(pic.size()).i32(0).raw(pic).i32(2);
    rect(b, 2000, 2100, 2600, 2500);
    b.u8(0).u8(1).i32(11);

    if (v != Ver::V40) {
        b.i16(1);  // circles
        b.i32(0).i32(400);
        rect(b, 3000, 3000, 3800, 3800);
        b.f32(0.0f).f32(3.14f).u8(2).u8(2).i32(12);
    }
}

inline void emptyPage(testsupport::ByteBuilder &b, Ver v)
{
    pageRecord(b, 0, "", 100.0f, 0, 0);
    for (int i = 0; i < (v == Ver::V40 ? 7 : 8); ++i)
        b.i16(0);
}

inline void header(testsupport::ByteBuilder &b, Ver v, const char *magic = "Talvor")
{
    const int major = v == Ver::V40 ? 4 : v == Ver::V50 ? 5 : 8;
    const int minor = v == Ver::V81 ? 1 : 0;
    b.str(u(magic)).i16(major).i16(minor);
}

// Two sheets: "表紙" (B4 landscape, one page with every object) and "Sheet2" (two empty pages).
inline QByteArray fixture(Ver v, float wwidth = 300.0f)
{
    testsupport::ByteBuilder b;
    header(b, v);
    b.i16(2).i16(1).i32(2).i32(0).str(u("表紙")).str(u("Sheet2"));

    b.str(u("表紙")).i32(12).i32(20639).i32(14572).i32(0).i32(1).i32(100).i32(200).i32(3).i32(2).f32(1.5f)
        .f32(-2.5f).i32(1);
    b.i16(1);
    fullPage(b, v, wwidth);

    b.str(u("Sheet2")).i32(9).i32(11907).i32(16840).i32(1).i32(0).i32(0).i32(0).i32(0).i32(2).f32(0).f32(0)
        .i32(0);
    b.i16(2);
    emptyPage(b, v);
    emptyPage(b, v);
    return b.bytes();
}

struct Ref {
    int shNo;
    int DtNo;
};

// The references of the fixture after reading: data (19, 158), frame (3, 47), check (2, 30) as stored.
inline Ref expectedDataRef(Ver v)
{
    switch (v) {
    case Ver::V81:
        return {19, 158};
    case Ver::V80:
        return {16, 149};
    case Ver::V50:
        return {20, 158};
    case Ver::V40:
        return {20, 0};
    }
    return {};
}
inline Ref expectedWakuRef(Ver v)
{
    switch (v) {
    case Ver::V81:
    case Ver::V80:
        return {3, 47};
    case Ver::V50:
        return {4, 0};
    case Ver::V40:
        return {23, 0};
    }
    return {};
}
inline Ref expectedCheckRef(Ver v)
{
    return (v == Ver::V81 || v == Ver::V80) ? Ref{2, 30} : Ref{3, 8};
}

inline void expectFont(const std::shared_ptr<CFont> &f, const char *name, float size, bool bold, bool italic,
                       bool underline, int color)
{
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Name, u(name));
    EXPECT_EQ(f->SIZE, size);
    EXPECT_EQ(f->Bold, bold);
    EXPECT_EQ(f->Italic, italic);
    EXPECT_EQ(f->Underline, underline);
    EXPECT_EQ(f->Color, color);
}

template <class O>
void expectRect(const O &o, int l, int t, int r, int b)
{
    EXPECT_EQ(o.Left, l);
    EXPECT_EQ(o.Top, t);
    EXPECT_EQ(o.Right, r);
    EXPECT_EQ(o.Bottom, b);
}

inline void expectFixtureModel(const CDesignSheets &sheets, Ver v)
{
    SCOPED_TRACE(verName(v));
    ASSERT_EQ(sheets.Count(), 2);
    auto s1 = sheets.Item(u("表紙"));
    ASSERT_TRUE(s1);
    EXPECT_EQ(sheets.Item(1).get(), s1.get());
    EXPECT_EQ(s1->Name, u("表紙"));
    EXPECT_EQ(s1->SizeNo, 12);
    EXPECT_EQ(s1->SIZE->cx, 20639);
    EXPECT_EQ(s1->SIZE->cy, 14572);
    EXPECT_EQ(s1->ShType, 0);
    EXPECT_EQ(s1->PrtMode, 1);
    EXPECT_EQ(s1->PrtPosiX, 100);
    EXPECT_EQ(s1->PrtPosiY, 200);
    EXPECT_EQ(s1->MainShNo, 3);
    EXPECT_EQ(s1->MaxPage, 2);
    EXPECT_EQ(s1->Margin->X, 1.5f);
    EXPECT_EQ(s1->Margin->Y, -2.5f);
    EXPECT_EQ(s1->Orientation, 1);
    ASSERT_EQ(s1->DPages->Count(), 1);

    auto p = s1->DPages->Item(1);
    EXPECT_EQ(p->lblNum, 1);
    EXPECT_EQ(p->DtNum, 2);
    EXPECT_EQ(p->LinNum, 3);
    EXPECT_EQ(p->SquNum, 4);
    EXPECT_EQ(p->WakuNum, 5);
    EXPECT_EQ(p->ChkNum, 6);
    EXPECT_EQ(p->PicFilePath, u("C:\\pic\\back.bmp"));
    EXPECT_EQ(p->PicFileZoom, 150.0f);
    EXPECT_EQ(p->PicFileOffX, 10);
    EXPECT_EQ(p->PicFileOffY, 20);

    ASSERT_EQ(p->Labels->Count(), 1);
    auto l = p->Labels->Item(1);
    EXPECT_EQ(l->prt, 2);
    EXPECT_EQ(l->Text, u("ラベル（表紙）"));
    EXPECT_TRUE(l->Equal);
    EXPECT_EQ(l->Align, 4);
    EXPECT_TRUE(l->WordWrap);
    EXPECT_EQ(l->RowHeight, 360);
    EXPECT_EQ(l->BorderStyle, 2);
    expectRect(*l, 100, 200, 1100, 500);
    expectFont(l->Font, "ＭＳ ゴシック", 10.5f, true, false, true, 0x0000FF);
    EXPECT_EQ(l->BorderColor, 0x00FF00);
    EXPECT_EQ(l->Direct, v == Ver::V40 ? 0 : 1);
    EXPECT_EQ(l->Reduce, v == Ver::V81 ? 1 : 2);
    EXPECT_FALSE(l->Selected);

    ASSERT_EQ(p->Datas->Count(), 1);
    auto d = p->Datas->Item(1);
    EXPECT_EQ(d->prt, 1);
    EXPECT_EQ(d->shNo, expectedDataRef(v).shNo);
    EXPECT_EQ(d->DtNo, expectedDataRef(v).DtNo);
    EXPECT_EQ(d->CellPosText, u("B12P20"));
    EXPECT_EQ(d->StartRow, 3);
    EXPECT_EQ(d->PageRows, 10);
    EXPECT_EQ(d->Text, u("データ"));
    EXPECT_TRUE(d->ZeroMode);
    EXPECT_FALSE(d->Equal);
    EXPECT_EQ(d->Align, 8);
    EXPECT_FALSE(d->WordWrap);
    EXPECT_EQ(d->RowHeight, 240);
    EXPECT_EQ(d->BorderStyle, 4);
    expectRect(*d, 150, 250, 1150, 550);
    expectFont(d->Font, "ＭＳ 明朝", 9.0f, false, true, false, 0x123456);
    EXPECT_EQ(d->BorderColor, 0x654321);
    EXPECT_EQ(d->Direct, v == Ver::V40 ? 0 : 1);
    EXPECT_EQ(d->Reduce, (v == Ver::V81 || v == Ver::V80) ? 1 : 0);

    ASSERT_EQ(p->Lines->Count(), 1);
    auto ln = p->Lines->Item(1);
    EXPECT_EQ(ln->prt, 0);
    EXPECT_EQ(ln->Pos1->X, 100.5f);
    EXPECT_EQ(ln->Pos1->Y, 200.0f);
    EXPECT_EQ(ln->Pos2->X, 3000.0f);
    EXPECT_EQ(ln->Pos2->Y, 200.25f);
    EXPECT_EQ(ln->BorderStyle, 3);
    EXPECT_EQ(ln->BorderWidth, 5);
    EXPECT_EQ(ln->BorderColor, 0x0000AA);

    ASSERT_EQ(p->Squares->Count(), 1);
    auto sq = p->Squares->Item(1);
    EXPECT_EQ(sq->prt, 2);
    EXPECT_EQ(sq->Shape, 1);
    expectRect(*sq, 10, 20, 30, 40);
    EXPECT_EQ(sq->BorderStyle, 1);
    EXPECT_EQ(sq->BorderWidth, 3);
    EXPECT_EQ(sq->BorderColor, 0xABCDEF);
    EXPECT_EQ(sq->Pattern, v == Ver::V40 ? 1 : 6);

    ASSERT_EQ(p->Wakus->Count(), 1);
    auto w = p->Wakus->Item(1);
    EXPECT_EQ(w->prt, 0);
    EXPECT_EQ(w->shNo, expectedWakuRef(v).shNo);
    EXPECT_EQ(w->DtNo, expectedWakuRef(v).DtNo);
    EXPECT_EQ(w->CellPosText, QString());
    EXPECT_EQ(w->StartRow, 1);
    EXPECT_EQ(w->PageRows, 5);
    EXPECT_EQ(w->Text, u("枠"));
    EXPECT_FALSE(w->ZeroMode);
    expectRect(*w, 500, 600, 700, 900);
    EXPECT_EQ(w->WNum, 4);
    EXPECT_EQ(w->WWidth, 300);
    EXPECT_EQ(w->Align, 1);
    EXPECT_FALSE(w->WPrint);
    expectFont(w->Font, "ＭＳ Ｐ明朝", 12.0f, false, false, false, 0);
    EXPECT_EQ(w->BorderColor, 7);

    ASSERT_EQ(p->Checks->Count(), 1);
    auto c = p->Checks->Item(1);
    EXPECT_EQ(c->prt, 1);
    EXPECT_EQ(c->shNo, expectedCheckRef(v).shNo);
    EXPECT_EQ(c->DtNo, expectedCheckRef(v).DtNo);
    EXPECT_TRUE(c->bDt);
    EXPECT_EQ(c->StartRow, 2);
    EXPECT_EQ(c->PageRows, 4);
    EXPECT_EQ(c->Text1, u("○"));
    EXPECT_EQ(c->Text2, u("×"));
    EXPECT_TRUE(c->Equal);
    EXPECT_EQ(c->Align, 5);
    expectRect(*c, 1000, 1100, 1200, 1300);
    expectFont(c->Font, "ＭＳ ゴシック", 11.0f, false, false, false, 0x00ABCD);
    EXPECT_TRUE(c->WordWrap);
    EXPECT_EQ(c->RowHeight, 100);
    EXPECT_EQ(c->BorderStyle, 1);
    EXPECT_EQ(c->BorderColor, 9);

    ASSERT_EQ(p->Pics->Count(), 1);
    auto pic = p->Pics->Item(1);
    EXPECT_EQ(pic->prt, 2);
    ASSERT_TRUE(pic->pic);
    EXPECT_EQ(pic->pic->storedBytes(), foreignPictureBytes());
    EXPECT_FALSE(pic->pic->isOwnContainer());
    EXPECT_EQ(pic->pic->format(), u("PNG"));
    EXPECT_EQ(pic->pic->toImage().size(), QSize(3, 2));
    EXPECT_EQ(pic->PicZoom, 2);
    expectRect(*pic, 2000, 2100, 2600, 2500);
    EXPECT_EQ(pic->BorderStyle, 1);
    EXPECT_EQ(pic->BorderColor, 11);

    if (v == Ver::V40) {
        EXPECT_EQ(p->Cirs->Count(), 0);
    } else {
        ASSERT_EQ(p->Cirs->Count(), 1);
        auto ci = p->Cirs->Item(1);
        EXPECT_EQ(ci->prt, 0);
        EXPECT_EQ(ci->rd, 400);
        expectRect(*ci, 3000, 3000, 3800, 3800);
        EXPECT_EQ(ci->StAn, 0.0f);
        EXPECT_EQ(ci->EdAn, 3.14f);
        EXPECT_EQ(ci->BorderStyle, 2);
        EXPECT_EQ(ci->BorderWidth, 2);
        EXPECT_EQ(ci->BorderColor, 12);
    }

    auto s2 = sheets.Item(2);
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->Name, u("Sheet2"));
    EXPECT_EQ(sheets.Item(u("SHEET2")).get(), s2.get());
    EXPECT_EQ(s2->ShType, 1);
    EXPECT_EQ(s2->MaxPage, 2);
    ASSERT_EQ(s2->DPages->Count(), 2);
    for (int i = 1; i <= 2; ++i) {
        auto pg = s2->DPages->Item(i);
        EXPECT_EQ(pg->PicFileZoom, 100.0f);
        EXPECT_EQ(pg->Labels->Count() + pg->Datas->Count() + pg->Lines->Count() + pg->Squares->Count()
                      + pg->Wakus->Count() + pg->Checks->Count() + pg->Pics->Count() + pg->Cirs->Count(),
                  0);
    }
}

}  // namespace layoutfixtures
