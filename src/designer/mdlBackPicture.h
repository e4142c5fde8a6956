#pragma once

#include "designer/DesignerState.h"
#include "layout/CDesignPage.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class DesignView;

// The background picture of a design page: choosing its file, its placement settings, the picture
// drawn under the objects, and scans placed as backgrounds. The page's path, zoom and offsets are
// stored with the layout; the decoded picture lives only here.
namespace mdlBackPicture {

// Whether a chosen file may be a background or a picture object's picture: its last four
// characters, upper-cased, are ".BMP", ".ICO", ".WMF", ".EMF" or ".JPG".
bool IsPictureFileName(const QString &path);
// The message for a chosen file whose name is not one of those: it names the types that load, and
// the file on a line of its own.
QString NotAPictureFileMessage(const QString &path);

// The page the background commands act on: the page shown, page 1 on a one-page sheet.
std::shared_ptr<CDesignPage> TargetPage(const DesignView &view);

// A file chosen as the background of the page shown: a file that does not exist or has another
// extension leaves the page without a background (another extension with the message that names
// the types that load); a file that shows no picture is refused with a message and the page keeps
// its background (as it does when the user gives up waiting for a metafile, which the next choice of
// the file converts again); a picture marks the layout changed and repaints.
DesignOutcome SetBackPicture(DesignView &view, const QString &path);

// The picture to draw for a page, decoded once per path; never waits, so it may be called while the
// window paints. A path that names no picture here (a file that was moved, a Windows path of
// another machine) draws nothing and is kept, so that saving the layout does not lose it. A metafile
// draws nothing until its conversion has come (platform::pictures::pictureWhenReady), then
// PicturesArrived lets the next call take it. A file that cannot be read is listed for
// TakeUnreadable the first time in the session.
QImage PageImage(const std::shared_ptr<CDesignPage> &page);
void PicturesArrived();
// The files whose pictures could not be read since the last call, for the window to report.
QStringList TakeUnreadable();
bool HasUnreadable();
// Forgets the decoded pictures (a file was written anew under the same name).
void ForgetImages();

// The picture's place on the page surface at the zoom: its corner at the offsets, its own size ×
// PicFileZoom percent, all × zoom (screen twips).
QRectF PictureRect(const CDesignPage &page, const QImage &image, double zoom);

// The background settings dialog's limits.
double ClampZoom(double percent);    // 1 … 200
double ClampMargin(double mm);       // −99.9 … 99.9
// OK: zoom in percent, margins in millimetres (to whole twips).
DesignOutcome ApplySettings(DesignView &view, double zoom, double leftMm, double topMm);
// "図を削除": no picture, zoom 100, offsets 0.
DesignOutcome DeleteBackPicture(DesignView &view);

// The message for a scan whose image cannot be saved (under file, when given).
QString ScanNotSavedMessage(const QString &file = QString());
// Scans: the next free "スキャン画像" + n + ".bmp" in the program folder (n from 1; past 31999 the
// name with 32000, whether it exists or not).
QString NextScanFileName();
// The zoom that fits a picture's own size to the paper (width × height page twips), in percent.
double AutoZoom(double paperWidth, double paperHeight, const QImage &image);
// Places a scanned image as the background of the page shown: writes it as a BMP file, sets path,
// zoom (autoZoom: fitted to the paper, else zoom) and offsets. A file that cannot be written is
// reported and changes nothing.
struct ScanPlacement {
    bool autoZoom = true;
    double zoom = 100;
    int32_t marginX = 0;
    int32_t marginY = 0;
};
DesignOutcome PlaceScan(DesignView &view, const QImage &image, const QString &file, const ScanPlacement &placement,
                        bool *written = nullptr);

// Turns an image clockwise by 90, 180 or 270 degrees.
QImage RotateClockwise(const QImage &image, int degrees);

}  // namespace mdlBackPicture
