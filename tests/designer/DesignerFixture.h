#pragma once

// A layout of one A4 sheet shown in a view at 100 %, a fresh program folder for the undo snapshot,
// and small builders for the objects the designer tests place.

#include "data/RecordSet.h"
#include "designer/DesignView.h"
#include "designer/DesignerState.h"
#include "layout/CDesignSheets.h"
#include "layout/basDgUndoFileIO.h"
#include "platform/ProgramFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

namespace designertest {

inline QString u(const char *s) { return QString::fromUtf8(s); }

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::programFolder::setOverride(testsupport::TestEnvironment::freshFolder());
        gUndoFile.clear();
        gDesigner().reset();
        gDesignChanged = false;
        gDesignSheets().clear();
        sheet = gDesignSheets().Add(nullptr, 0, sheetName, sheetName);
        view = std::make_unique<DesignView>(sheetName, 1.0);
    }
    void TearDown() override
    {
        gDesigner().reset();
        gDesignSheets().clear();
        platform::programFolder::setOverride(testsupport::TestEnvironment::programFolder());
    }

    std::shared_ptr<CDesignPage> page() const { return sheet->DPages->Item(1); }

    std::shared_ptr<CLabelPrintStyle> label(int l, int t, int r, int b, const QString &text = QString())
    {
        auto o = page()->Labels->Add(0);
        o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
        if (!text.isEmpty())
            o->Text = text;
        return o;
    }
    std::shared_ptr<CDataPrintStyle> data(int l, int t, int r, int b, int source = 0)
    {
        auto o = page()->Datas->Add(0);
        o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
        o->shNo = source;
        return o;
    }
    std::shared_ptr<CSquarePrintStyle> square(int l, int t, int r, int b, int shape = 0)
    {
        auto o = page()->Squares->Add(0);
        o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
        o->Shape = int16_t(shape);
        return o;
    }
    std::shared_ptr<CLinePrintStyle> line(float x1, float y1, float x2, float y2)
    {
        auto o = page()->Lines->Add(0);
        o->Pos1->X = x1, o->Pos1->Y = y1, o->Pos2->X = x2, o->Pos2->Y = y2;
        return o;
    }
    std::shared_ptr<CCirPrintStyle> circle(int l, int t, int r)
    {
        auto o = page()->Cirs->Add(0);
        o->Left = l, o->Top = t, o->Right = l + 2 * r, o->Bottom = t + 2 * r, o->rd = r;
        return o;
    }
    std::shared_ptr<CWakuPrintStyle> frame(int l, int t, int r, int b, int source = 11)
    {
        auto o = page()->Wakus->Add(0);
        o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
        o->shNo = source;
        return o;
    }

    // The handles of the page as the window builds them after objects were placed.
    void showPage()
    {
        view->ClearHandles();
        view->MakeHandles();
    }
    // Selects these objects (and nothing else), the first the reference object.
    void select(std::initializer_list<DesignObject> objects) { selectIn(*view, objects); }
    static void selectIn(DesignView &v, std::initializer_list<DesignObject> objects)
    {
        for (const auto &h : v.mHandles)
            designObject::setSelected(h->source(), false);
        bool first = true;
        for (const DesignObject &o : objects) {
            designObject::setSelected(o, true);
            if (first)
                gDesigner().gSelSource = o;
            first = false;
        }
        gDesigner().gSelKind = designObject::kindOf(gDesigner().gSelSource);
        v.CalcSelCtrlRgn();
    }

    const QString sheetName = u("テスト");
    std::shared_ptr<CDesignSheet> sheet;
    std::unique_ptr<DesignView> view;
};

}  // namespace designertest
