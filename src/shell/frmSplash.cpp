#include "shell/frmSplash.h"

#include "shell/MdlMainStartup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

// 7335 × 4650 twips at 15 twips per pixel.
constexpr int SplashWidth = 489;
constexpr int SplashHeight = 310;

QPixmap titlePicture(const QString &title)
{
    QPixmap pm(SplashWidth, SplashHeight);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, SplashWidth, 0);
    band.setColorAt(0, QColor(28, 78, 150));
    band.setColorAt(1, QColor(70, 140, 210));
    p.fillRect(QRect(0, 0, SplashWidth, 120), band);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(48);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 20, SplashWidth - 48, 80), Qt::AlignLeft | Qt::AlignVCenter, title);
    f.setPixelSize(15);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(40, 52, 70));
    p.drawText(QRect(24, 132, SplashWidth - 48, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("入札参加資格審査申請書類作成システム"));
    return pm;
}

}  // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    imgTitle = new QLabel(this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setGeometry(rect());
    imgTitle->setPixmap(titlePicture(gAppTitle.isEmpty() ? MdlMain::productTitle() : gAppTitle));

    lblVersion = new QLabel(VersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(24, 180, SplashWidth - 48, 20);
    lblNotice = new QLabel(QStringLiteral("Copyright © Velk Corporation. All rights reserved."), this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    scmdOK = new QPushButton(QStringLiteral("OK"), this);
    scmdOK->setObjectName(QStringLiteral("scmdOK"));
    scmdOK->setGeometry(SplashWidth - 100, SplashHeight - 44, 80, 28);
    connect(scmdOK, &QPushButton::clicked, this, &QWidget::close);
    setVersionInfoMode(false);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

QString frmSplash::VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(OSTREL_VERSION_MAJOR)
        .arg(OSTREL_VERSION_MINOR)
        .arg(OSTREL_VERSION_PATCH);
}

void frmSplash::setVersionInfoMode(bool on)
{
    m_versionInfoMode = on;
    scmdOK->setVisible(on);
    // The notice ends 200 twips before the button, or 300 twips inside the window.
    const int right = on ? scmdOK->x() - 13 : width() - 20;
    lblNotice->setGeometry(24, SplashHeight - 60, right - 24, 44);
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    close();
}

void frmSplash::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    ++m_paintCount;
}
