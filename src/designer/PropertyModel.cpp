#include "designer/PropertyModel.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/DesignView.h"
#include "designer/ScreenFonts.h"
#include "designer/mdlChangeFont.h"
#include "designer/mdlChangeRect.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"
#include "layout/mdlGetPaperSize.h"
#include "platform/WidthConv.h"
#include "print/data/PrintDataContext.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/mdlGetData.h"
#include "print/data/mdlPageCount.h"
#include "print/data/vbFormat.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"

#include <cmath>
#include <cstdlib>
#include <set>

using designValues::Coded;
using designValues::CRound;
using designValues::TwipsToCm;
using designValues::Val;

namespace {

using designObject::isOneOf;
using designObject::withObject;

const int32_t kColors[8] = {0, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};

int yesNo(bool v) { return v ? 1 : 0; }

QString joined(const QStringList &names, bool trailingBar)
{
    QStringList entries;
    for (int i = 0; i < names.size(); ++i)
        entries << QString::number(i) + QStringLiteral(" - ") + names.at(i);
    QString text = entries.join(QLatin1Char('|'));
    if (trailingBar && !entries.isEmpty())
        text += QLatin1Char('|');
    return text;
}

QString itemText(const QStringList &names, int item)
{
    if (item < 0 || item >= names.size())
        return QString();
    return QString::number(item) + QStringLiteral(" - ") + names.at(item);
}

}  // namespace

std::pair<int, int> PropertyModel::rowRange(int kind)
{
    switch (kind) {
    case 0: return {3100, 13};
    case 1: return {3200, 19};
    case 2: return {3300, 24};
    case 3: return {3400, 8};
    case 4: return {3500, 10};
    case 5: return {3600, 22};
    case 6: return {3700, 19};
    case 7: return {3750, 9};
    case 8: return {3770, 9};
    }
    return {0, 0};
}

void PropertyModel::ShowProperty(DesignView *view)
{
    const DesignerState &d = gDesigner();
    const int kind = d.gSelKind;
    mfrmDesign = view;
    mobjSheet = view ? view->sheet() : nullptr;
    mobjPage = view ? view->page() : nullptr;
    if (kind < 0 || kind > 8) {
        m_rows.clear();
        return;
    }
    m_title = LoadResString(3000 + kind);
    m_kind = kind;
    mobjTarget = kind == 0 ? DesignObject() : d.gSelSource;
    const auto [base, count] = rowRange(kind);
    BuildRows(base, count);
    ShowValues();
}

void PropertyModel::BuildRows(int base, int count)
{
    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        const QString text = LoadResString(base + i);
        m_rows.append({text.left(6), text.mid(7), QString()});
    }
}

void PropertyModel::ShowValues()
{
    for (PropertyRow &row : m_rows)
        row.value = m_kind == 0 ? sheetValue(row.key) : objectValue(row.key);
}

QString PropertyModel::value(const QString &key) const
{
    for (const PropertyRow &row : m_rows)
        if (row.key == key)
            return row.value;
    return QString();
}

QString PropertyModel::sheetValue(const QString &key) const
{
    const CDesignSheet *s = mobjSheet.get();
    if (!s)
        return QString();
    const int32_t cx = s->SIZE ? s->SIZE->cx : 0, cy = s->SIZE ? s->SIZE->cy : 0;
    if (key == QLatin1String("ID0001"))
        return s->Name;
    if (key == QLatin1String("ID0003"))
        return Coded(s->MainShNo, 4050, 14);
    if (key == QLatin1String("ID0004"))
        return Coded(s->SizeNo - 1, 4001, 42);
    if (key == QLatin1String("ID0005"))
        return Coded(s->Orientation, 3870, 2);
    if (key == QLatin1String("ID0006"))
        return Coded(s->ShType, 3910, 2);
    if (key == QLatin1String("ID0007"))
        return QString::number(mdlPageCount::GetSheetPageCount(*s));
    if (key == QLatin1String("ID0008"))
        return s->Margin ? TwipsToCm(s->Margin->X) : QString();
    if (key == QLatin1String("ID0009"))
        return s->Margin ? TwipsToCm(s->Margin->Y) : QString();
    if (key == QLatin1String("ID0010"))
        return TwipsToCm(cy);
    if (key == QLatin1String("ID0011"))
        return TwipsToCm(cx);
    if (key == QLatin1String("ID0100"))
        return Coded(std::abs(s->PrtMode), 3914, 2);
    if (key == QLatin1String("ID0801"))
        return TwipsToCm(s->PrtPosiX);
    if (key == QLatin1String("ID0802"))
        return TwipsToCm(s->PrtPosiY);
    return QString();
}

