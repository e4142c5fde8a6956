#pragma once

// The eight kinds of print object of a design page, and their collections. Lengths and positions are
// twips of the printed page from the paper's top-left corner; colours are RGB with red in the low byte.

#include "layout/CFont.h"
#include "layout/CPoint.h"
#include "layout/KeyedCollection.h"
#include "layout/StdPicture.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The kinds in the order the designer's insert tools and the object blocks of a page use.
enum PrintStyleKind : int {
    PrintStyleNone = 0,
    PrintStyleLabel = 1,
    PrintStyleData = 2,
    PrintStyleLine = 3,
    PrintStyleSquare = 4,
    PrintStyleWaku = 5,
    PrintStyleChk = 6,
    PrintStylePic = 7,
    PrintStyleCir = 8,
};

// The member prt of every object.
enum PrintCondition : int {
    PrintUserOn = 0,   // printed unless the print type chosen at print time says otherwise
    PrintUserOff = 1,  // not printed unless the print type says otherwise
    PrintAlways = 2,
};

// The bounding rectangle of every kind but lines. Left, Top, Right and Bottom are stored; Width and
// Height are derived, and their setters move Right and Bottom.
class RectMembers {
public:
    virtual ~RectMembers() = default;

    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const;
    int32_t Height() const;
    virtual void setWidth(int32_t value);
    void setHeight(int32_t value);
    // Sets Left, Top when given, and Width and Height only when greater than 0.
    void Move(int32_t left, std::optional<int32_t> top = std::nullopt, int32_t width = 0, int32_t height = 0);

    bool Selected = false;  // the designer's selection; never stored
};

// Label (kind 1).
class CLabelPrintStyle : public RectMembers {
public:
    int32_t Reduce = 0;
    int32_t Direct = 0;
    int32_t BorderColor = 0;
    std::shared_ptr<CFont> Font = std::make_shared<CFont>();
    int32_t BorderStyle = 0;
    int32_t RowHeight = 0;
    bool WordWrap = false;
    int32_t Align = 0;
    bool Equal = false;
    QString Text = QStringLiteral("ﾗﾍﾞﾙ0");
    int32_t prt = -1;
};

// Data field (kind 2): prints the datum that shNo (DataGroup) and DtNo name.
class CDataPrintStyle : public RectMembers {
public:
    int32_t Reduce = 0;
    int32_t Direct = 0;
    int32_t StartRow = 0;
    int32_t PageRows = 0;
    int32_t BorderColor = 0;
    QString CellPosText;
    int32_t DtNo = 0;
    int32_t shNo = 0;
    std::shared_ptr<CFont> Font = std::make_shared<CFont>();
    int32_t BorderStyle = 0;
    int32_t RowHeight = 0;
    bool WordWrap = false;
    bool ZeroMode = false;
    int32_t Align = 0;
    bool Equal = false;
    QString Text;  // carried through files and copies; printing does not use it
    int32_t prt = -1;
};

// Line (kind 3): two end points; its bounds are derived from them and cannot be set.
class CLinePrintStyle {
public:
    CLinePrintStyle() { Pos2->X = 1000.0f; }

    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    void setLeft(int32_t) {}
    void setTop(int32_t) {}
    void setWidth(int32_t) {}
    void setHeight(int32_t) {}

    int32_t BorderColor = 0;

    // Whole-number views of the end points, rounded half to even.
    int32_t x1() const;
    int32_t Y1() const;
    int32_t x2() const;
    int32_t y2() const;
    void setX1(int32_t v);
    void setY1(int32_t v);
    void setX2(int32_t v);
    void setY2(int32_t v);
    // Sets x1, and Y1, x2 and y2 each when given.
    void Move(int32_t x1, std::optional<int32_t> Y1 = std::nullopt, std::optional<int32_t> x2 = std::nullopt,
              std::optional<int32_t> y2 = std::nullopt);

    int32_t BorderWidth = 1;
    std::shared_ptr<CPoint> Pos2 = std::make_shared<CPoint>();
    std::shared_ptr<CPoint> Pos1 = std::make_shared<CPoint>();
    bool Selected = false;
    int32_t BorderStyle = 0;
    int32_t prt = -1;
};

// Rectangle or ellipse (kind 4); BorderColor is also the fill colour.
class CSquarePrintStyle : public RectMembers {
public:
    int32_t Pattern = 1;
    int32_t BorderColor = 0;
    uint8_t BorderWidth = 1;
    int16_t Shape = 0;
    uint8_t BorderStyle = 0;
    int32_t prt = -1;
};

// Frame (kind 5): a row of WNum boxes of WWidth twips that prints a datum one character per box.
class CWakuPrintStyle : public RectMembers {
public:
    int32_t StartRow = 0;
    int32_t PageRows = 0;
    int32_t BorderColor = 0;
    // Narrowing the frame below one box narrows the box with it.
    void setWidth(int32_t value) override;
    bool WPrint = true;
    int32_t WWidth = 300;
    int32_t WNum = 1;
    QString CellPosText;
    int32_t DtNo = 0;
    int32_t shNo = 0;
    std::shared_ptr<CFont> Font = std::make_shared<CFont>();
    int32_t Align = 0;
    QString Text;
    int32_t prt = -1;
    bool ZeroMode = false;
};

// Check mark (kind 6): Text1 when the item that shNo (CheckGroup) and DtNo name is true, else Text2.
class CChkPrintStyle : public RectMembers {
public:
    int32_t StartRow = 0;
    int32_t PageRows = 1;
    int32_t BorderColor = 0;
    QString Text2;
    bool bDt = false;
    QString Text1;
    int32_t DtNo = 0;
    int32_t shNo = 0;
    std::shared_ptr<CFont> Font = std::make_shared<CFont>();
    int32_t BorderStyle = 0;
    int32_t RowHeight = 0;
    bool WordWrap = false;
    int32_t Align = 0;
    bool Equal = false;
    int32_t prt = -1;
};

// Picture (kind 7).
class CPicPrintStyle : public RectMembers {
public:
    int32_t BorderColor = 0;
    int32_t BorderStyle = 0;
    std::shared_ptr<StdPicture> pic;
    int32_t PicZoom = 0;
    int32_t prt = 0;
};

// Circle or arc (kind 8): angles in radians; the rectangle bounds it.
class CCirPrintStyle : public RectMembers {
public:
    int32_t rd = 0;
    float EdAn = 0.0f;
    float StAn = 0.0f;
    int32_t prt = -1;
    uint8_t BorderStyle = 0;
    uint8_t BorderWidth = 1;
    int32_t BorderColor = 0;
};

class CLabelPrintStyles : public layout::KeyedCollection<CLabelPrintStyle> {};
class CDataPrintStyles : public layout::KeyedCollection<CDataPrintStyle> {};
class CLinePrintStyles : public layout::KeyedCollection<CLinePrintStyle> {};
class CSquarePrintStyles : public layout::KeyedCollection<CSquarePrintStyle> {};
class CWakuPrintStyles : public layout::KeyedCollection<CWakuPrintStyle> {};
class CChkPrintStyles : public layout::KeyedCollection<CChkPrintStyle> {};
// These two report an absent member or a taken key to their callers (a null member, false).
class CPicPrintStyles : public layout::KeyedCollection<CPicPrintStyle, true> {};
class CCirPrintStyles : public layout::KeyedCollection<CCirPrintStyle, true> {};
