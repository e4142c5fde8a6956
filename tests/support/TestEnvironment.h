#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

namespace testsupport {

// Points the settings store and the program folder at fresh temporary folders for the whole test
// program, and hooks scripted prompts, file and colour dialogs (and, in the UI tests, modal dialogs) into
// GoogleTest so that a test which would open an unscripted window fails instead of waiting.
class TestEnvironment {
public:
    static void install();
    // Points the program at the helper programs (the metafile converters) where the build wrote them;
    // install() does it too.
    static void useBuiltHelpers();

    static QString settingsFolder();
    static QString programFolder();
    // A fresh empty folder for one test's files.
    static QString freshFolder();
};

}  // namespace testsupport
