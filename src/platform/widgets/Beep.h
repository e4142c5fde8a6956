#pragma once

#include <QtGlobal>

// The one beep of the program: what the user typed or brought was refused, or something of it was
// left out. Every refusal sounds it through here, so that a test can tell that it sounded (the
// offscreen platform of the tests makes no sound).
namespace platform {

void beep();
// How many beeps have sounded since the program started.
quint64 beepsSounded();

}  // namespace platform
