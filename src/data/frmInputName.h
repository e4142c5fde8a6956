#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line name prompt: the caller sets the caption, the prompt and the proposed name, shows it
// (as often as its own checks require) and reads Canceled and FileName.
class frmInputName : public QDialog {
    Q_OBJECT
public:
    explicit frmInputName(QWidget *parent = nullptr);

    void setFormCaption(const QString &caption) { setWindowTitle(caption); }
    void setLabelCaption(const QString &text);
    // Puts the name into the box with all of it selected.
    void setFileName(const QString &name);
    // The accepted name, trimmed.
    QString FileName() const { return m_fileName; }
    // True unless OK accepted a name the last time the prompt was shown.
    bool Canceled() const { return m_canceled; }

    // The prompt's own check: an empty name, or one that is only an extension of the program's
    // files, is refused.
    static bool IsBlankName(const QString &trimmed);

    QLabel *lblName;
    QLineEdit *txtFileName;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OK();

    QString m_fileName;
    bool m_canceled = true;
};
