#pragma once

#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlMainStartup.h"

#include <QTemporaryDir>
#include <memory>

class MDIMain;

// What the review pictures and the benchmark open the application window (様式１) in: a started
// program in scratch folders, under a clock fixed to 1 April 2026, with a main frame of 1280 × 800
// that shows the navigator beside the documents and a company whose records hold sample data.
namespace sinseisample {

// A company and its application form filled with sample data.
void fillRecords();

class SampleFrame {
public:
    SampleFrame();
    ~SampleFrame();
    // nullptr when the program did not start.
    MDIMain *frame() const { return m_frame.get(); }

private:
    QTemporaryDir m_scratch;
    platform::ScriptedPrompts m_prompts;
    // Start-up's own dialogs (copy of older data files, the file to open) are cancelled.
    platform::ScriptedModals m_modals;
    platform::ScopedModalRunner m_modalRunner{&m_modals};
    platform::ScriptedFileDialogs m_fileDialogs;
    platform::ScopedFileDialogService m_fileDialogService{&m_fileDialogs};
    platform::clock::ScopedFixedClock m_clock;
    MdlMain::InstanceGuard m_guard;
    std::unique_ptr<MDIMain> m_frame;
};

}  // namespace sinseisample
