#pragma once

#include "platform/picture/MetafileRecords.h"
#include "platform/picture/PictureFormats.h"
#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

// Loading picture files for the designer and for printing, in one place. Bitmaps, icons, JPEG, GIF
// and PNG are told by their signatures (PictureFormats.h), held to what their bytes can describe
// and read by Qt's reader of that format alone. Windows metafiles (WMF, EMF) are checked here, then
// drawn by the drawing program installed beside this one (`ostrel-metafile-draw`, which plays the
// metafile's records in a short-lived process under memory, time and output limits; EmfPlayer.h
// shows the whole way). Paths and bytes come from shared layout files: whatever a file holds, it
// gives a picture or none, never the end of the program, and never a window that stops answering:
// a drawing runs beside the program, which waits on it through a service that shows a busy pointer
// and lets the user give up.
// What a picture gave is remembered for the session, so that the same bytes are not decoded again
// and a picture that cannot be read is not tried again; a conversion the user gave up on, or that
// ran out of time, is left out only for the operation under way (PictureOperation).
namespace platform::pictures {

enum class Kind { Unknown, Raster, Wmf, Emf };

// The longest side a metafile is drawn at, in pixels: the long side of A3 at the 150 dots per inch
// metafiles are drawn at. A picture larger than A3 is drawn at a lower resolution, so that a few
// bytes naming a frame of any size cost no more than an A3 page.
constexpr int kMaxMetafileSide = 2480;

// What the bytes are, by their signature.
Kind kindOf(const QByteArray &bytes);
// Whether this build draws WMF and EMF files.
bool metafilesSupported(Kind kind);

// A raster picture (bitmap, icon, JPEG, PNG, GIF) from its bytes, within the allocation limit; a
// null image when it cannot be read. The reader is given only what the pixels are drawn from
// (drawableBytes). What its headers claim is held to what its bytes may cost (costBudget) before any
// pixels are made, and so is the image the reader made; the reader's work beyond the canvas (a
// JPEG's scans, a PNG's image data) is held to what the picture justifies; a damaged picture is
// refused, not shown blank. A bitmap that ends a little early shows what it holds and nothing
// else, the same at every reading; so does a PNG of colour whose transparent colour the reader would
// not apply (withoutColourKey), the colour made transparent here. An image of colour indexes has a
// colour for every index its depth holds (completeColourTable), whatever its palette gives.
QImage readRaster(const QByteArray &bytes, int allocationLimitMb = kAllocationLimitMb, bool autoTransform = true);

// How a picture came out.
enum class Outcome { Shown, Unreadable, GivenUp };
struct Picture {
    QImage image;
    Outcome outcome = Outcome::Unreadable;
    // The first time in the session that this picture is handed out as unreadable: the moment to
    // tell the user (once, not at every page that draws it).
    bool firstFailure = false;
    // The first time in the operation under way that this picture is handed out without its image
    // (unreadable or given up): the moment for a print or preview to say that it leaves the picture
    // out. Outside an operation, every time.
    bool firstLeftOut = false;
};

// One print, preview or the like, for as long as it lives: a picture the user gives up on in it, or
// whose conversion runs out of time, is left out for the rest of it (not asked for at every page)
// and converted again by the next; a picture it leaves out is told once (firstLeftOut). Operations
// may nest: the innermost is the one under way.
class PictureOperation {
public:
    PictureOperation();
    ~PictureOperation();
    PictureOperation(const PictureOperation &) = delete;
    PictureOperation &operator=(const PictureOperation &) = delete;

    struct State;  // what the operation keeps (PictureLoader.cpp)

private:
    std::unique_ptr<State> m_state;
};

// The picture in a file or in its bytes, remembered for the session: the same bytes are decoded
// once, a metafile through the drawing process while the wait service waits; a picture that cannot be read
// is not tried again. A conversion the user gives up on, or that runs out of time, ends only the
// operation under way: the next converts again.
Picture decodePicture(const QByteArray &bytes);
Picture loadPicture(const QString &path);
// The image of decodePicture and loadPicture (null when there is none). The image carries its
// resolution, so its natural size is that of the file (a metafile's frame).
QImage decode(const QByteArray &bytes);
QImage load(const QString &path);
// The bytes of a picture file; empty when it cannot be read or is larger than any picture a layout
// refers to.
QByteArray readFile(const QString &path);

// The message for a picture that cannot be read; the file's name on a line of its own when given.
QString unreadableMessage(const QString &path = QString());

// The drawing process of metafiles.
struct ConverterLimits {
    qint64 memoryBytes = 1024LL * 1024 * 1024;  // address space of the process
    int milliseconds = 15000;                   // for the drawing, then it is stopped
};
// The limits a conversion gets when none are given (those above, until set otherwise).
ConverterLimits defaultConverterLimits();
void setDefaultConverterLimits(const ConverterLimits &limits);
// The drawing program; "" when it is not installed.
QString drawProgram();
// Tests put a stand-in in place of the program ("" puts the installed one back).
void setDrawProgram(const QString &draw);

// One metafile on its way to a picture, drawn in its process while the program goes on. Lives in
// the thread that made it; finished() once, when it has an outcome.
class Conversion : public QObject {
    Q_OBJECT
public:
    Conversion(const QByteArray &metafile, Kind kind, const ConverterLimits &limits = defaultConverterLimits());
    ~Conversion() override;

