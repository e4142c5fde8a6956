// The property window's edits: conversion, checks and the write into the selected objects.
#include "designer/PropertyModel.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/DesignView.h"
#include "designer/mdlChangeFont.h"
#include "designer/mdlChangeRect.h"
#include "designer/mdlDesign.h"
#include "platform/WidthConv.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"

#include <cmath>

using designValues::CByte;
using designValues::CRound;
using designValues::FirstDigit;
using designValues::Val;

namespace {

const QString kOffPaper = QStringLiteral("シートをはみ出すコントロールが在るので変更できません。");
const QString kInvalid = QStringLiteral("値が不正です。");
const QString kNotZero = QStringLiteral("0以上の数値を入力してください。");
const QString kNoRows = QStringLiteral("この項目を持たないコントロール（データ参照元が「名簿」や「営業所一覧」でないコントロール）\n"
                                       "が在るので変更できません。");

PropertyChange refused(const QString &text)
{
    PropertyChange c;
    c.refusal = {text, QString(), false};
    return c;
}

PropertyChange conversionError(int number)
{
    PropertyChange c;
    c.error = MdlErrTrap::MakeError(number, QStringLiteral("frmProperty"));
    return c;
}

bool inRange(int v, int from, int to) { return v >= from && v <= to; }

bool sourceHasRows(int kind, int source, bool startRow)
{
    const bool listed = source == 3 || source == 6 || source == 10 || inRange(source, 11, 19);
    switch (kind) {
    case PrintStyleData: return listed || (startRow && source == 21);
    case PrintStyleWaku: return listed;
    case PrintStyleChk:
        return startRow ? (source == 0 || source == 3 || inRange(source, 5, 15)) : (source == 3 || inRange(source, 5, 13));
    }
    return true;
}

}  // namespace

