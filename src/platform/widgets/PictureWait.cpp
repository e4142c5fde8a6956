#include "platform/widgets/PictureWait.h"

#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

namespace {

// The busy pointer for the length of a scope.
struct BusyPointer {
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

}  // namespace

frmPictureWait::frmPictureWait(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPictureWait"));
    setWindowTitle(QStringLiteral("図の読み込み"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("図を読み込んでいます。しばらくお待ちください。"), this);
    text->setObjectName(QStringLiteral("lblMessage"));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QStringLiteral("中止(&C)"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool WidgetPictureWait::wait(pictures::Conversion &conversion)
{
    BusyPointer busy;
    if (!conversion.isFinished() && m_quiet > 0) {
        // Windows repaint meanwhile; the user's input waits.
        QEventLoop loop;
        QObject::connect(&conversion, &pictures::Conversion::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(m_quiet, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (conversion.isFinished())
        return true;
    frmPictureWait dialog(QApplication::activeWindow());
    QObject::connect(&conversion, &pictures::Conversion::finished, &dialog, &QDialog::accept);
    execModal(dialog);
    if (conversion.isFinished())
        return true;
    conversion.cancel();
    return false;
}

void installPictureWait()
{
    static WidgetPictureWait wait;
    pictures::setPictureWait(&wait);
    static bool connected = false;
    if (!connected) {
        connected = true;
        QObject::connect(&pictures::pictureNotifier(), &pictures::PictureNotifier::converting, [](bool running) {
            if (running)
                QGuiApplication::setOverrideCursor(Qt::BusyCursor);
            else
                QGuiApplication::restoreOverrideCursor();
        });
    }
}

}  // namespace platform
