#pragma once

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlMainStartup.h"

#include <QTemporaryDir>
#include <memory>

class MDIMain;

// Sample data of 様式３-３ and 様式５ for the review pictures and the benchmark: codes for a few
// bureaus with the two ratios, and a joint venture of five members with staff and management figures
// (the 「⑥or計」 option on, totals computed).
namespace kiboujvsample {

void fillKibou();
void fillJV();

// A started program in scratch folders (its instance lock among them, so that another program
// running meanwhile is no second instance), under a clock fixed to 1 April 2026, with a 1280 × 800
// main frame that shows the navigator beside the documents, and the sample records of 様式３-３
// and 様式５.
class SampleFrame {
public:
    SampleFrame();
    ~SampleFrame();
    // nullptr when the program did not start.
    MDIMain *frame() const { return m_frame.get(); }

private:
    QTemporaryDir m_scratch;
    platform::ScriptedPrompts m_prompts;
    // Start-up's dialogs (copying older data files, choosing a data file) are dismissed.
    platform::ScriptedModals m_modals;
    platform::ScopedModalRunner m_modalRunner{&m_modals};
    platform::clock::ScopedFixedClock m_clock;
    std::unique_ptr<MdlMain::InstanceGuard> m_guard;
    std::unique_ptr<MDIMain> m_frame;
};

}  // namespace kiboujvsample
