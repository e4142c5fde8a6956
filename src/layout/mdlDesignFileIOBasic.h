#pragma once

#include "layout/DesignFileResult.h"

#include <QString>

class QIODevice;

// The layout file in use and the version probe that comes before every read of a layout file.
namespace mdlDesignFileIOBasic {

// The result of the probe: which reader can read the file.
enum DesignFormatCode : int {
    DesignFormatNone = 0,  // missing, not ".stn", unknown or newer version, read error
    DesignFormat40 = 2,
    DesignFormat50 = 3,
    DesignFormat80 = 4,
    DesignFormat81 = 5,
};

struct ProbeResult {
    int code = DesignFormatNone;
    // A warning to show (OK button, warning icon, the program's title), empty when there is none.
    QString warning;
    // A failure to open or read the file, for the error reporter (errorNumber 0 when none).
    DesignFileResult error;
};

// The probe on an open device: reads the header (the magic text is not compared) and decides by the
// version. A file too short for a header reads as zeros, as the old program did: silently code 0.
ProbeResult probe(QIODevice &device);

// GetDesignFileVersion: the probe of the file at path; 0 without a message when no file is there or
// its name does not end in ".stn" (letter case ignored).
ProbeResult GetDesignFileVersion(const QString &path);

// The warnings of the probe.
QString unknownVersionMessage();
QString newerVersionMessage();

// The layout file in use.
QString GetStyleFileName();
// Makes path the layout file in use and stores in the company record's layout-file field
// (gKihonData.Other[10]) path, or an empty text when path is the default layout file under any
// spelling (letter case, "\" or "/", relative or absolute): a data file names its layout file only
// when it is not the default one. Returns what it stored.
QString SetStyleFileName(const QString &path, const QString &defaultStyleFile);
// The form of a path used to compare two spellings of it.
QString GetShortPath(const QString &path);

// The magic text of the header.
QString magicText();

}  // namespace mdlDesignFileIOBasic

// Path of the layout file in use; empty until the first SetStyleFileName.
extern QString gStyleFile;
// The layout in memory was read from a version older than 8.1; the save commands clear it.
extern bool gStyleFileIsOldFormat;
