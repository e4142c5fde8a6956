#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// 基本情報の内容とデータ比較: shows where a document differs from the company profile and asks whether
// to take the profile's values over. Either button also stores whether this check stays on
// (the setting CompareKihon).
class frmCompareKihon : public QDialog {
    Q_OBJECT
public:
    explicit frmCompareKihon(QWidget *parent = nullptr);

    // The document's name; empty speaks of "書類".
    void setPaperName(const QString &name);
    // The three difference lists (labels, profile values, document values), TAB between entries.
    void setLists(const QString &sItem, const QString &sKihon, const QString &sPaper);
    // True unless the user chose to take the values over.
    bool bCancel() const { return m_cancel; }

    QLabel *lblHeading;
    QLabel *lblQuestion;
    QTableWidget *vfaData;
    QCheckBox *chkOption;
    QPushButton *cmdSansyo;
    QPushButton *cmdCancel;

public slots:
    // Escape answers like キャンセル (the window has no close box).
    void reject() override;

private:
    void refresh();
    void answer(bool cancel);

    QString m_paperName;
    QString m_items, m_kihon, m_paper;
    bool m_cancel = true;
};

// The names the application and the change notice give themselves in the dialog.
QString CompareKihonPaperName(int document);

// What the application (0) or change-notice (8) window does at its first activation when its record
// already holds data: unless the setting CompareKihon is off, compare the document with the profile,
// ask whether to take the profile over, show the differences and copy on confirmation. True when
// the profile was copied.
bool OfferKihonReference(int document, QWidget *owner = nullptr);