QString PropertyModel::objectValue(const QString &key) const
{
    QString v;
    const int kind = m_kind;
    const int sheetType = mobjSheet ? mobjSheet->ShType : 1;
    const int dataPage = mfrmDesign ? mfrmDesign->DtCurrentPage() : 1;
    withObject(mobjTarget, [&](const auto &o) {
        using T = std::decay_t<decltype(o)>;
        constexpr bool box = std::is_base_of_v<RectMembers, T>;
        auto is = [&](const char *k) { return key == QLatin1String(k); };
        if (is("ID0101")) {
            v = Coded(std::abs(o.prt), 3800, 3);
        } else if (is("ID0102")) {
            if constexpr (requires { o.Text; })
                v = o.Text;
        } else if (is("ID0103") || is("ID0104") || is("ID0105") || is("ID0106")) {
            if constexpr (box)
                v = TwipsToCm(is("ID0103") ? o.Left : is("ID0104") ? o.Top : is("ID0105") ? o.Width() : o.Height());
        } else if (is("ID0107")) {
            if constexpr (requires { o.Equal; })
                v = Coded(yesNo(o.Equal), 3805, 2);
        } else if (is("ID0108")) {
            if constexpr (requires { o.Align; })
                v = Coded(o.Align, 3810, 9);
        } else if (is("ID0109")) {
            if constexpr (requires { o.BorderStyle; })
                v = Coded(o.BorderStyle, 3840, 5);
        } else if (is("ID0110")) {
            if constexpr (requires { o.WordWrap; })
                v = Coded(yesNo(o.WordWrap), 3805, 2);
        } else if (is("ID0112") || is("ID0113") || is("ID0114") || is("ID0115") || is("ID0116") || is("ID0117")) {
            if constexpr (requires { o.Font; }) {
                if (const CFont *f = o.Font.get()) {
                    if (is("ID0112"))
                        v = f->Name;
                    else if (is("ID0113"))
                        v = QString::number(double(f->SIZE));
                    else if (is("ID0117"))
                        v = Coded(ColorToIndex(f->Color), 3920, 8);
                    else
                        v = Coded(yesNo(is("ID0114") ? f->Bold : is("ID0115") ? f->Italic : f->Underline), 3805, 2);
                }
            }
        } else if (is("ID0118")) {
            v = Coded(ColorToIndex(o.BorderColor), 3920, 8);
        } else if (is("ID0120")) {
            if constexpr (requires { o.Direct; })
                v = Coded(o.Direct, 9570, 2);
        } else if (is("ID0121")) {
            if constexpr (requires { o.Reduce; })
                v = Coded(o.Reduce, 3875, 3);
        } else if (is("ID0201") || is("ID0202") || is("ID0203")) {
            if constexpr (isOneOf<T, CDataPrintStyle, CWakuPrintStyle>) {
                if (is("ID0201")) {
                    v = Coded(o.shNo, 4500, 24);
                } else if (is("ID0202")) {
                    v = o.shNo == 23 ? o.CellPosText
                                     : itemText(mdlGetData::DataItemNames(currentPrintDataContext(), o.shNo), o.DtNo);
                } else {
                    v = mdlGetData::GetPrintData(sheetType, kind, o.shNo, o.DtNo, o.CellPosText, o.StartRow,
                                                 o.PageRows, o.ZeroMode, dataPage, 1);
                }
            }
        } else if (is("ID0204")) {
            if constexpr (requires { o.StartRow; })
                v = QString::number(o.StartRow);
        } else if (is("ID0205")) {
            if constexpr (requires { o.PageRows; })
                v = QString::number(o.PageRows);
        } else if (is("ID0207")) {
            if constexpr (requires { o.ZeroMode; })
                v = Coded(yesNo(o.ZeroMode), 3805, 2);
        } else if (is("ID0301") || is("ID0302") || is("ID0303") || is("ID0304")) {
            if constexpr (std::is_same_v<T, CLinePrintStyle>) {
                if (o.Pos1 && o.Pos2)
                    v = TwipsToCm(is("ID0301")   ? o.Pos1->X
                                  : is("ID0302") ? o.Pos1->Y
                                  : is("ID0303") ? o.Pos2->X
                                                 : o.Pos2->Y);
            }
        } else if (is("ID0305")) {
            if constexpr (isOneOf<T, CLinePrintStyle, CSquarePrintStyle, CCirPrintStyle>)
                v = Coded(o.BorderStyle, 3850, 5);
        } else if (is("ID0306")) {
            if constexpr (isOneOf<T, CLinePrintStyle, CSquarePrintStyle, CCirPrintStyle>)
                v = QString::number(o.BorderWidth);
        } else if (is("ID0307")) {
            if constexpr (std::is_same_v<T, CPicPrintStyle>)
                v = Coded(o.BorderStyle, 3840, 5);
        } else if (is("ID0308")) {
            if constexpr (std::is_same_v<T, CSquarePrintStyle>)
                v = Coded(o.Pattern, 9550, 8);
        } else if (is("ID0401")) {
            if constexpr (std::is_same_v<T, CSquarePrintStyle>)
                v = Coded(o.Shape, 4100, 2);
        } else if (is("ID0501") || is("ID0502") || is("ID0503") || is("ID0504")) {
            if constexpr (std::is_same_v<T, CWakuPrintStyle>) {
                if (is("ID0501"))
                    v = QString::number(o.WNum);
                else if (is("ID0502"))
                    v = TwipsToCm(o.WWidth);
                else if (is("ID0503"))
                    v = Coded(o.Align, 3830, 2);
                else
                    v = Coded(yesNo(o.WPrint), 3805, 2);
            }
        } else if (is("ID0601") || is("ID0602") || is("ID0603") || is("ID0604")) {
            if constexpr (std::is_same_v<T, CChkPrintStyle>) {
                if (is("ID0601"))
                    v = Coded(o.shNo, 8000, 16);
                else if (is("ID0602"))
                    v = itemText(mdlGetData::CheckItemNames(o.shNo), o.DtNo);
                else
                    v = is("ID0603") ? o.Text1 : o.Text2;
            }
        } else if (is("ID0701") || is("ID0702")) {
            if constexpr (std::is_same_v<T, CPicPrintStyle>) {
                if (is("ID0701"))
                    v = o.pic && o.pic->hasImage() ? QStringLiteral("(画像)") : QStringLiteral("(なし)");
                else
                    v = Coded(o.PicZoom, 4150, 3);
            }
        } else if (is("ID0901") || is("ID0902") || is("ID0903")) {
            if constexpr (std::is_same_v<T, CCirPrintStyle>) {
                if (is("ID0901"))
                    v = TwipsToCm(o.rd);
                else
                    v = vbFormat::formatNumber(double(is("ID0902") ? o.StAn : o.EdAn) * 180.0 / 3.14,
                                               QStringLiteral("0.000"));
            }
        }
    });
    return v;
}

