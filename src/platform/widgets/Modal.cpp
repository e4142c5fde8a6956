#include "platform/widgets/Modal.h"

#include <QDialog>
#include <QString>

namespace platform {

namespace {

class ExecRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override { return dialog.exec(); }
};

ModalRunner &defaultRunner()
{
    static ExecRunner runner;
    return runner;
}

ModalRunner *&current()
{
    static ModalRunner *runner = &defaultRunner();
    return runner;
}

}  // namespace

int execModal(QDialog &dialog)
{
    return current()->run(dialog);
}

void setModalRunner(ModalRunner *runner)
{
    current() = runner ? runner : &defaultRunner();
}

int ScriptedModals::run(QDialog &dialog)
{
    m_shown.append(QString::fromLatin1(dialog.metaObject()->className()));
    if (m_scripts.isEmpty()) {
        if (onUnscripted)
            onUnscripted(dialog);
        return QDialog::Rejected;
    }
    ModalScript script = m_scripts.takeFirst();
    return script(dialog);
}

ScopedModalRunner::ScopedModalRunner(ModalRunner *runner) : m_previous(current())
{
    setModalRunner(runner);
}

ScopedModalRunner::~ScopedModalRunner()
{
    setModalRunner(m_previous);
}

}  // namespace platform
