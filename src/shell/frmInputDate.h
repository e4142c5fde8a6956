#pragma once

#include "shell/InputDateDigits.h"
#include "shell/basInputDate.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// "日付の入力": a date picked in era, year, month and day digit boxes with spin buttons. The caller
// makes it, sets SetDate and ShowType, shows it modally and reads Edit and the confirmed values.
//   ShowType 0: era list and year, month, day boxes;
//            1: the era of today's date, fixed (a label instead of the list);
//            2: month and day only; the year is the current one.
// An era year past 99 (令和100年 and on) shows in a year tens box widened to its digits.
class frmInputDate : public QDialog {
    Q_OBJECT
public:
    explicit frmInputDate(QWidget *parent = nullptr);

    // Inputs. A text that is not a date starts on today.
    void SetDate(const QString &text);
    void SetDate(const QDate &date);
    void SetShowType(int type);
    int ShowType() const { return m_showType; }

    // Results.
    bool Edit() const { return m_edit; }
    QDate GetDate() const { return m_confirmed.date; }
    // The era name chosen: the list's era for show type 0, today's era for 1, empty for 2.
    QString EditClnd() const { return m_editClnd; }
    QString EditYearJP() const { return QString::number(m_confirmed.eraYear); }
    QString EditMonth() const { return QString::number(m_confirmed.month); }
    QString EditDay() const { return QString::number(m_confirmed.day); }
    QString EditYearW() const { return QString::number(m_confirmed.westernYear); }

    // The boxes as numbers (−1 for an empty box), and the date shown.
    InputDateDigits::Digits digits() const;
    QDate date() const { return m_date; }

    // Writes the date into the boxes (and the era into the list, show type 0).
    void Display();
    // One spin step of a box, as the buttons and arrow keys make it.
    void StepBox(int box, bool up);
    // Selects an era of the list by its letter (H, S, T, M, R) and goes to the first box.
    void SelectEraByLetter(QChar letter);
    void Today();
    void OK();

    QListWidget *lstNengo;
    QLabel *lblNengo;
    QLineEdit *txtDate[InputDateDigits::BoxCount];
    QPushButton *cmdUp[InputDateDigits::BoxCount];
    QPushButton *cmdDown[InputDateDigits::BoxCount];
    QLabel *lblUnit[3];  // 年, 月, 日
    QPushButton *cmdToday;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QTimer *tmr;

    // The spin state: the box and direction held, box −1 when idle.
    int spinBox() const { return m_spinBox; }
    // A tick of the spin timer: one more step while a spin button is held.
    void SpinTick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SpinPressed(int box, bool up);
    void SpinReleased();
    void ApplyShowType();
    void FocusNext(QWidget *from, bool forward);
    QWidget *focusChainItem(QWidget *from, bool forward) const;
    int boxOf(QObject *o) const;
    void setDigits(const InputDateDigits::Digits &d);
    // The era of the list's selection; null without one.
    const basInputDate::Era *listEra() const;

    QDate m_date;
    int m_showType = 0;
    bool m_edit = false;
    QString m_editClnd;
    InputDateDigits::Confirmed m_confirmed;
    int m_spinBox = -1;
    bool m_spinUp = true;
};

// The date dialog wrapped for callers.
namespace basInputDate {

// Shows the date dialog on date (a date text or a date) and, when the user confirms, puts the
// confirmed date back (a text in the stored form "gggee年mm月dd日"). True when confirmed.
bool ShowInputDate(QString &date, int showType, QWidget *parent = nullptr);
bool ShowInputDate(QDate &date, int showType, QWidget *parent = nullptr);

// The confirmed date in the stored form; when the dialog is cancelled, the text as given (in the
// stored form when it reads as a date).
QString InputDateText(const QString &text, int showType, QWidget *parent = nullptr);

}  // namespace basInputDate