bool PropertyModel::IsReadOnly(const QString &key)
{
    return key == QLatin1String("ID0001") || key == QLatin1String("ID0007") || key == QLatin1String("ID0203");
}

QString PropertyModel::ResListText(int base, int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QString::number(i) + QStringLiteral(" - ") + LoadResString(base + i);
    return entries.join(QLatin1Char('|'));
}

QString PropertyModel::DataSourceList(bool forData)
{
    const int base = forData ? 4500 : 8000, count = forData ? 24 : 16;
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(i) + QStringLiteral(" - ") + LoadResString(base + i) + QLatin1Char('|');
    return text;
}

QString PropertyModel::DataItemList(int source)
{
    if (source == 23)
        return QString();
    const QStringList names = mdlGetData::DataItemNames(currentPrintDataContext(), source);
    return joined(names, source == 0 || source == 6 || source == 9);
}

QString PropertyModel::CheckItemList(int source) { return joined(mdlGetData::CheckItemNames(source), false); }

QString PropertyModel::fontList()
{
    if (!m_fontListBuilt) {
        const ScreenFonts fonts;
        for (int i = 0; i < fonts.Count(); ++i)
            mstrFontList += fonts.Item(i) + QLatin1Char('|');
        m_fontListBuilt = true;
    }
    return mstrFontList;
}

