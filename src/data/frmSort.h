#pragma once

#include "data/SortKeys.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>

class DocumentFormMembers;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// 並べ替え: up to three sort keys, each ascending or descending. The caller fills the key lists; OK
// hands the chosen keys to the target window's fncSort (when at least one key was chosen).
class frmSort : public QDialog {
    Q_OBJECT
public:
    // target: the window to sort; nullptr sorts the main frame's active child window.
    explicit frmSort(DocumentFormMembers *target = nullptr, QWidget *parent = nullptr);

    // Fills each key list with an empty first entry and then the captions, and selects the empty
    // entry. columnMap (when given) names the column of caption i at index i; without it the roster's
    // rule applies (see SortKeysFromRows).
    void setKeyItems(const QStringList &captions, const QList<int> &columnMap = {});
    // The keys OK chose (none before OK or after キャンセル).
    SortKeys keys() const { return m_keys; }

    QLabel *lblPrompt;
    std::array<QLabel *, 3> lblKey{};
    std::array<QComboBox *, 3> cboKey{};
    std::array<QRadioButton *, 3> optAsc{};
    std::array<QRadioButton *, 3> optDesc{};
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OK();

    DocumentFormMembers *m_target;
    QList<int> m_columnMap;
    SortKeys m_keys;
};

// Shows the dialog over the captions and sorts target with the chosen keys; the keys chosen, none
// after キャンセル.
SortKeys ShowSortDialog(const QStringList &captions, DocumentFormMembers *target = nullptr,
                        QWidget *owner = nullptr, const QList<int> &columnMap = {});
