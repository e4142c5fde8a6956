#pragma once

#include "entry/common/DocumentForm.h"

#include <array>

class PaperPage;
class QPushButton;
class QRadioButton;
class TitleBox;

// The entry window of 様式３-５ (業態調書－国土交通省退職者の再就職状況に関する事項): only whether the
// report applies (gGaitouUmu[1]); the report itself is entered in a special-input sheet, which the
// window's button brings up.
class frm3_5Taisyoku : public DocumentForm {
    Q_OBJECT
public:
    explicit frm3_5Taisyoku(QWidget *parent = nullptr);
    ~frm3_5Taisyoku() override;

    void ShowTaisyokuData();
    void cmdSprad_Click();

    PaperPage *picPage = nullptr;
    TitleBox *lblTitle = nullptr;
    std::array<QRadioButton *, 2> optUmu{};
    QPushButton *cmdSprad = nullptr;

private:
    void buildSheet();
};
