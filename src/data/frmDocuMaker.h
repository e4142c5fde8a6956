#pragma once

#include "print/data/PrintDataContext.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

// 代理・代行申請者情報: the agent's own details, kept in the settings store for every company file.
// Loading re-reads the stored values; OK writes all of them; キャンセル and the close box keep the
// stored values.
class frmDocuMaker : public QDialog {
    Q_OBJECT
public:
    static constexpr int BoxCount = 16;

    explicit frmDocuMaker(QWidget *parent = nullptr);

    // The record field that box i shows, and the most characters the box takes.
    static QString &BoxField(DocuMakerData &data, int box);
    static int BoxLength(int box);
    // The postal-code and telephone boxes, which take only digits.
    static bool IsNumberBox(int box);

    std::array<QLineEdit *, BoxCount> txtDocu{};
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OK();

    // Per box: an input-method composition is open, or was just finished by Enter.
    std::array<bool, BoxCount> m_composing{};
    std::array<bool, BoxCount> m_committed{};
};

// Shows the dialog modally over owner.
void ShowDocuMakerDialog(QWidget *owner = nullptr);
