#include "platform/picture/PictureLoader.h"

#include "platform/Clock.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::pictures {

namespace {

// Picture files larger than this are not pictures a layout refers to (a page scanned at 600 dots per
// inch in 32-bit colour is half as large).
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
// What the drawing process hands back: a header and the pixels of at most the largest picture.
constexpr qint64 kDrawnHeaderBytes = 20;
constexpr qint64 kMaxDrawnBytes = kDrawnHeaderBytes + qint64(kMaxMetafileSide) * kMaxMetafileSide * 4;
static_assert(kMaxDrawnBytes < kCostPngPicture, "a metafile's drawing, kept as a PNG, must read back");
// The session keeps at most this much of decoded pictures, and this many pictures; the oldest go.
constexpr qint64 kRememberedImageBytes = 512LL * 1024 * 1024;
constexpr int kRememberedPictures = 4096;

quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

bool soundMetafile(const QByteArray &bytes, Kind kind)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    return kind == Kind::Wmf ? metafile::wmfIsSound(data, size) : metafile::emfIsSound(data, size);
}

// ---- The session's memory of pictures -----------------------------------------------------------

struct Remembered {
    QImage image;
    Outcome outcome = Outcome::Unreadable;
    bool reported = false;
};

struct FileSeen {
    qint64 size = -1;
    QDateTime modified;
    QByteArray content;
};

}  // namespace

// What an operation keeps: the pictures left out of it, and those it has told.
struct PictureOperation::State {
    QHash<QByteArray, Remembered> leftOut;
    QSet<QByteArray> told;
};

