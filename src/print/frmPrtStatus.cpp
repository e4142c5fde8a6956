#include "print/frmPrtStatus.h"

#include "layout/CDesignSheets.h"
#include "print/PrintOutput.h"
#include "print/mdlPrintJob.h"
#include "shell/Hourglass.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

bool frmPrtStatus::pbCollateFlg = false;

frmPrtStatus::frmPrtStatus(QWidget *parent) : frmPrtStatus(parent, nullptr) {}

frmPrtStatus::frmPrtStatus(QWidget *parent, std::unique_ptr<PrintOutput> output)
    : QDialog(parent), m_output(std::move(output))
{
    Hourglass::SetMousePointer(Hourglass::Wait);
    setObjectName(QStringLiteral("frmPrtStatus"));
    setWindowTitle(QStringLiteral("印刷しています..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblSheetName = new QLabel(this);
    lblSheetName->setObjectName(QStringLiteral("lblSheetName"));
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    lblSheetName->setText(sheet ? sheet->Name : gCurrentSheetName);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSheetName);
    layout->addWidget(lblMsg);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    mdlControlform::CenterForm(this);
}

frmPrtStatus::~frmPrtStatus() { Hourglass::SetMousePointer(Hourglass::Default); }

void frmPrtStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_ran)
        QTimer::singleShot(0, this, &frmPrtStatus::Form_Activate);
}

void frmPrtStatus::reject()
{
    // Esc is the Cancel button; the window itself closes only when the job is done.
    m_cancel = true;
}

void frmPrtStatus::closeEvent(QCloseEvent *event)
{
    if (m_running || !m_ran)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmPrtStatus::Form_Activate()
{
    if (m_ran)
        return;
    m_ran = true;
    m_running = true;
    Hourglass::SetMousePointer(Hourglass::Wait);
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    const bool twoUp = sheet && sheet->PrtMode == 1;
    const auto steps = mdlPrintJob::PageSequence(gPrintRange.FromPage, gPrintRange.ToPage, gPrintRange.Copies,
                                                 pbCollateFlg, twoUp);
    mdlPrintJob::JobHooks hooks;
    hooks.progress = [this](int paper) {
        lblMsg->setText(QString::number(paper) + QStringLiteral("ページ目を印刷中..."));
        lblMsg->repaint();
    };
    hooks.cancelled = [this] {
        QCoreApplication::processEvents();
        return m_cancel;
    };
    mdlPrintJob::JobResult result;
    try {
        const std::unique_ptr<PrintOutput> output = m_output ? std::move(m_output) : makePrintOutput();
        const PrintOutput::Status status = output->print(gCurrentSheetName, twoUp, steps, hooks, result);
        m_outcome = status == PrintOutput::Printed ? Printed : status == PrintOutput::Abandoned ? Abandoned : Failed;
    } catch (const std::exception &failure) {
        // What was drawn has gone to the device already; the window closes as after a job.
        ReportPrintFailure(failure);
        m_outcome = Failed;
    }
    m_drawn = result.drawn;
    m_running = false;
    Hourglass::SetMousePointer(Hourglass::Default);
    done(m_outcome == Printed ? QDialog::Accepted : QDialog::Rejected);
}