QString PropertyModel::SetRowList(const QString &key)
{
    auto is = [&](const char *k) { return key == QLatin1String(k); };
    if (is("ID0003"))
        return ResListText(4050, 14);
    if (is("ID0004"))
        return ResListText(4001, 42);
    if (is("ID0005"))
        return ResListText(3870, 2);
    if (is("ID0006"))
        return ResListText(3910, 2);
    if (is("ID0100"))
        return ResListText(3914, 2);
    if (is("ID0101"))
        return ResListText(3800, 3);
    if (is("ID0107") || is("ID0110") || is("ID0114") || is("ID0115") || is("ID0116") || is("ID0207") || is("ID0504"))
        return ResListText(3805, 2);
    if (is("ID0108"))
        return ResListText(3810, 9);
    if (is("ID0109"))
        return ResListText(3840, 5);
    if (is("ID0121"))
        return ResListText(3875, 3);
    if (is("ID0112"))
        return fontList();
    if (is("ID0113")) {
        QString text;
        for (int i = 0; i < 22; ++i)
            text += QLatin1Char('|') + LoadResString(3880 + i);
        return text;
    }
    if (is("ID0117") || is("ID0118"))
        return ResListText(3920, 8);
    if (is("ID0120"))
        return ResListText(9570, 2);
    if (is("ID0201"))
        return DataSourceList(true);
    if (is("ID0202")) {
        QString list;
        withObject(mobjTarget, [&](const auto &o) {
            if constexpr (requires { o.CellPosText; })
                list = DataItemList(o.shNo);
        });
        return list;
    }
    if (is("ID0305"))
        return ResListText(3850, 5);
    if (is("ID0307"))
        return ResListText(3840, 2);
    if (is("ID0308"))
        return ResListText(9550, 8);
    if (is("ID0401"))
        return ResListText(4100, 2);
    if (is("ID0503"))
        return ResListText(3830, 2);
    if (is("ID0601"))
        return DataSourceList(false);
    if (is("ID0602")) {
        QString list;
        if (const auto *chk = std::get_if<std::shared_ptr<CChkPrintStyle>>(&mobjTarget); chk && *chk)
            list = CheckItemList((*chk)->shNo);
        return list;
    }
    if (is("ID0702"))
        return ResListText(4150, 3);
    if (is("ID0902") || is("ID0903"))
        return QStringLiteral("|0|30|45|60|90|120|135|180|210|225|270");
    return QString();
}

int PropertyModel::ColorToIndex(int32_t color)
{
    for (int i = 0; i < 8; ++i)
        if (kColors[i] == color)
            return i;
    return 0;
}

int32_t PropertyModel::IndexToColor(int index) { return index >= 0 && index < 8 ? kColors[index] : 0; }