namespace {

using Operation = PictureOperation::State;

struct Session {
    // Outcomes that hold for the session: a picture, or bytes that give none.
    QHash<QByteArray, Remembered> pictures;
    std::deque<QByteArray> order;  // oldest first
    qint64 imageBytes = 0;
    QHash<QString, FileSeen> files;
    QHash<QByteArray, Conversion *> running;  // started by pictureWhenReady
    // How conversions started by pictureWhenReady ended where that does not hold for the session
    // (stopped, out of time): handed out once, to the next call.
    QHash<QByteArray, Remembered> ended;
    std::vector<Operation *> operations;  // innermost last
};

Session &session()
{
    static Session s;
    return s;
}

QByteArray contentKey(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Makes room for one more picture (its image already counted).
void forgetOldest()
{
    Session &s = session();
    while (!s.order.empty() && (s.imageBytes > kRememberedImageBytes || int(s.pictures.size()) >= kRememberedPictures)) {
        const QByteArray key = s.order.front();
        s.order.pop_front();
        auto it = s.pictures.find(key);
        if (it != s.pictures.end()) {
            s.imageBytes -= it->image.sizeInBytes();
            s.pictures.erase(it);
        }
    }
}

// Whether an outcome holds for the session: a picture, or bytes that give none whatever is tried. A
// conversion the user gave up on, or that ran out of time, may give a picture next time.
bool lasting(Outcome outcome, bool ranOutOfTime)
{
    return outcome == Outcome::Shown || (outcome == Outcome::Unreadable && !ranOutOfTime);
}

Remembered &remember(const QByteArray &key, const QImage &image, Outcome outcome)
{
    Session &s = session();
    s.ended.remove(key);
    auto it = s.pictures.find(key);
    if (it != s.pictures.end())
        return *it;
    s.imageBytes += image.sizeInBytes();
    forgetOldest();
    s.order.push_back(key);
    return *s.pictures.insert(key, Remembered{image, outcome, false});
}

Picture handOut(const QByteArray &key, Remembered &r)
{
    Picture p{r.image, r.outcome, false, false};
    if (r.outcome == Outcome::Unreadable && !r.reported) {
        p.firstFailure = true;
        r.reported = true;
    }
    if (r.outcome != Outcome::Shown) {
        const auto &operations = session().operations;
        p.firstLeftOut = operations.empty();
        if (!operations.empty() && !operations.back()->told.contains(key)) {
            operations.back()->told.insert(key);
            p.firstLeftOut = true;
        }
    }
    return p;
}

// An outcome that does not hold for the session: kept by the operation under way for the rest of
// it, handed out once where there is none.
Picture handOutForNow(const QByteArray &key, const QImage &image, Outcome outcome)
{
    Session &s = session();
    if (s.operations.empty()) {
        Remembered once{image, outcome, false};
        return handOut(key, once);
    }
    return handOut(key, *s.operations.back()->leftOut.insert(key, Remembered{image, outcome, false}));
}

// What the session or the operation under way knows of a picture; null when nothing.
Remembered *known(const QByteArray &key)
{
    Session &s = session();
    if (auto it = s.pictures.find(key); it != s.pictures.end())
        return &*it;
    if (!s.operations.empty()) {
        auto &leftOut = s.operations.back()->leftOut;
        if (auto it = leftOut.find(key); it != leftOut.end())
            return &*it;
    }
    return nullptr;
}

// What a file's bytes are known as while it stays the same file.
QByteArray knownContent(const QString &path, const QFileInfo &info)
{
    const auto it = session().files.constFind(path);
    if (it != session().files.constEnd() && it->size == info.size() && it->modified == info.lastModified())
        return it->content;
    return {};
}

void noteFile(const QString &path, const QFileInfo &info, const QByteArray &content)
{
    session().files.insert(path, FileSeen{info.size(), info.lastModified(), content});
}

// Limits set in the child between fork and exec: only async-signal-safe calls. The child dies with
// the program: a helper left running when the program is killed would go on drawing for nothing and
// keep its files.
void limitChild(QProcess &process, qint64 memoryBytes, int milliseconds, qint64 outputBytes)
{
    const rlim_t memory = rlim_t(std::max<qint64>(memoryBytes, 0));
    const rlim_t seconds = rlim_t(std::max(milliseconds, 0) / 1000 + 1);
    const rlim_t output = rlim_t(std::max<qint64>(outputBytes, 0));
    const pid_t parent = getpid();
    process.setChildProcessModifier([memory, seconds, output, parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program may have died before the signal was asked for.
        if (getppid() != parent)
            _exit(127);
        auto limit = [](int resource, rlim_t value) {
            struct rlimit r;
            r.rlim_cur = value;
            r.rlim_max = value;
            setrlimit(resource, &r);
        };
        limit(RLIMIT_AS, memory);
        limit(RLIMIT_CPU, seconds);
        limit(RLIMIT_FSIZE, output);
        limit(RLIMIT_CORE, 0);
    });
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

// A conversion's folder is named after the process that made it ("ostrel-<pid>-XXXXXX"), so that
// one a killed program left behind is known for what it is.
const QString kFolderPrefix = QStringLiteral("ostrel-");

// How much longer than its drawing's limit a conversion's folder may go unchanged: a busy machine's
// time to start the programs, write the picture and read back what they made.
constexpr qint64 kFolderMarginMs = 60 * 1000;

// Removes, once a session for each place, the conversion folders of this program's processes that
// are gone (killed before they could remove them): only folders named as above, owned by this user,
// never a link, and never a folder of a process that still runs. A pid that does not answer may be
// one of another PID namespace sharing the place (a container), whose conversion is under way: a
// folder is taken as left behind only when it has also gone unchanged for longer than any
// conversion runs (lifetimeMs, its drawing's limit, and a margin). The clock is the program's, so
// that tests can set it.
void removeStaleFolders(const QString &place, qint64 lifetimeMs)
{
    static QSet<QString> swept;
    if (swept.contains(place))
        return;
    swept.insert(place);
    static const QRegularExpression name(QStringLiteral("^ostrel-([0-9]{1,9})-[A-Za-z0-9]{6}$"));
    const QFileInfoList entries = QDir(place).entryInfoList({kFolderPrefix + QLatin1Char('*')},
                                                            QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch m = name.match(entry.fileName());
        if (!m.hasMatch() || entry.isSymLink() || entry.ownerId() != uint(geteuid()))
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const QDateTime changed = entry.lastModified();
        if (!changed.isValid() || changed.msecsTo(platform::clock::now()) <= lifetimeMs + kFolderMarginMs)
            continue;
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

// A folder for a conversion's files in place; invalid when none could be made there.
std::unique_ptr<QTemporaryDir> folderIn(const QString &place, qint64 lifetimeMs)
{
    removeStaleFolders(place, lifetimeMs);
    return std::make_unique<QTemporaryDir>(place + QLatin1Char('/') + kFolderPrefix
                                           + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
}

// The room a drawing asks of a memory folder besides the metafile: the largest drawn picture. A
// folder filled meanwhile fails the drawing there, and it then goes on in the temporary folder.
constexpr qint64 kConversionRoom = kMaxDrawnBytes + 1024 * 1024;

// A folder for a conversion's files: in memory where the system has a place for such files with
// room for them (the drawn picture is four bytes a pixel, up to 24 MiB, and a disk's file system
// spends longer writing, reading and removing it than the drawing takes), else the temporary folder.
// Memory folders are small and shared (/dev/shm often holds 64 MB for every user).
// lifetimeMs: the longest the drawing may run.
std::unique_ptr<QTemporaryDir> conversionFolder(qint64 inputBytes, bool inMemory, qint64 lifetimeMs, bool *madeInMemory)
{
    *madeInMemory = false;
    if (inMemory) {
        for (const QString &place : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm")}) {
            const QFileInfo info(place);
            if (place.isEmpty() || !info.isDir() || !info.isWritable()
                || QStorageInfo(info.absoluteFilePath()).bytesAvailable() < inputBytes + kConversionRoom)
                continue;
            auto folder = folderIn(info.absoluteFilePath(), lifetimeMs);
            if (folder->isValid()) {
                *madeInMemory = true;
                return folder;
            }
        }
    }
    return folderIn(QDir::tempPath(), lifetimeMs);
}

QString kindArgument(Kind kind) { return kind == Kind::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf"); }

// The picture the drawing process wrote; null when the file is not one. Read row by row into the
// image: the file is as large as the picture.
QImage readDrawn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kDrawnHeaderBytes || file.size() > kMaxDrawnBytes)
        return {};
    const QByteArray header = file.read(kDrawnHeaderBytes);
    if (header.size() != kDrawnHeaderBytes || !header.startsWith("OSTRLIMG"))
        return {};
    const qint64 w = le32(header, 8), h = le32(header, 12);
    const int dpm = int(std::min<quint32>(le32(header, 16), 1000000));
    if (w < 1 || h < 1 || w > kMaxMetafileSide || h > kMaxMetafileSide || file.size() != kDrawnHeaderBytes + w * h * 4)
        return {};
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    inLargePages(image);
    for (int y = 0; y < h; ++y)
        if (file.read(reinterpret_cast<char *>(image.scanLine(y)), w * 4) != w * 4)
            return {};
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

ConverterLimits &limitsInUse()
{
    static ConverterLimits limits;
    return limits;
}

QString &programOverride()
{
    static QString program;
    return program;
}

class BlockingWait : public PictureWait {
public:
    bool wait(Conversion &conversion) override
    {
        conversion.waitForFinished(-1);
        return true;
    }
};

BlockingWait gBlockingWait;
ServiceSlot<PictureWait> gWaitSlot(gBlockingWait);

// A metafile's picture through its conversion, while the wait service waits.
Picture decodeMetafile(const QByteArray &bytes, const QByteArray &key, Kind kind)
{
    if (!metafilesSupported(kind) || !soundMetafile(bytes, kind))
        return handOut(key, remember(key, {}, Outcome::Unreadable));
    Conversion conversion(bytes, kind);
    conversion.start();
    if (!pictureWait().wait(conversion))
        conversion.cancel();
    if (lasting(conversion.outcome(), conversion.ranOutOfTime()))
        return handOut(key, remember(key, conversion.image(), conversion.outcome()));
    return handOutForNow(key, conversion.image(), conversion.outcome());
}

// The picture of bytes whose key the caller has already taken.
Picture decodeKeyed(const QByteArray &bytes, const QByteArray &key)
{
    if (Remembered *r = known(key))
        return handOut(key, *r);
    const Kind kind = kindOf(bytes);
    if (kind == Kind::Wmf || kind == Kind::Emf)
        return decodeMetafile(bytes, key, kind);
    const QImage image = kind == Kind::Raster ? readRaster(bytes) : QImage();
    return handOut(key, remember(key, image, image.isNull() ? Outcome::Unreadable : Outcome::Shown));
}

// The picture of a file's bytes as readFile gave them (empty when it could not read them).
Picture decodeFile(const QString &path, const QFileInfo &info, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        const QByteArray key = contentKey(path.toUtf8() + '\0' + QByteArray::number(info.size()));
        return handOut(key, remember(key, {}, Outcome::Unreadable));
    }
    const QByteArray key = contentKey(bytes);
    noteFile(path, info, key);
    return decodeKeyed(bytes, key);
}

}  // namespace

Kind kindOf(const QByteArray &bytes)
{
    if (bytes.size() >= 22 && le32(bytes, 0) == 0x9AC6CDD7u)
        return Kind::Wmf;
    // A metafile without the placeable header: memory or disk type, header of nine words, version 1 or 3.
    if (bytes.size() >= 18 && (le16(bytes, 0) == 1 || le16(bytes, 0) == 2) && le16(bytes, 2) == 9 &&
        (le16(bytes, 4) == 0x0100 || le16(bytes, 4) == 0x0300))
        return Kind::Wmf;
    if (bytes.size() >= 88 && le32(bytes, 0) == 1 && le32(bytes, 40) == 0x464D4520u)
        return Kind::Emf;
    return rasterFormat(bytes).isEmpty() ? Kind::Unknown : Kind::Raster;
}

bool metafilesSupported(Kind kind)
{
    return (kind == Kind::Emf || kind == Kind::Wmf) && !drawProgram().isEmpty();
}

QImage readRaster(const QByteArray &bytes, int allocationLimitMb, bool autoTransform)
{
    // The reader sees only what the picture is drawn from, and what it may cost is reckoned from that:
    // text the file carries buys no larger a picture.
    const QByteArray drawable = drawableBytes(bytes);
    const RasterClaim claim = rasterClaim(drawable, allocationLimitMb, autoTransform);
    const qint64 budget = claim.budget;
    if (claim.format.isEmpty() || claim.damaged || claim.cost > budget
        || claim.imageBytes > qint64(allocationLimitMb) * 1024 * 1024 || claim.work > claim.workAllowance)
        return {};
    PngColourKey key;
    QByteArray whole = withoutColourKey(drawable, &key);
    if (claim.shortfall > 0)
        whole += QByteArray(claim.shortfall, '\0');
    QBuffer buffer;
    buffer.setData(whole);
    buffer.open(QIODevice::ReadOnly);
    // The reader of the format the signature named, and no other: Qt asks no plugin what the bytes
    // are.
    QImageReader reader(&buffer, claim.format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(allocationLimitMb);
    reader.setAutoTransform(autoTransform);
    QImage image;
    if (claim.format == "bmp") {
        // The bitmap reader leaves the pixels a short file does not reach as the memory held them (a
        // different picture at every reading, and bytes of the program's memory in it): it reads
        // into an image of zeros, of the size it will make (the reader reports a top-down bitmap's
        // height as negative).
        const QSize size(int(claim.width), int(claim.height));
        const QImage::Format format = reader.imageFormat();
        if (!size.isEmpty() && format != QImage::Format_Invalid) {
            image = QImage(size, format);
            image.fill(0);
        }
    }
    if (!reader.read(&image) || (key.present && !applyColourKey(image, key)))
        return {};
    // What the reader made is held to the same as its headers: no larger a canvas, no more bytes.
    if (qint64(image.width()) * image.height() > claim.width * claim.height || image.sizeInBytes() > claim.imageBytes
        || image.sizeInBytes() > budget)
        return {};
    completeColourTable(image);
    return image;
}

Picture decodePicture(const QByteArray &bytes) { return decodeKeyed(bytes, contentKey(bytes)); }

Picture loadPicture(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    const QByteArray key = knownContent(path, info);
    if (!key.isEmpty()) {
        if (Remembered *r = known(key))
            return handOut(key, *r);
    }
    return decodeFile(path, info, readFile(path));
}

QImage decode(const QByteArray &bytes) { return decodePicture(bytes).image; }

QImage load(const QString &path) { return loadPicture(path).image; }

QString unreadableMessage(const QString &path)
{
    const QString text = QStringLiteral("この図は読み込めません。");
    return path.isEmpty() ? text : text + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}

QString drawProgram()
{
    if (!programOverride().isEmpty())
        return programOverride();
#ifdef OSTREL_METAFILE_PROGRAMS
    return programFolder::companionProgram(QStringLiteral("ostrel-metafile-draw"));
#else
    return {};
#endif
}

ConverterLimits defaultConverterLimits() { return limitsInUse(); }

void setDefaultConverterLimits(const ConverterLimits &limits) { limitsInUse() = limits; }

void setDrawProgram(const QString &draw) { programOverride() = draw; }

// ---- Conversion ----------------------------------------------------------------------------------

Conversion::Conversion(const QByteArray &metafile, Kind kind, const ConverterLimits &limits)
    : m_metafile(metafile), m_kind(kind), m_limits(limits), m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &Conversion::overdue);
}

Conversion::~Conversion()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(-1);
    }
}

void Conversion::start()
{
    if (m_step != Step::Idle)
        return;
    startIn(true);
}

void Conversion::startIn(bool inMemory)
{
    m_folder = conversionFolder(m_metafile.size(), inMemory, drawMilliseconds(), &m_inMemory);
    QFile input(m_folder->isValid() ? m_folder->filePath(QStringLiteral("picture")) : QString());
    if (!m_folder->isValid() || !input.open(QIODevice::WriteOnly) || input.write(m_metafile) != m_metafile.size()
        || !input.flush()) {
        input.close();
        if (m_inMemory)
            startIn(false);
        else
            finish(Outcome::Unreadable);
        return;
    }
    input.close();
    startDrawing();
}

void Conversion::startDrawing()
{
    m_step = Step::Drawing;
    const QString program = drawProgram();
    if (program.isEmpty()) {
        finish(Outcome::Unreadable);
        return;
    }
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
    }
    m_process = new QProcess(this);
    m_process->setProgram(program);
    m_process->setArguments({kindArgument(m_kind), m_folder->filePath(QStringLiteral("picture")),
                             m_folder->filePath(QStringLiteral("picture.drawn"))});
    limitChild(*m_process, m_limits.memoryBytes, drawMilliseconds(), kMaxDrawnBytes);
    QProcess *process = m_process;
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == m_process)
            drawingEnded();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (process == m_process && error == QProcess::FailedToStart)
            drawingEnded();
    });
    m_drawClock.start();
    m_deadline->start(drawMilliseconds());
    process->start();
}

