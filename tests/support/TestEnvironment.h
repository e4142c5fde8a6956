#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

namespace testsupport {

// Points the settings store and the program folder at fresh temporary folders for the whole test
// program, and hooks scripted prompts, file and colour dialogs (and, in the UI tests, modal dialogs) into
// GoogleTest so that a test which would open an unscripted window fails instead of waiting; and gives
// metafile conversions a time limit no busy machine comes near.
class TestEnvironment {
public:
    static void install();
    // The time each step of a metafile conversion gets in the test programs (install() sets it).
    static constexpr int kConversionMilliseconds = 10 * 60 * 1000;
    // Points the program at the helper programs (the metafile converters) where the build wrote them;
    // install() does it too.
    static void useBuiltHelpers();

    static QString settingsFolder();
    static QString programFolder();
    // A fresh empty folder for one test's files.
    static QString freshFolder();
};

}  // namespace testsupport
