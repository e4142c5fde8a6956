#pragma once

#include "shell/mdlCreateObject.h"

#include <QString>

// The sibling product's data converter ("vkcustks.FileControl"): turns the product's own data file
// into the converted layout that mdlQdtFileIO reads.
class FileControl : public mdlCreateObject::Component {
public:
    // Writes the converted form of source at target; false when nothing is to be read.
    virtual bool DataConvert(const QString &source, const QString &target) = 0;
};

// The converter of this edition. The sibling product's own converter does not exist here; files
// already in the converted layout are handed on unchanged, so that the reader decides whether a file
// is one (anything else fails the read).
class PassThroughFileControl : public FileControl {
public:
    bool DataConvert(const QString &source, const QString &target) override;
};

namespace fileControl {

// Makes "vkcustks.FileControl" creatable as the pass-through converter.
void RegisterStandIn();

}  // namespace fileControl
