#pragma once

#include <QDialog>
#include <memory>

class PrintOutput;
class QLabel;
class QPushButton;

// "印刷しています...": runs the print job of gPrintRange for gCurrentSheetName when it is shown,
// with the paper being drawn and a Cancel button that stops the job between papers.
class frmPrtStatus : public QDialog {
    Q_OBJECT
public:
    // Copies print as whole sets (the print dialog's collate choice).
    static bool pbCollateFlg;

    explicit frmPrtStatus(QWidget *parent = nullptr);
    // output: where the job goes, its target already chosen (without one the job makes its own).
    frmPrtStatus(QWidget *parent, std::unique_ptr<PrintOutput> output);
    ~frmPrtStatus() override;

    QLabel *lblSheetName;
    QLabel *lblMsg;
    QPushButton *cmdCancel;

    // Runs the job once and closes the window.
    void Form_Activate();
    bool cancelFlag() const { return m_cancel; }

    enum Outcome { NotRun, Printed, Abandoned, Failed };
    Outcome outcome() const { return m_outcome; }
    // Papers drawn, copies counted.
    int papersDrawn() const { return m_drawn; }
    // The user ended the job: ｷｬﾝｾﾙ, or no file chosen for it. A run of several sheets ends with it.
    bool stoppedByUser() const { return m_cancel || m_outcome == Abandoned; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<PrintOutput> m_output;
    bool m_cancel = false;
    bool m_ran = false;
    bool m_running = false;
    Outcome m_outcome = NotRun;
    int m_drawn = 0;
};
