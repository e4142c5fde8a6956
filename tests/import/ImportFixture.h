#pragma once

#include "data/RecordSet.h"
#include "import/HyotenTable.h"
#include "import/QdtRecords.h"
#include "import/mdlCalcP.h"
#include "import/mdlKansan.h"
#include "shell/MdlRegistory.h"
#include "shell/basInputDate.h"

#include <QDate>
#include <gtest/gtest.h>

// Puts back everything the import and the score calculation touch: the company records, the import
// records, the settings of the sibling product, the tables and the scores.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_records = gRecordSet;
        m_qdt = gQdtRecords;
        m_options = gCalcProductOptions;
        m_way = gKeishinCalcWay;
        m_tables = gHyotenTables;
        m_method = gHyotenTablesMethod;
        m_selection = gQdtImportSelection;
        m_changed = gDataChanged;
        gQdtRecords = QdtRecordSet{};
        gKessankiData = KessankiData{};
        gCalcProductOptions = CalcProductOptions{{1, 1}, 0, 0, 1, 2};
        gKeishinCalcWay = 1;
        gHyotenY.reset();
        gHyotenW.reset();
        mdlCalcP::InitYTables();
    }
    void TearDown() override
    {
        gRecordSet = m_records;
        gQdtRecords = m_qdt;
        gCalcProductOptions = m_options;
        gKeishinCalcWay = m_way;
        gHyotenTables = m_tables;
        gHyotenTablesMethod = m_method;
        gQdtImportSelection = m_selection;
        gDataChanged = m_changed;
        gHyotenY.reset();
        gHyotenW.reset();
    }

    // Period p runs from `from` to `to` (stored as era dates).
    static void setPeriod(int p, QDate from, QDate to)
    {
        gKessankiData.KessanFrom[size_t(p)] = basInputDate::FormatEraDate(from);
        gKessankiData.KessanTo[size_t(p)] = basInputDate::FormatEraDate(to);
    }

    // Tables in which the W sum n scores n + 100 and every other table gives plain scores.
    static HyotenTables simpleTables(int method)
    {
        HyotenTables t;
        t.W = QList<HyotenWRecord>(hyotentable::WRecordCount(method));
        for (int i = 0; i < t.W.size(); ++i)
            t.W[i] = {i, qint16(i + 100)};
        for (int r = 0; r < 30; ++r)
            t.Nensu[size_t(r)] = {30 - r, qint16(60 - 2 * r)};
        t.Nensu[30] = {0, 1};
        return t;
    }

private:
    RecordSet m_records;
    QdtRecordSet m_qdt;
    CalcProductOptions m_options;
    qint32 m_way = 0;
    HyotenTables m_tables;
    int m_method = -1;
    QdtImportSelection m_selection;
    bool m_changed = false;
};