bool PropertyModel::IsCellName(const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    const auto ref = SpreadCellRef::parse(text);
    return ref && ref->col >= 1 && ref->col <= mdlDesign::kLastCellColumn;
}

PropertyModel::PaperChange PropertyModel::ChangePaperSize(int sizeNo)
{
    CDesignSheet *s = mobjSheet.get();
    if (!s || !s->SIZE || sizeNo < 1 || sizeNo > 42)
        return PaperChange::Invalid;
    CSize proposed;
    if (sizeNo == 42) {
        proposed.cx = CRound(msngNewCx).value_or(0);
        proposed.cy = CRound(msngNewCy).value_or(0);
    } else {
        mdlGetPaperSize::GetPaperSize(proposed, int16_t(sizeNo), int16_t(s->Orientation));
    }
    // A paper with no room between its margins would leave an empty page to divide by.
    if (proposed.cx < designValues::kMinPaper || proposed.cy < designValues::kMinPaper)
        return PaperChange::Invalid;
    if (proposed.cx < s->SIZE->cx || proposed.cy < s->SIZE->cy) {
        bool off = false;
        if (mobjPage) {
            for (const DesignObject &o : designObject::objectsOf(*mobjPage)) {
                if (const auto *line = designObject::lineOf(o)) {
                    if (line->Pos1 && line->Pos2 &&
                        (line->Pos1->X > proposed.cx || line->Pos2->X > proposed.cx ||
                         line->Pos1->Y > proposed.cy || line->Pos2->Y > proposed.cy))
                        off = true;
                } else if (const auto *box = designObject::rectOf(o)) {
                    // Circles too: they are as much on the paper as any box.
                    if (box->Right > proposed.cx || box->Bottom > proposed.cy)
                        off = true;
                }
            }
        }
        if (off)
            return PaperChange::OffPaper;
    }
    s->SizeNo = sizeNo;
    if (sizeNo > 41)
        *s->SIZE = proposed;
    else
        mdlGetPaperSize::GetPaperSize(*s->SIZE, int16_t(sizeNo), int16_t(s->Orientation));
    return PaperChange::Accepted;
}

PropertyModel::PaperChange PropertyModel::ChangeOrientation(int orientation)
{
    CDesignSheet *s = mobjSheet.get();
    if (!s || !s->SIZE)
        return PaperChange::Invalid;
    // Turning a sheet to the orientation it has changes nothing (a user size would swap its sides).
    if (orientation == s->Orientation)
        return PaperChange::Accepted;
    const int oldOrientation = s->Orientation;
    const CSize oldSize = *s->SIZE;
    CSize proposed;
    if (s->SizeNo == 42) {
        proposed.cx = CRound(msngNewCy).value_or(0);
        proposed.cy = CRound(msngNewCx).value_or(0);
    } else {
        mdlGetPaperSize::GetPaperSize(proposed, int16_t(s->SizeNo), int16_t(orientation));
    }
    // Test the turned paper as a paper change would, then set the orientation.
    const float keepCx = msngNewCx, keepCy = msngNewCy;
    msngNewCx = float(proposed.cx);
    msngNewCy = float(proposed.cy);
    s->Orientation = orientation;
    const int sizeNo = s->SizeNo;
    const PaperChange r = ChangePaperSize(42);
    msngNewCx = keepCx;
    msngNewCy = keepCy;
    if (r != PaperChange::Accepted) {
        s->Orientation = oldOrientation;
        *s->SIZE = oldSize;
        return r;
    }
    s->SizeNo = sizeNo;
    if (sizeNo < 42)
        mdlGetPaperSize::GetPaperSize(*s->SIZE, int16_t(sizeNo), int16_t(orientation));
    return r;
}

void PropertyModel::SetPicture(const std::shared_ptr<StdPicture> &picture, int zoom)
{
    designObject::forEachSelected<CPicPrintStyle>(mobjPage, [&](CPicPrintStyle &p) {
        p.pic = picture;
        p.PicZoom = zoom;
    });
    gDesignChanged = true;
}
