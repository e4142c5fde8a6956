#pragma once

#include "designer/DesignView.h"
#include "designer/DesignerState.h"
#include "designer/EasyTable.h"
#include "layout/mdlInitializeDesign.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// What a design window decides beyond its view: the page it shows and the page commands, the mouse
// protocol (press, move, release with their drags and rubber shapes), the keyboard nudges and the
// Enter rule of in-place label editing. The window turns its events into these calls (mouse
// coordinates in screen twips of the page surface: page twips × zoom) and shows what they return.
class DesignController {
public:
    explicit DesignController(const QString &sheetName, double zoom = 1.0);

    DesignView view;
    int mintMaxPage = 1;
    bool mbLabelEdit = false;
    bool mbClosing = false;
    // The font tools of the main toolbar that new objects take.
    mdlInitializeDesign::ToolbarFont toolbarFont;
    // Twips per screen pixel: the tolerance of the line and border hit tests.
    double twipsPerPixel = 15.0;

    // Mouse buttons (1 left, 2 right, 4 middle) and modifier bits (1 Shift, 2 Ctrl, 4 Alt).
    enum Button { Left = 1, Right = 2, Middle = 4 };
    enum Modifier { Shift = 1, Ctrl = 2, Alt = 4 };

    // The rubber shapes on the page surface, in screen twips.
    struct Rubber {
        enum Kind { Solid, Dotted, Circle };
        bool visible = false;
        Kind kind = Solid;
        QRectF rect;
    };
    struct RubberLine {
        bool visible = false;
        QPointF from, to;
    };
    Rubber shSelect;
    RubberLine linSelect;
    bool mbResizeDrag = false;
    bool mbMoveDrag = false;
    bool mbBandDrag = false;

    // What a mouse event asks the window to do besides showing the outcome.
    struct MouseResult {
        DesignOutcome out;
        bool setTlbFont = false;      // show the reference object's font in the toolbar
        bool setTlbFontNameSize = false;  // the same for its name and size only, not the toggles
        bool setTlbXY = false;        // refill the position boxes
        bool pointerTool = false;     // the insert tool went back to the pointer: press IDM_MNUINSCTRL0
        bool startLabelEdit = false;  // open the label of mCurHandle for typing
        bool popup = false;           // open the pop-up menu at the mouse
        bool easyTable = false;       // ask for the easy table (then MakeEasyTable)
        bool hideProperty = false;    // the property window is hidden (no insert tool was set)
    };
    MouseResult MouseDown(int button, int shift, double X, double Y);
    // Moves the rubber shapes of a drag; false when no drag is under way (the window then shows the
    // hover pointer).
    bool MouseMove(int button, int shift, double X, double Y);
    MouseResult MouseUp(int button, int shift, double X, double Y);
    // Builds the easy table in the band the last drag left, from the dialog's result.
    DesignOutcome MakeEasyTable(const frmEasySpr::Result &result);
    // The band of the easy table in page twips, as the dialog is shown over it.
    dwRECT EasyTableBand() const;

    // The pointer over a spot of the surface when no drag is under way.
    enum class Hover { Default, GrabDiagonalDown, GrabDiagonalUp, GrabHorizontal, GrabVertical, LineEnd, Move, MoveLocked };
    Hover HoverAt(double X, double Y);

    // Keys: the arrows nudge the selection by the step of the modifiers (screen twips = page twips ×
    // zoom); Delete removes it. Nothing is snapshot or marked changed when nothing would move or go.
    struct NudgeSteps {
        double noShift = 283.5, shift = 5.67, ctrl = 5.67;
    };
    enum class Key { Left, Up, Right, Down };
    DesignOutcome Nudge(Key key, int shift, const NudgeSteps &steps);
    DesignOutcome DeleteKey();

    // Pages. The status text "p ページ/max ページ" and the tools and window buttons it switches.
    struct PageStatus {
        QString text;
        QList<ToolState> tools;
        bool buttons[4] = {false, false, false, false};  // "page0" … "page3"
    };
    PageStatus ShowPageStatus(int p, int max) const;
    // Re-reads the page count; pulls the page in view back to the last page.
    PageStatus SheetMnuSts();
    // 0 first, 1 previous, 2 next, 3 last: clears the selection of the page left and rebuilds the
    // handles. The text is the main status bar's "p/maxページ".
    PageStatus ChangePage(int n, QString *mainStatus = nullptr);
    // A one-page sheet refuses the page commands with this message.
    static QString OnePageRefusal();
    std::optional<QString> InsertPageRefusal() const;
    PageStatus InsertPage(QString *mainStatus = nullptr);
    PageStatus AddPage();
    // "これ以上削除できません" for a sheet of one page; else the caller asks before DeletePage.
    std::optional<QString> DeletePageRefusal() const;
    PageStatus DeletePage();

    // The Enter rule of the label editing box. Enter ends the editing, except the first Enter after
    // the box opened and an Enter that the input method takes to confirm a composition; Ctrl+Enter
    // breaks the line.
    class LabelTyping {
    public:
        enum class Action { Pass, Swallow, End, LineBreak };
        void opened() { m_typing = true; }
        Action keyPress(bool enter, bool ctrl, bool composing);
        void keyRelease(bool enter, bool ctrlAlone);
        void rightButtonMoved() { m_typing = false; }

    private:
        bool m_typing = false;
    };
    LabelTyping labelTyping;
    // Writes the box's text into the label being edited (through, at once); marks the layout changed.
    void LabelTextChanged(const QString &text);
    std::shared_ptr<CLabelPrintStyle> editedLabel() const;

private:
    void ResizeControl(double x, double y);
    void EndResizeControl(DesignOutcome &out);
    void ResizeLine(int shift, double x, double y);
    void EndResizeLine(DesignOutcome &out);
    void showSelectionRubber();
    void selectionChanged(MouseResult &r, const DesignObject &reference);
    dwRECT bandFromRubber() const;
};

