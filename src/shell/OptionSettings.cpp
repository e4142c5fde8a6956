#include "shell/OptionSettings.h"

#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace OptionSettings {

namespace {

// Where each caption of a set lives in the records, in the dialog's order.
QList<QString *> captionFields(int set)
{
    QList<QString *> fields;
    switch (set) {
    case 0:
        for (int i = 0; i < 10; ++i)
            fields << &gSinseiData.OtherName[size_t(i)];
        break;
    case 1:
        for (QString &name : gEigyoHeaderData.OtherName)
            fields << &name;
        break;
    case 2:
        for (QString &name : gHenkouData.OtherName)
            fields << &name;
        break;
    case 3:
        fields << &gMeiboBunruiNames[3];
        for (int i = 0; i < 3; ++i)
            fields << &gMeiboBunruiNames[size_t(i)];
        fields << &gMeiboOtherNames[9];
        for (int i = 0; i < 9; ++i)
            fields << &gMeiboOtherNames[size_t(i)];
        break;
    default: break;
    }
    return fields;
}

double roundAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

int32_t roundHalfEven(double value)
{
    const double limited = std::clamp(std::nearbyint(value), double(std::numeric_limits<int32_t>::min()),
                                      double(std::numeric_limits<int32_t>::max()));
    return int32_t(limited);
}

}  // namespace

double LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString TwipsAsMillimetres(double twips, int decimals)
{
    double mm = roundAway(twips / double(TwipsPerMillimetre), decimals);
    if (mm == 0)
        mm = 0;  // no "-0.00"
    return QString::number(mm, 'f', decimals);
}

float MarginTwips(const QString &typed)
{
    const double mm = std::clamp(LeadingNumber(typed), -MarginLimit, MarginLimit);
    return float(mm) * TwipsPerMillimetre;
}

QString MoveStepText(const QString &typed)
{
    const double mm = std::clamp(LeadingNumber(typed), StepMinimum, StepMaximum);
    return QString::number(roundAway(mm, 1), 'f', 1);
}

float MoveStepTwips(const QString &boxText)
{
    return float(LeadingNumber(boxText)) * TwipsPerMillimetre;
}

double SecondPageTwips(const QString &typed, double limitTwips)
{
    const double limit = std::abs(limitTwips);
    return std::clamp(LeadingNumber(typed) * double(TwipsPerMillimetre), -limit, limit);
}

void SetTwoUpDefaults(SheetPrint &print, const CDesignSheet &sheet)
{
    const double cx = sheet.SIZE ? sheet.SIZE->cx : 0;
    const double cy = sheet.SIZE ? sheet.SIZE->cy : 0;
    if (sheet.Orientation != 0) {
        print.posiX = 0;
        print.posiY = cy;
    } else {
        print.posiX = cx;
        print.posiY = 0;
    }
}

QStringList CurrentCaptions(int set)
{
    QStringList captions;
    for (const QString *field : captionFields(set))
        captions << *field;
    return captions;
}

WorkingCopy WorkingCopy::FromCurrent()
{
    WorkingCopy copy;
    for (const auto &sheet : gDesignSheets()) {
        SheetPrint print;
        print.name = sheet->Name;
        if (sheet->Margin) {
            print.marginX = sheet->Margin->X;
            print.marginY = sheet->Margin->Y;
        }
        print.prtMode = sheet->PrtMode;
        print.posiX = sheet->PrtPosiX;
        print.posiY = sheet->PrtPosiY;
        copy.sheets << print;
    }
    for (int set = 0; set < CaptionSetCount; ++set)
        copy.captions[size_t(set)] = CurrentCaptions(set);
    return copy;
}

SheetPrint *WorkingCopy::sheet(const QString &name)
{
    for (SheetPrint &print : sheets)
        if (layout::sameKey(print.name, name))
            return &print;
    return nullptr;
}

void WorkingCopy::Store() const
{
    bool layoutChanged = false;
    for (const SheetPrint &print : sheets) {
        const auto sheet = gDesignSheets().Item(print.name);
        if (!sheet)
            continue;
        if (!sheet->Margin)
            sheet->Margin = std::make_shared<CPoint>();
        const int32_t posiX = roundHalfEven(print.posiX);
        const int32_t posiY = roundHalfEven(print.posiY);
        if (sheet->Margin->X != print.marginX || sheet->Margin->Y != print.marginY ||
            sheet->PrtMode != print.prtMode || sheet->PrtPosiX != posiX || sheet->PrtPosiY != posiY)
            layoutChanged = true;
        sheet->Margin->X = print.marginX;
        sheet->Margin->Y = print.marginY;
        sheet->PrtMode = print.prtMode;
        sheet->PrtPosiX = posiX;
        sheet->PrtPosiY = posiY;
    }

    bool dataChanged = false;
    for (int set = 0; set < CaptionSetCount; ++set) {
        const QList<QString *> fields = captionFields(set);
        const QStringList &working = captions[size_t(set)];
        for (qsizetype i = 0; i < fields.size() && i < working.size(); ++i) {
            if (*fields[i] != working[i]) {
                *fields[i] = working[i];
                dataChanged = true;
            }
        }
    }

    if (layoutChanged)
        gDesignChanged = true;
    if (dataChanged)
        gDataChanged = true;
}

}  // namespace OptionSettings
