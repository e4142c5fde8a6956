#include "print/wrappers/OwnedContexts.h"

#include "print/wrappers/PainterDevice.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPicture>
#include <QScreen>
#include <QWindow>
#include <cmath>

OwnedContext::~OwnedContext() = default;

namespace {

// A screen's resolution in dots per inch, 96 without a screen.
int dpiOf(const QScreen *screen) { return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96; }

// A context drawn through a painter of its own, which ends after the device drawing with it.
class PainterContext : public OwnedContext {
public:
    GdiDevice *device() override { return m_device.get(); }

protected:
    // Ends drawing; false when it had ended already or never begun.
    bool endPainting()
    {
        if (!m_painter.isActive())
            return false;
        m_device.reset();
        m_painter.end();
        return true;
    }

    QPainter m_painter;
    std::unique_ptr<PainterDevice> m_device;
};

class WindowContext : public PainterContext {
public:
    explicit WindowContext(QWindow *window) : m_window(window), m_store(window)
    {
        const QSize size = window->size().expandedTo(QSize(1, 1));
        m_store.resize(size);
        m_area = QRect(QPoint(0, 0), size);
        m_store.beginPaint(m_area);
        QPaintDevice *surface = m_store.paintDevice();
        if (!surface || !m_painter.begin(surface))
            return;
        const int dpi = dpiOf(window->screen());
        m_device = std::make_unique<PainterDevice>(&m_painter, dpi, dpi, size, gdi::DT_RASDISPLAY);
    }
    ~WindowContext() override { close(); }
    bool close() override
    {
        if (!endPainting())
            return true;
        m_store.endPaint();
        if (m_window && m_window->handle())
            m_store.flush(m_area);
        return true;
    }

private:
    QWindow *m_window;
    QBackingStore m_store;
    QRect m_area;
};

class DisplayContext : public OwnedContext {
public:
    DisplayContext()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        const int dpi = dpiOf(screen);
        m_surface = std::make_unique<ImageSurface>(size, dpi);
    }
    GdiDevice *device() override { return m_surface->device(); }

private:
    std::unique_ptr<ImageSurface> m_surface;
};

class PdfContext : public OwnedContext {
public:
    PdfContext(const QString &path, QSizeF paperTwips, int dpi) : m_surface(path, paperTwips, dpi) {}
    bool isOpen() const { return m_surface.isOpen(); }
    GdiDevice *device() override { return m_surface.device(); }
    bool close() override { return !m_surface.isOpen() || m_surface.finish(); }

private:
    PdfSurface m_surface;
};

// The painter comes before the device that draws with it.
struct MemoryCanvas {
    QImage blank{1, 1, QImage::Format_RGB32};
    QPainter canvasPainter;
    explicit MemoryCanvas()
    {
        blank.fill(Qt::black);
        canvasPainter.begin(&blank);
    }
};

class MemoryDevice : private MemoryCanvas, public PainterDevice {
public:
    explicit MemoryDevice(const GdiDevice &reference)
        : PainterDevice(&canvasPainter, reference.logPixelsX(), reference.logPixelsY(), QSize(1, 1), reference.technology())
    {
        auto own = std::make_shared<gdi::Bitmap>(true);
        own->image = blank;
        SelectObject(own);
    }
    ~MemoryDevice() override
    {
        if (canvasPainter.isActive())
            canvasPainter.end();
    }

protected:
    void bitmapChanged() override
    {
        if (canvasPainter.isActive())
            canvasPainter.end();
        gdi::Bitmap &bitmap = *currentBitmap();
        // Monochrome and indexed bitmaps cannot be painted on; they turn into colour ones.
        if (bitmap.image.format() != QImage::Format_RGB32 && bitmap.image.format() != QImage::Format_ARGB32)
            bitmap.image = bitmap.image.convertToFormat(QImage::Format_RGB32);
        setResolution(bitmap.image.size());
        canvasPainter.begin(&bitmap.image);
        clipChanged();
    }
};

class MemoryContext : public OwnedContext {
public:
    explicit MemoryContext(const GdiDevice &reference) : m_device(reference) {}
    GdiDevice *device() override { return &m_device; }

private:
    MemoryDevice m_device;
};

class MetafileContext : public PainterContext {
public:
    MetafileContext(const GdiDevice &reference, const QString &file, QRect bounds) : m_file(file)
    {
        QSize pixels = reference.resolution();
        if (!bounds.isEmpty())
            pixels = QSize(int(std::lround(bounds.width() * reference.logPixelsX() / 2540.0)),
                           int(std::lround(bounds.height() * reference.logPixelsY() / 2540.0)));
        m_picture.setBoundingRect(QRect(QPoint(0, 0), pixels));
        m_painter.begin(&m_picture);
        m_device = std::make_unique<PainterDevice>(&m_painter, reference.logPixelsX(), reference.logPixelsY(), pixels,
                                                   reference.technology());
    }
    ~MetafileContext() override { close(); }
    bool close() override
    {
        if (!endPainting())
            return true;
        return m_file.isEmpty() || m_picture.save(m_file);
    }

private:
    QString m_file;
    QPicture m_picture;
};

}  // namespace

std::unique_ptr<OwnedContext> openWindowContext(QWindow *window)
{
    if (!window)
        return nullptr;
    window->create();
    auto context = std::make_unique<WindowContext>(window);
    return context->device() ? std::move(context) : nullptr;
}

std::unique_ptr<OwnedContext> openDisplayContext() { return std::make_unique<DisplayContext>(); }

std::unique_ptr<OwnedContext> openPdfContext(const QString &path, QSizeF paperTwips, int dpi)
{
    auto context = std::make_unique<PdfContext>(path, paperTwips, dpi);
    return context->isOpen() ? std::move(context) : nullptr;
}

std::unique_ptr<OwnedContext> openMemoryContext(const GdiDevice &reference)
{
    return std::make_unique<MemoryContext>(reference);
}

std::unique_ptr<OwnedContext> openMetafileContext(const GdiDevice &reference, const QString &file, QRect bounds)
{
    return std::make_unique<MetafileContext>(reference, file, bounds);
}
