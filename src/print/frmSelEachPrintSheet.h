#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// "プレビューする書類の選択": the sheets that print the navigator's document ("抽出表示") or every
// sheet of the layout ("全て表示"); OK previews the chosen one, "書式デザイン" opens its design.
class frmSelEachPrintSheet : public QDialog {
    Q_OBJECT
public:
    explicit frmSelEachPrintSheet(QWidget *parent = nullptr);

    // The candidates of list 0.
    void SetSheetNameList(const QStringList &names);
    // The current entry of the visible list (its first when none is current); "" for an empty list.
    QString SelSheetName() const;
    void setSelSheetName(const QString &name);
    bool ShowDesign() const { return m_showDesign; }
    bool Cancel() const { return m_cancel; }
    // Nonzero: the preview's wording (the default); 0: the print wording.
    void setViewType(int type);

    QLabel *lblDescription;
    QLabel *lblListTitle;
    QRadioButton *optView0;  // 抽出表示
    QRadioButton *optView1;  // 全て表示
    QStackedWidget *stkList;
    QListWidget *lstSheet0;
    QListWidget *lstSheet1;
    QCheckBox *chkShowEach;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdDesign;

    void OK();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QListWidget *visibleList() const;
    void viewChanged();
    bool m_cancel = true;
    bool m_showDesign = false;
};
