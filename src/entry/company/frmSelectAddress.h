#pragma once

#include "entry/company/mdlCityCode.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

// "市区町村コードの選択": a prefecture list and the municipalities of the chosen prefecture; 選択
// returns the code and name, キャンセル and the close box return nothing.
class frmSelectAddress : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectAddress(QWidget *parent = nullptr);

    struct Choice {
        QString code;
        QString name;
    };
    // The picker as a municipality-code input uses it: starts from the input's code (or else from the
    // last choice kept in the settings), keeps a choice as the new last choice and returns it; nothing
    // after キャンセル. A database that cannot be opened is told in a warning titled with the
    // caller's caption.
    static std::optional<Choice> ChooseCityCode(QWidget *caller, const QString &codeText);

    // Opens Citycode.dat unless it is open and, unless dbOpenOnly, refills the prefecture list and
    // empties the municipality list. False when the database cannot be opened (a missing engine is
    // told; the caller tells the rest).
    bool OpenDatabase(bool dbOpenOnly);

    // In: the code to preselect (5 digits, or a prefecture number and "000"). Out: the chosen code.
    QString SelectCode() const { return m_selectCode; }
    void setSelectCode(const QString &code);
    // Out: prefecture and municipality name (with any supplement).
    QString SelectName() const { return m_selectName; }
    void setSelectName(const QString &name) { m_selectName = name; }
    // True only when the dialog was left with 選択.
    bool Selected() const { return m_selected; }

    QListWidget *lstPref;
    QListWidget *lstCity;
    QPushButton *cmdAdd;
    QPushButton *cmdClose;

    void cmdAdd_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void lstPref_Click();
    void lstCity_Click();
    static void selectByData(QListWidget *list, int data);

    mdlCityCode::CityCodeList m_database;
    QString m_selectCode;
    QString m_selectName;
    bool m_selected = false;
};