PropertyChange PropertyModel::ChangeData(const QString &key, const QString &text)
{
    auto is = [&](const char *k) { return key == QLatin1String(k); };
    PropertyChange ok;
    ok.accepted = true;
    ok.fontChanged = designObject::hasFont(m_kind);
    auto accept = [&]() {
        gDesignChanged = true;
        return ok;
    };
    const std::shared_ptr<CDesignPage> &page = mobjPage;
    CDesignSheet *s = mobjSheet.get();

    // Rows of the sheet.
    if (is("ID0003") || is("ID0004") || is("ID0005") || is("ID0006") || is("ID0008") || is("ID0009") ||
        is("ID0010") || is("ID0011") || is("ID0801") || is("ID0802") || is("ID0100")) {
        if (!s || !s->SIZE)
            return refused(kInvalid);
        const double v = Val(text);
        if (is("ID0003") || is("ID0006")) {
            const auto n = CRound(v);
            if (!n)
                return conversionError(MdlErrTrap::errOverflow);
            ok.pagesChanged = true;
            if (is("ID0003")) {
                s->MainShNo = *n;
            } else {
                s->ShType = *n;
                // The window then shows page 1, the only page of a one-page sheet.
                if (mfrmDesign && mfrmDesign->mintCurPage != 1) {
                    mdlSelectControl::ClearSelectControl(mfrmDesign->Tag, mfrmDesign->mintCurPage);
                    mfrmDesign->mintCurPage = 1;
                    mfrmDesign->ClearHandles();
                    mfrmDesign->MakeHandles();
                    mfrmDesign->mCurHandle.reset();
                }
            }
            return accept();
        }
        if (is("ID0004") || is("ID0005") || is("ID0010") || is("ID0011")) {
            msngNewCx = float(s->SIZE->cx);
            msngNewCy = float(s->SIZE->cy);
            PaperChange r;
            if (is("ID0004")) {
                const auto sizeNo = CRound(v + 1);
                if (!sizeNo)
                    return conversionError(MdlErrTrap::errOverflow);
                r = ChangePaperSize(*sizeNo);
            } else if (is("ID0005")) {
                const auto orientation = CRound(v);
                if (!orientation)
                    return conversionError(MdlErrTrap::errOverflow);
                r = ChangeOrientation(*orientation);
            } else {
                const auto twips = CRound(v * designValues::kTwipsPerCm);
                if (!twips)
                    return conversionError(MdlErrTrap::errOverflow);
                (is("ID0010") ? msngNewCy : msngNewCx) = float(*twips);
                r = ChangePaperSize(42);
                if (r == PaperChange::Accepted)
                    s->SizeNo = 42;
            }
            if (r == PaperChange::OffPaper)
                return refused(kOffPaper);
            if (r == PaperChange::Invalid)
                return refused(kInvalid);
            ok.sizeChanged = true;
            ok.pagesChanged = true;
            return accept();
        }
        if (is("ID0008") || is("ID0009")) {
            if (v < -9 || v > 9)
                return refused(QStringLiteral("-9～9cmの間で入力してください"));
            if (!s->Margin)
                s->Margin = std::make_shared<CPoint>();
            (is("ID0008") ? s->Margin->X : s->Margin->Y) = float(*CRound(v * designValues::kTwipsPerCm));
            return accept();
        }
        if (is("ID0801") || is("ID0802")) {
            if (v < -9 || v > 50)
                return refused(QStringLiteral("-9～50cmの間で入力してください"));
            (is("ID0801") ? s->PrtPosiX : s->PrtPosiY) = *CRound(v * designValues::kTwipsPerCm);
            return accept();
        }
        // ID0100
        const auto mode = FirstDigit(text);
        if (!mode)
            return conversionError(MdlErrTrap::errTypeMismatch);
        s->PrtMode = *mode;
        if (*mode == 1) {
            // Two pages side by side on portrait paper, one under the other on landscape.
            if (s->Orientation == 0) {
                s->PrtPosiX = s->SIZE->cx;
                s->PrtPosiY = 0;
            } else {
                s->PrtPosiX = 0;
                s->PrtPosiY = s->SIZE->cy;
            }
        }
        return accept();
    }

    if (is("ID0101") || is("ID0207") || is("ID0401") || is("ID0702")) {
        const auto digit = FirstDigit(text);
        if (!digit)
            return conversionError(MdlErrTrap::errTypeMismatch);
        if (is("ID0101"))
            designObject::forEachSelected(page, [&](auto &o) { o.prt = *digit; });
        else if (is("ID0207"))
            designObject::forEachSelected<CDataPrintStyle, CWakuPrintStyle>(page, [&](auto &o) { o.ZeroMode = *digit != 0; });
        else if (is("ID0401"))
            designObject::forEachSelected<CSquarePrintStyle>(page, [&](auto &o) { o.Shape = int16_t(*digit); });
        else
            designObject::forEachSelected<CPicPrintStyle>(page, [&](auto &o) { o.PicZoom = *digit; });
        return accept();
    }
    if (is("ID0102")) {
        designObject::forEachSelected<CLabelPrintStyle>(page, [&](auto &o) { o.Text = text; });
        return accept();
    }
    if (is("ID0603") || is("ID0604")) {
        designObject::forEachSelected<CChkPrintStyle>(page, [&](auto &o) { (is("ID0603") ? o.Text1 : o.Text2) = text; });
        return accept();
    }
    if (is("ID0103") || is("ID0104") || is("ID0105") || is("ID0106")) {
        const double v = Val(text);
        if ((is("ID0105") || is("ID0106")) && v == 0)
            return refused(kNotZero);
        const auto twips = CRound(v * designValues::kTwipsPerCm);
        if (!twips)
            return conversionError(MdlErrTrap::errOverflow);
        bool done = false;
        if (mfrmDesign) {
            if (is("ID0103"))
                done = mdlChangeRect::ChangeLeft(*mfrmDesign, *twips);
            else if (is("ID0104"))
                done = mdlChangeRect::ChangeTop(*mfrmDesign, *twips);
            else if (is("ID0105"))
                done = mdlChangeRect::ChangeWidth(*mfrmDesign, *twips);
            else
                done = mdlChangeRect::ChangeHeight(*mfrmDesign, *twips);
        }
        if (!done)
            return refused(kOffPaper);
        return accept();
    }
    if (is("ID0107") || is("ID0110") || is("ID0504") || is("ID0114") || is("ID0115") || is("ID0116")) {
        const bool on = Val(text) != 0;
        if (is("ID0107"))
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle, CChkPrintStyle>(page, [&](auto &o) { o.Equal = on; });
        else if (is("ID0110"))
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle>(page, [&](auto &o) { o.WordWrap = on; });
        else if (is("ID0504"))
            designObject::forEachSelected<CWakuPrintStyle>(page, [&](auto &o) { o.WPrint = on; });
        else if (is("ID0114"))
            mdlChangeFont::ChangeFontBold(mfrmDesign, on);
        else if (is("ID0115"))
            mdlChangeFont::ChangeFontItalic(mfrmDesign, on);
        else
            mdlChangeFont::ChangeFontUnderline(mfrmDesign, on);
        return accept();
    }
    if (is("ID0108") || is("ID0109") || is("ID0120") || is("ID0121") || is("ID0305") || is("ID0307") ||
        is("ID0503") || is("ID0201") || is("ID0601") || is("ID0306")) {
        const auto b = CByte(Val(text));
        if (!b)
            return conversionError(MdlErrTrap::errOverflow);
        const int v = *b;
        if (is("ID0108")) {
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle, CChkPrintStyle>(page, [&](auto &o) { o.Align = v; });
        } else if (is("ID0109")) {
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle>(page, [&](auto &o) { o.BorderStyle = v; });
        } else if (is("ID0120")) {
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle>(page, [&](auto &o) { o.Direct = v; });
        } else if (is("ID0121")) {
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle>(page, [&](auto &o) { o.Reduce = v; });
        } else if (is("ID0305")) {
            designObject::forEachSelected<CLinePrintStyle, CSquarePrintStyle, CCirPrintStyle>(page, [&](auto &o) { o.BorderStyle = v; });
        } else if (is("ID0306")) {
            if (v < 1 || v > 20)
                return refused(QStringLiteral("(1 ≦ 入力値 ≦ 20)にして下さい。"));
            designObject::forEachSelected<CLinePrintStyle, CSquarePrintStyle, CCirPrintStyle>(page, [&](auto &o) { o.BorderWidth = v; });
        } else if (is("ID0307")) {
            designObject::forEachSelected<CPicPrintStyle>(page, [&](auto &o) { o.BorderStyle = v; });
        } else if (is("ID0503")) {
            designObject::forEachSelected<CWakuPrintStyle>(page, [&](auto &o) { o.Align = v; });
        } else if (is("ID0201")) {
            designObject::forEachSelected<CDataPrintStyle, CWakuPrintStyle>(page, [&](auto &o) {
                if (o.shNo != v) {
                    o.shNo = v;
                    o.DtNo = 0;
                }
            });
            ok.pagesChanged = true;
        } else {
            designObject::forEachSelected<CChkPrintStyle>(page, [&](auto &o) {
                if (o.shNo != v) {
                    o.shNo = v;
                    o.DtNo = 0;
                }
            });
        }
        return accept();
    }
    if (is("ID0112")) {
        mdlChangeFont::ChangeFontName(mfrmDesign, text);
        return accept();
    }
    if (is("ID0113")) {
        const auto size = MdlMain::TextToNumber(text);
        if (!size)
            return conversionError(MdlErrTrap::errTypeMismatch);
        mdlChangeFont::ChangeFontSize(mfrmDesign, *size);
        return accept();
    }
    if (is("ID0117") || is("ID0118")) {
        const auto index = CRound(Val(text));
        if (!index)
            return conversionError(MdlErrTrap::errOverflow);
        const int32_t color = IndexToColor(*index);
        if (is("ID0117"))
            designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle, CWakuPrintStyle, CChkPrintStyle>(page, [&](auto &o) {
                if (o.Font)
                    o.Font->Color = color;
            });
        else
            designObject::forEachSelected(page, [&](auto &o) { o.BorderColor = color; });
        return accept();
    }
    if (is("ID0202")) {
        int source = -1;
        if (const auto *data = std::get_if<std::shared_ptr<CDataPrintStyle>>(&mobjTarget); data && *data)
            source = (*data)->shNo;
        else if (const auto *waku = std::get_if<std::shared_ptr<CWakuPrintStyle>>(&mobjTarget); waku && *waku)
            source = (*waku)->shNo;
        if (source == 23) {
            if (!IsCellName(text))
                return refused(LoadResString(15021));
            const QString reference = platform::width::toNarrow(text).trimmed().toUpper();
            std::visit(
                [&](const auto &p) {
                    if constexpr (requires { p->CellPosText; })
                        if (p)
                            p->CellPosText = reference;
                },
                mobjTarget);
            designObject::forEachSelected<CDataPrintStyle, CWakuPrintStyle>(page, [&](auto &o) {
                if (o.shNo == 23)
                    o.CellPosText = reference;
            });
            ok.pagesChanged = true;
            return accept();
        }
        const auto item = CRound(Val(text));
        if (!item)
            return conversionError(MdlErrTrap::errOverflow);
        designObject::forEachSelected<CDataPrintStyle, CWakuPrintStyle>(page, [&](auto &o) {
            if (o.shNo == source)
                o.DtNo = *item;
        });
        return accept();
    }
    if (is("ID0602")) {
        const auto item = CRound(Val(text));
        if (!item)
            return conversionError(MdlErrTrap::errOverflow);
        int source = -1;
        if (const auto *chk = std::get_if<std::shared_ptr<CChkPrintStyle>>(&mobjTarget); chk && *chk)
            source = (*chk)->shNo;
        designObject::forEachSelected<CChkPrintStyle>(page, [&](auto &o) {
            if (o.shNo == source)
                o.DtNo = *item;
        });
        return accept();
    }
    if (is("ID0204") || is("ID0205")) {
        const bool startRow = is("ID0204");
        // Plain digits only; the rows per page are stored in 16 bits.
        const auto n = designValues::PlainDigits(text);
        if (!n || (startRow ? (*n < 1 || *n > 99) : (*n < 1 || *n > 32767)))
            return refused(kInvalid);
        bool allHaveRows = true;
        designObject::forEachSelected(page, [&](auto &o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, CDataPrintStyle>)
                allHaveRows = allHaveRows && sourceHasRows(PrintStyleData, o.shNo, startRow);
            else if constexpr (std::is_same_v<T, CWakuPrintStyle>)
                allHaveRows = allHaveRows && sourceHasRows(PrintStyleWaku, o.shNo, startRow);
            else if constexpr (std::is_same_v<T, CChkPrintStyle>)
                allHaveRows = allHaveRows && sourceHasRows(PrintStyleChk, o.shNo, startRow);
        });
        if (!allHaveRows)
            return refused(kNoRows);
        const int32_t v = int32_t(*n);
        designObject::forEachSelected<CDataPrintStyle, CWakuPrintStyle, CChkPrintStyle>(page, [&](auto &o) {
            (startRow ? o.StartRow : o.PageRows) = v;
        });
        ok.pagesChanged = !startRow;
        return accept();
    }
    if (is("ID0301") || is("ID0302") || is("ID0303") || is("ID0304")) {
        const float v = float(Val(text) * designValues::kTwipsPerCm);
        bool done = false;
        if (mfrmDesign) {
            if (is("ID0301"))
                done = mdlChangeRect::ChangeLineX1(*mfrmDesign, v);
            else if (is("ID0302"))
                done = mdlChangeRect::ChangeLineY1(*mfrmDesign, v);
            else if (is("ID0303"))
                done = mdlChangeRect::ChangeLineX2(*mfrmDesign, v);
            else
                done = mdlChangeRect::ChangeLineY2(*mfrmDesign, v);
        }
        if (!done)
            return refused(kOffPaper);
        return accept();
    }
    if (is("ID0308")) {
        const auto pattern = CRound(Val(text));
        if (!pattern)
            return conversionError(MdlErrTrap::errOverflow);
        designObject::forEachSelected<CSquarePrintStyle>(page, [&](auto &o) { o.Pattern = *pattern; });
        return accept();
    }
    if (is("ID0501")) {
        const auto number = MdlMain::TextToNumber(text);
        if (!number)
            return conversionError(MdlErrTrap::errTypeMismatch);
        const auto b = CByte(*number);
        if (!b)
            return conversionError(MdlErrTrap::errOverflow);
        if (*b < 1 || *b > 99)
            return refused(QStringLiteral("(1 ≦ 入力値 ≦ 99)にして下さい。"));
        designObject::forEachSelected<CWakuPrintStyle>(page, [&](auto &o) { o.WNum = *b; });
        return accept();
    }
    if (is("ID0502")) {
        const double w = Val(text) * designValues::kTwipsPerCm;
        bool fits = w > 0;
        designObject::forEachSelected<CWakuPrintStyle>(page, [&](auto &o) { fits = fits && w <= o.Width(); });
        const auto twips = CRound(w);
        if (!fits || !twips)
            return refused(kInvalid);
        designObject::forEachSelected<CWakuPrintStyle>(page, [&](auto &o) { o.WWidth = *twips; });
        return accept();
    }
    if (is("ID0901")) {
        const auto r = CRound(Val(text) * designValues::kTwipsPerCm);
        if (!r || *r <= 0)
            return refused(kNotZero);
        const int64_t limitX = int64_t(s && s->SIZE ? s->SIZE->cx : 0) - designValues::kMargin;
        const int64_t limitY = int64_t(s && s->SIZE ? s->SIZE->cy : 0) - designValues::kMargin;
        bool fits = true;
        designObject::forEachSelected<CCirPrintStyle>(page, [&](auto &o) {
            fits = fits && int64_t(o.Left) + 2 * int64_t(*r) <= limitX && int64_t(o.Top) + 2 * int64_t(*r) <= limitY;
        });
        if (!fits)
            return refused(kOffPaper);
        designObject::forEachSelected<CCirPrintStyle>(page, [&](auto &o) {
            o.rd = *r;
            o.Right = o.Left + 2 * *r;
            o.Bottom = o.Top + 2 * *r;
        });
        if (mfrmDesign)
            mfrmDesign->SetGrabPos();
        return accept();
    }
    if (is("ID0902") || is("ID0903")) {
        const float angle = float(Val(text) * 3.14 / 180.0);
        designObject::forEachSelected<CCirPrintStyle>(page, [&](auto &o) { (is("ID0902") ? o.StAn : o.EdAn) = angle; });
        return accept();
    }
    // The picture row is edited through its own button.
    return ok;
}
