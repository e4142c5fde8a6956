#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The start-up splash: a borderless white window with the product's title picture, version and legal
// notice. A click on any of its parts closes it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // true shows the OK button (version display); start-up sets false.
    void setVersionInfoMode(bool on);
    bool VersionInfoMode() const { return m_versionInfoMode; }

    QLabel *imgTitle;
    QLabel *lblVersion;
    QLabel *lblNotice;
    QPushButton *scmdOK;

    // "Version " + major + "." + minor + "." + revision.
    static QString VersionText();

    // How often the window has been painted; 0 until the window system has shown it.
    int paintCount() const { return m_paintCount; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_versionInfoMode = false;
    int m_paintCount = 0;
};