void Conversion::drawingEnded()
{
    if (m_finished)
        return;
    m_deadline->stop();
    m_drawingCrashed = m_process->exitStatus() == QProcess::CrashExit;
    const bool ok = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0
                    && m_process->error() != QProcess::FailedToStart;
    if (!ok) {
        // The program says when it could not write its file: a memory folder may have filled.
        if (m_inMemory && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == metafile::kUnwritableExit)
            startIn(false);
        else
            finish(Outcome::Unreadable);
        return;
    }
    const QImage image = readDrawn(m_folder->filePath(QStringLiteral("picture.drawn")));
    finish(image.isNull() ? Outcome::Unreadable : Outcome::Shown, image);
}

void Conversion::overdue()
{
    if (m_finished)
        return;
    m_ranOutOfTime = true;
    finish(Outcome::Unreadable);
}

void Conversion::cancel()
{
    if (!m_finished)
        finish(Outcome::GivenUp);
}

void Conversion::finish(Outcome outcome, const QImage &image)
{
    m_step = Step::Done;
    m_finished = true;
    m_outcome = outcome;
    m_image = image;
    m_deadline->stop();
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(-1);
    }
    m_folder.reset();
    emit finished();
}

bool Conversion::waitForFinished(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_finished) {
        qint64 slice = drawMilliseconds() - m_drawClock.elapsed();
        if (msecs >= 0)
            slice = std::min<qint64>(slice, msecs - clock.elapsed());
        if (msecs >= 0 && clock.elapsed() >= msecs)
            return false;
        if (slice <= 0 || !m_process) {
            overdue();
            break;
        }
        QProcess *process = m_process;
        if (!process->waitForFinished(int(std::min<qint64>(slice, 100))) && !m_finished && process == m_process) {
            if (process->state() == QProcess::NotRunning)
                drawingEnded();
            else if (m_drawClock.elapsed() >= drawMilliseconds())
                overdue();
        }
    }
    return true;
}