    void start();
    // The user gives up: the processes are stopped and the outcome is GivenUp.
    void cancel();
    bool isFinished() const { return m_finished; }
    // Waits without an event loop; false when msecs (−1: no end) passed first.
    bool waitForFinished(int msecs = -1);
    Outcome outcome() const { return m_outcome; }
    QImage image() const { return m_image; }
    // Whether it ended because a step ran past its time (on a busy machine it may not next time).
    bool ranOutOfTime() const { return m_ranOutOfTime; }
    // Whether the drawing process ended by a signal rather than with a status of its own (what it
    // does on every input, unless the program stops it or a limit of its process is reached).
    bool drawingCrashed() const { return m_drawingCrashed; }

signals:
    void finished();

private:
    enum class Step { Idle, Drawing, Done };
    // Draws from the start in a folder in memory where there is one with room, else in the
    // temporary folder.
    void startIn(bool inMemory);
    void startDrawing();
    void drawingEnded();
    void overdue();
    void finish(Outcome outcome, const QImage &image = QImage());
    int drawMilliseconds() const { return std::max(m_limits.milliseconds, 0); }

    QByteArray m_metafile;
    Kind m_kind;
    ConverterLimits m_limits;
    Step m_step = Step::Idle;
    bool m_finished = false;
    Outcome m_outcome = Outcome::Unreadable;
    bool m_ranOutOfTime = false;
    bool m_drawingCrashed = false;
    QImage m_image;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_inMemory = false;
    QProcess *m_process = nullptr;
    QTimer *m_deadline = nullptr;
    QElapsedTimer m_drawClock;
};

// How the program waits for a conversion it cannot go on without: wait returns true when the
// conversion finished, false when the user gave up (the conversion is then cancelled).
class PictureWait {
public:
    virtual ~PictureWait() = default;
    virtual bool wait(Conversion &conversion) = 0;
};
// The installed service; until one is installed, the wait blocks until the conversion finishes.
PictureWait &pictureWait();
void setPictureWait(PictureWait *service);
using ScopedPictureWait = ScopedService<PictureWait, &pictureWait, &setPictureWait>;

// Test double: each wait runs the next script queued (it may run the event loop, cancel, or wait); a
// wait with no script queued waits until the conversion finishes.
class ScriptedPictureWait : public PictureWait {
public:
    using Script = std::function<bool(Conversion &)>;
    bool wait(Conversion &conversion) override;
    void script(Script s) { m_scripts.append(std::move(s)); }
    // The user gives up at once.
    void giveUp();
    int waits() const { return m_waits; }

private:
    QList<Script> m_scripts;
    int m_waits = 0;
};

// Pictures drawn while the program goes on (the designer's page background): the picture when the
// session has it, else its conversion is started (once) and the picture is null meanwhile; when it
// ends, the notifier says so, and the next call hands it out (a conversion that ran out of time or
// was stopped is handed out once as it ended, and the call after converts again).
Picture pictureWhenReady(const QString &path, bool *pending = nullptr);

// What becomes of conversions started by pictureWhenReady.
class PictureNotifier : public QObject {
    Q_OBJECT
signals:
    // A picture has come out (or failed).
    void arrived();
    // True when the first conversion starts, false when the last one ends: the user interface shows
    // a busy pointer meanwhile.
    void converting(bool running);
};
PictureNotifier &pictureNotifier();

// Forgets what the session remembers of pictures (a file was written anew under the same name).
void forgetPictures();

// Where a path stored in a layout lies here: the path itself (Windows separators accepted), else the
// file of the same name in the program folder; "" when neither exists.
QString localPath(const QString &stored);

}  // namespace platform::pictures
