/*
 * Puts SANE's library behind the Scanner service and converts a scanned frame into a QImage. The
 * slot's fallback is a static SaneScanner, and a test can swap in a scripted one through
 * setScanner or ScopedScanner. Each devices() or acquire() call opens its own SANE session and
 * closes it on return. acquire() opens the named device, or the first one found, then reads the
 * whole frame in chunks under a byte bound and hands the bytes to toImage.
 */
#include "platform/Scanner.h"

#include <vector>

#ifdef OSTREL_HAVE_SANE
#include <sane/sane.h>
#endif

namespace platform {

namespace {

// Empty until setSelectedScannerDevice stores a name.
QString gSelectedDevice;

#ifdef OSTREL_HAVE_SANE
// SANE is initialised for each use and closed afterwards, so a device plugged in later is found.
struct SaneSession {
    bool ok = false;
    SaneSession()
    {
        SANE_Int version = 0;
        // The session counts as open only when sane_init succeeds, and the destructor calls
        // sane_exit only then.
        ok = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~SaneSession()
    {
        if (ok)
            sane_exit();
    }
};

QString text(SANE_String_Const s) { return s ? QString::fromLocal8Bit(s) : QString(); }

// One frame of samples into the image: gray (1 or 8 bits, 16 taken by its high byte) or RGB.
ScanResult toImage(const SANE_Parameters &p, const std::vector<unsigned char> &data)
{
    ScanResult r;
    const int bpl = p.bytes_per_line;
    const int w = p.pixels_per_line;
    if (bpl <= 0 || w <= 0) {
        r.error = QStringLiteral("empty image");
        return r;
    }
    // The line count comes from the bytes actually read rather than p.lines, which may be unknown;
    // a partial last line is dropped: 10000 bytes at 3000 per line give 3 lines.
    const int lines = int(data.size() / size_t(bpl));
    if (lines <= 0) {
        r.error = QStringLiteral("no lines");
        return r;
    }
    const bool rgb = p.format == SANE_FRAME_RGB;
    if (!rgb && p.format != SANE_FRAME_GRAY) {
        r.error = QStringLiteral("unsupported frame format");
        return r;
    }
    QImage image(w, lines, QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y) {
        const unsigned char *row = data.data() + size_t(y) * size_t(bpl);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int red = 0, green = 0, blue = 0;
            if (p.depth == 1 && !rgb) {
                // A set bit is black.
                const bool black = (row[x / 8] >> (7 - x % 8)) & 1;
                red = green = blue = black ? 0 : 255;
            } else if (p.depth == 8) {
                if (rgb) {
                    red = row[3 * x], green = row[3 * x + 1], blue = row[3 * x + 2];
                } else {
                    red = green = blue = row[x];
                }
            } else if (p.depth == 16) {
                // The sample is read as a native 16-bit value and keeps its high byte: 0xABCD
                // becomes 0xAB.
                auto sample = [row](int i) { return int(reinterpret_cast<const uint16_t *>(row)[i] >> 8); };
                if (rgb) {
                    red = sample(3 * x), green = sample(3 * x + 1), blue = sample(3 * x + 2);
                } else {
                    red = green = blue = sample(x);
                }
            } else {
                // The first pixel of an unhandled depth ends the conversion with an error, and no
                // image is returned.
                r.error = QStringLiteral("unsupported depth");
                return r;
            }
            out[x] = qRgb(red, green, blue);
        }
    }
    r.ok = true;
    r.image = image;
    return r;
}
#endif

}  // namespace

QString ScannerDevice::caption() const
{
    const QString label = (vendor + QLatin1Char(' ') + model).trimmed();
    // Vendor "V", model "M" and name "n" give "V M (n)"; with vendor and model both empty, the
    // trimmed label is empty and the name alone is shown.
    return label.isEmpty() ? name : label + QStringLiteral(" (") + name + QLatin1Char(')');
}

namespace {

ServiceSlot<Scanner> &slot()
{
    // This instance is also what setScanner(nullptr) puts back.
    static SaneScanner sane;
    static ServiceSlot<Scanner> slot(sane);
    return slot;
}

}  // namespace

Scanner &scanner() { return slot().get(); }

void setScanner(Scanner *service) { slot().set(service); }

bool saneAvailable()
{
#ifdef OSTREL_HAVE_SANE
    return true;
#else
    return false;
#endif
}

QString selectedScannerDevice() { return gSelectedDevice; }
void setSelectedScannerDevice(const QString &name) { gSelectedDevice = name; }

QList<ScannerDevice> SaneScanner::devices()
{
    QList<ScannerDevice> found;
#ifdef OSTREL_HAVE_SANE
    SaneSession session;
    if (!session.ok)
        return found;
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks SANE to list remote devices as well as local ones.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (int i = 0; list[i]; ++i)
        found.append({text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
#endif
    return found;
}

ScanResult SaneScanner::acquire(const QString &device)
{
    ScanResult r;
#ifdef OSTREL_HAVE_SANE
    SaneSession session;
    if (!session.ok) {
        r.error = QStringLiteral("SANE did not start");
        return r;
    }
    QByteArray name = device.toLocal8Bit();
    // With no name given, the first listed device is used; the list is read inside this same
    // session.
    if (name.isEmpty()) {
        const SANE_Device **list = nullptr;
        if (sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list && list[0])
            name = QByteArray(list[0]->name);
    }
    if (name.isEmpty()) {
        r.error = QStringLiteral("no device");
        return r;
    }
    SANE_Handle handle = nullptr;
    if (sane_open(name.constData(), &handle) != SANE_STATUS_GOOD || !handle) {
        r.error = QStringLiteral("the device did not open");
        return r;
    }
    SANE_Status status = sane_start(handle);
    SANE_Parameters p{};
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(handle, &p);
    // A frame that is not the last one means colour comes in separate passes, which toImage cannot
    // put together, so the scan is refused.
    if (status != SANE_STATUS_GOOD || !p.last_frame) {
        r.error = status != SANE_STATUS_GOOD ? text(sane_strstatus(status)) : QStringLiteral("three-pass scanning");
        sane_cancel(handle);
        sane_close(handle);
        return r;
    }
    // The number of lines may be unknown in advance; the bytes read are bounded all the same.
    std::vector<unsigned char> data;
    if (p.lines > 0 && p.bytes_per_line > 0) {
        // The product is taken in 64 bits so it cannot overflow int: 10000 lines × 60000 bytes =
        // 600000000, above the 536870912 limit, so the scan is refused before anything is read.
        const qint64 expected = qint64(p.lines) * p.bytes_per_line;
        if (expected > kMaxImageBytes) {
            sane_cancel(handle);
            sane_close(handle);
            r.error = QStringLiteral("image too large");
            return r;
        }
        data.reserve(size_t(expected));
    }
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status != SANE_STATUS_GOOD)
            break;
        // The bound is checked at each chunk because the line count may be unknown; going past it
        // is reported as SANE's out-of-memory status.
        if (qint64(data.size()) + length > kMaxImageBytes) {
            status = SANE_STATUS_NO_MEM;
            break;
        }
        data.insert(data.end(), buffer.begin(), buffer.begin() + length);
    }
    // Cancel comes before close on every path after the device has opened.
    sane_cancel(handle);
    sane_close(handle);
    // The read loop stops only on a status other than good, so only EOF means the frame arrived
    // whole.
    if (status != SANE_STATUS_EOF) {
        r.error = text(sane_strstatus(status));
        return r;
    }
    return toImage(p, data);
#else
    Q_UNUSED(device);
    r.error = QStringLiteral("no SANE in this build");
    return r;
#endif
}

ScanResult ScriptedScanner::acquire(const QString &device)
{
    // The device name is recorded even when no result is queued; queued results are handed out
    // first in, first out.
    m_acquired.append(device);
    if (m_results.isEmpty())
        return {false, QImage(), QStringLiteral("no result scripted")};
    return m_results.takeFirst();
}

}  // namespace platform