// ---- Waiting --------------------------------------------------------------------------------------

PictureWait &pictureWait() { return gWaitSlot.get(); }

void setPictureWait(PictureWait *service) { gWaitSlot.set(service); }

bool ScriptedPictureWait::wait(Conversion &conversion)
{
    ++m_waits;
    if (m_scripts.isEmpty()) {
        conversion.waitForFinished(-1);
        return true;
    }
    return m_scripts.takeFirst()(conversion);
}

void ScriptedPictureWait::giveUp()
{
    script([](Conversion &conversion) {
        conversion.cancel();
        return false;
    });
}

// ---- Pictures drawn while the program goes on -----------------------------------------------------

Picture pictureWhenReady(const QString &path, bool *pending)
{
    if (pending)
        *pending = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    Session &s = session();
    // What the session knows, or a conversion's end that holds only this once.
    auto settled = [&s](const QByteArray &key, Picture *picture) {
        if (Remembered *r = known(key)) {
            *picture = handOut(key, *r);
            return true;
        }
        if (s.ended.contains(key)) {
            Remembered once = s.ended.take(key);
            *picture = handOut(key, once);
            return true;
        }
        return false;
    };
    Picture picture;
    QByteArray key = knownContent(path, info);
    if (!key.isEmpty()) {
        if (settled(key, &picture))
            return picture;
        if (s.running.contains(key)) {
            if (pending)
                *pending = true;
            return {};
        }
    }
    const QByteArray bytes = readFile(path);
    const Kind kind = kindOf(bytes);
    if (bytes.isEmpty() || (kind != Kind::Wmf && kind != Kind::Emf) || !metafilesSupported(kind)
        || !soundMetafile(bytes, kind))
        return decodeFile(path, info, bytes);
    key = contentKey(bytes);
    noteFile(path, info, key);
    if (settled(key, &picture))
        return picture;
    if (pending)
        *pending = true;
    if (s.running.contains(key))
        return {};
    // Conversions still running when the program ends are stopped with it.
    static const bool stopAtQuit = qApp && QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        for (Conversion *running : session().running.values())
            running->cancel();
    });
    Q_UNUSED(stopAtQuit);
    auto *conversion = new Conversion(bytes, kind);
    s.running.insert(key, conversion);
    QObject::connect(conversion, &Conversion::finished, conversion, [conversion, key] {
        Session &s = session();
        if (lasting(conversion->outcome(), conversion->ranOutOfTime()))
            remember(key, conversion->image(), conversion->outcome());
        else
            s.ended.insert(key, Remembered{conversion->image(), conversion->outcome(), false});
        s.running.remove(key);
        conversion->deleteLater();
        if (s.running.isEmpty())
            emit pictureNotifier().converting(false);
        emit pictureNotifier().arrived();
    });
    if (s.running.size() == 1)
        emit pictureNotifier().converting(true);
    conversion->start();
    return {};
}

PictureNotifier &pictureNotifier()
{
    static PictureNotifier notifier;
    return notifier;
}

void forgetPictures()
{
    Session &s = session();
    s.pictures.clear();
    s.order.clear();
    s.imageBytes = 0;
    s.files.clear();
    s.ended.clear();
    for (Operation *operation : s.operations)
        *operation = Operation();
}

// ---- Operations -----------------------------------------------------------------------------------

PictureOperation::PictureOperation() : m_state(std::make_unique<State>())
{
    session().operations.push_back(m_state.get());
}

PictureOperation::~PictureOperation()
{
    auto &operations = session().operations;
    operations.erase(std::remove(operations.begin(), operations.end(), m_state.get()), operations.end());
}

// ---- Files ----------------------------------------------------------------------------------------

QString localPath(const QString &stored)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString fallback = name.isEmpty() ? QString() : programFolder::file(name);
    return !fallback.isEmpty() && QFileInfo(fallback).isFile() ? fallback : QString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return file.readAll();
}

}  // namespace platform::pictures
