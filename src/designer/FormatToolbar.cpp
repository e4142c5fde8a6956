#include "designer/FormatToolbar.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "designer/DesignView.h"
#include "designer/mdlChangeRect.h"
#include "print/data/vbFormat.h"
#include "resources/StringTable.h"

namespace FormatToolbar {

namespace {

const std::array<QString, 4> kLineCaptions = {QStringLiteral("X1(cm)"), QStringLiteral("Y1(cm)"),
                                              QStringLiteral("X2(cm)"), QStringLiteral("Y2(cm)")};
const std::array<QString, 4> kBoxCaptions = {QStringLiteral("X(cm)"), QStringLiteral("Y(cm)"), QStringLiteral("幅(cm)"),
                                             QStringLiteral("高さ(cm)")};

QString fontSizeText(float size) { return QString::number(double(size)); }

}  // namespace

PositionBoxes SetTlbXYWidthHeight()
{
    PositionBoxes boxes;
    const DesignerState &d = gDesigner();
    boxes.enabled = d.gSelKind != 0;
    const bool line = d.gSelKind == PrintStyleLine;
    boxes.captions = line ? kLineCaptions : kBoxCaptions;
    if (!boxes.enabled)
        return boxes;
    if (const auto *l = designObject::lineOf(d.gSelSource); line && l && l->Pos1 && l->Pos2) {
        boxes.texts = {designValues::TwipsToCm(l->Pos1->X), designValues::TwipsToCm(l->Pos1->Y),
                       designValues::TwipsToCm(l->Pos2->X), designValues::TwipsToCm(l->Pos2->Y)};
    } else if (!designObject::isNone(d.gSelSource)) {
        const DesignObject &o = d.gSelSource;
        boxes.texts = {designValues::TwipsToCm(designObject::Left(o)), designValues::TwipsToCm(designObject::Top(o)),
                       designValues::TwipsToCm(designObject::Width(o)),
                       designValues::TwipsToCm(designObject::Height(o))};
    }
    return boxes;
}

FontTools SetTlbFont()
{
    FontTools tools;
    const CFont *font = designObject::fontOf(gDesigner().gSelSource);
    if (!font)
        return tools;
    tools.valid = true;
    tools.size = fontSizeText(font->SIZE);
    tools.name = font->Name;
    tools.bold = font->Bold;
    tools.italic = font->Italic;
    tools.underline = font->Underline;
    return tools;
}

std::optional<QString> ChangePropertyDt(const QString &id, const QString &s)
{
    static const QStringList asIs = {QStringLiteral("ID0112"), QStringLiteral("ID0113"), QStringLiteral("ID0103"),
                                     QStringLiteral("ID0104"), QStringLiteral("ID0105"), QStringLiteral("ID0106"),
                                     QStringLiteral("ID0301"), QStringLiteral("ID0302"), QStringLiteral("ID0303"),
                                     QStringLiteral("ID0304")};
    if (asIs.contains(id))
        return s;
    if (id == QLatin1String("ID0114") || id == QLatin1String("ID0115") || id == QLatin1String("ID0116")) {
        const int n = designValues::CRound(designValues::Val(s)).value_or(0);
        return designValues::Coded(n, 3805, 2);
    }
    return std::nullopt;
}

std::optional<Box> boxOf(const QString &toolId)
{
    if (toolId == QLatin1String("IDM_MNUCTRLX"))
        return Box::X;
    if (toolId == QLatin1String("IDM_MNUCTRLY"))
        return Box::Y;
    if (toolId == QLatin1String("IDM_MNUCTRLW"))
        return Box::W;
    if (toolId == QLatin1String("IDM_MNUCTRLH"))
        return Box::H;
    return std::nullopt;
}

PositionCommit CommitPositionBox(DesignView &view, Box box, double centimetres)
{
    PositionCommit commit;
    const DesignerState &d = gDesigner();
    const bool line = d.gSelKind == PrintStyleLine;
    const int index = int(box);
    const QString title = (line ? kLineCaptions : kBoxCaptions)[size_t(index)];
    const QString invalid = QStringLiteral("入力した値が不正です。適切な値を入力してください");
    auto refuse = [&](const QString &text) {
        commit.refusal = {text, title, false};
        return commit;
    };

    const double twips = centimetres * designValues::kTwipsPerCm;
    const auto whole = designValues::CRound(twips);
    bool done = false;
    if (line) {
        const float v = float(twips);
        switch (box) {
        case Box::X: done = mdlChangeRect::ChangeLineX1(view, v); break;
        case Box::Y: done = mdlChangeRect::ChangeLineY1(view, v); break;
        case Box::W: done = mdlChangeRect::ChangeLineX2(view, v); break;
        case Box::H: done = mdlChangeRect::ChangeLineY2(view, v); break;
        }
        if (!done)
            return refuse(box == Box::W ? QStringLiteral("シートをはみ出すコントロールが在るので変更できません")
                                        : invalid);
    } else {
        if ((box == Box::W || box == Box::H) && centimetres == 0)
            return refuse(QStringLiteral("0以上の数値を入力してください。"));
        if (!whole)
            return refuse(invalid);
        switch (box) {
        case Box::X: done = mdlChangeRect::ChangeLeft(view, *whole); break;
        case Box::Y: done = mdlChangeRect::ChangeTop(view, *whole); break;
        case Box::W: done = mdlChangeRect::ChangeWidth(view, *whole); break;
        case Box::H: done = mdlChangeRect::ChangeHeight(view, *whole); break;
        }
        if (!done)
            return refuse(invalid);
    }
    gDesignChanged = true;
    commit.ok = true;
    static const char *lineKeys[] = {"ID0301", "ID0302", "ID0303", "ID0304"};
    static const char *boxKeys[] = {"ID0103", "ID0104", "ID0105", "ID0106"};
    commit.propertyKey = QString::fromLatin1(line ? lineKeys[index] : boxKeys[index]);
    const PositionBoxes now = SetTlbXYWidthHeight();
    commit.text = now.texts[size_t(index)];
    return commit;
}

}  // namespace FormatToolbar

namespace mdlMoveBar {

double Distance(const QString &text)
{
    const double d = designValues::Val(text);
    return d >= 100 ? 99.99 : d;
}

QString DistanceText(double millimetres) { return vbFormat::formatNumber(millimetres, QStringLiteral("0.00")); }

DesignOutcome Step(DesignView &view, int arrow, double millimetres)
{
    DesignOutcome out;
    // The view's own zoom: the zoom box may show another window's.
    const double step = millimetres * designValues::kTwipsPerMm * view.msngZoom;
    double dx = 0, dy = 0;
    int direction = 0;
    switch (arrow) {
    case 0: dy = -step; direction = 2; break;
    case 1: dy = step; direction = 4; break;
    case 2: dx = -step; direction = 1; break;
    case 3: dx = step; direction = 3; break;
    default: return out;
    }
    gDesignChanged = true;
    out.changed = true;
    view.MoveControl(view.SelCtrlRgn, dx, dy, view.Movexmax(), view.Moveymax(), true, direction);
    view.CalcSelCtrlRgn();
    out.repaint = true;
    out.refreshProperty = true;
    return out;
}

}  // namespace mdlMoveBar
