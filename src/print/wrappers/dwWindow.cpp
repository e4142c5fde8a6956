/*
 * Presents Qt windows through a Windows-style window API keyed by the native window id. A dwWindow
 * stores that id and a cached frame rectangle. Each call resolves the id to a live QWindow, and
 * held raises 30001 when none exists. The update region, the disabled flag and the accepts-files
 * flag live as dynamic properties on the QWindow, so every wrapper of one window sees them. Calls
 * naming other windows answer new wrappers from wrap, and the noexcept members drop errors through
 * DW_IGNORING or orElse.
 */
#include "print/wrappers/dwWindow.h"

#include "platform/Cp932.h"
#include "print/wrappers/dwDeviceContext.h"
#include "print/wrappers/dwErrors.h"
#include "print/wrappers/dwRegion.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

const QString kSource = QStringLiteral("dwWindow");
// These properties live on the window, not in a wrapper, so all wrappers of a window share them
// and they vanish with it.
const char *const kUpdateRegion = "dwWindowUpdateRegion";
const char *const kDisabled = "dwWindowDisabled";
const char *const kAcceptsFiles = "dwWindowAcceptsFiles";
const char *const kFileDropGate = "dwWindowFileDropGate";

enum WindowLongIndex { GWL_EXSTYLE = -20, GWL_STYLE = -16 };
enum ClassLongIndex { GCL_CBCLSEXTRA = -20, GCL_CBWNDEXTRA = -18 };
enum ExtendedStyle : uint32_t { WS_EX_TOPMOST = 0x8, WS_EX_ACCEPTFILES = 0x10, WS_EX_TOOLWINDOW = 0x80 };
enum Message : uint16_t { WM_NULL = 0x0, WM_GETTEXTLENGTH = 0xE, WM_CLOSE = 0x10 };

[[noreturn]] void raise(int code) { dwErrors::RaiseWrapperError(code, kSource); }

// Turns QRect's inclusive right and bottom into exclusive edges: QRect(0,0,10,5) has right 9 and
// bottom 4 and becomes (0,0,10,5).
dwRECT fromRect(const QRect &r) { return dwRECT(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

// The windows at one level: a parent's child windows, or the top-level windows.
QList<QWindow *> siblingsOf(QWindow *parent)
{
    QList<QWindow *> out;
    for (QWindow *w : QGuiApplication::allWindows()) {
        // Windows without a platform handle have no id to wrap. The list keeps allWindows order,
        // which GetWindow uses for first, last, next and previous.
        if (w->parent() == parent && w->handle())
            out.append(w);
    }
    return out;
}

std::unique_ptr<dwWindow> wrap(QWindow *window)
{
    auto out = std::make_unique<dwWindow>();
    // A null or handle-less window gives a wrapper with handle 0, which callers see as no window
    // rather than an error.
    if (window)
        out->setHwnd(dwWindow::handleOf(window));
    return out;
}

std::unique_ptr<dwWindow> wrapOrRaise(QWindow *window)
{
    if (!window)
        raise(dwErrors::kApiResultError);
    return wrap(window);
}

// Places a window so that its frame (title bar and border included) covers frame, as Windows
// positions and sizes a window by its outer rectangle.
void placeFrame(QWindow *window, const QRect &frame)
{
    // Example: a 200x100 frame with 8-pixel sides, a 30-pixel top and an 8-pixel bottom leaves a
    // 184x62 client. A frame smaller than its margins clamps to 0.
    const QMargins margins = window->frameMargins();
    const QRect client = frame.marginsRemoved(margins);
    window->setGeometry(client.left(), client.top(), std::max(client.width(), 0), std::max(client.height(), 0));
}

// Whether a drag carries files of this machine and nothing else.
bool carriesFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

// Turns file drags away from a window that does not take files and offers them to one that does.
class FileDropGate : public QObject {
public:
    // Parented to the window, so it is deleted with it. The object name lets DragAcceptFiles find
    // an installed gate and not add a second.
    explicit FileDropGate(QWindow *window) : QObject(window) { setObjectName(QLatin1String(kFileDropGate)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        if (!carriesFiles(drop->mimeData()))
            return false;
        // The flag is read on each event, so turning files off takes effect without removing the
        // gate. Returning true swallows the file drag.
        if (!watched->property(kAcceptsFiles).toBool()) {
            drop->ignore();
            return true;
        }
        // Enter and move are accepted as copies so the drop is allowed. The drop returns false so
        // that it still reaches the window.
        if (type != QEvent::Drop) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        }
        return false;
    }
};

}  // namespace

WId dwWindow::handleOf(QWindow *window)
{
    // A window whose native handle does not exist yet reads as 0, so winId is not called to create
    // one.
    return window && window->handle() ? window->winId() : 0;
}

QWindow *dwWindow::windowOf(WId handle)
{
    if (!handle)
        return nullptr;
    // A linear search. A window destroyed through destroy() has no handle, so its old id no longer
    // finds it.
    for (QWindow *w : QGuiApplication::allWindows()) {
        if (w->handle() && w->winId() == handle)
            return w;
    }
    return nullptr;
}

QRegion dwWindow::updateRegion(QWindow *window)
{
    return window ? window->property(kUpdateRegion).value<QRegion>() : QRegion();
}

void dwWindow::setUpdateRegion(QWindow *window, const QRegion &region)
{
    if (window)
        window->setProperty(kUpdateRegion, QVariant::fromValue(region));
}

QWindow *dwWindow::held() const
{
    // Every member that acts on the window goes through here, so a wrapper whose window is gone
    // raises 30001.
    QWindow *w = windowOf(m_hwnd);
    if (!w)
        raise(dwErrors::kUninitialized);
    return w;
}

void dwWindow::cacheGeometry(QWindow *window)
{
    // The cache is the outer frame, the same rectangle that Move and the edge setters send back
    // through MoveWindow.
    const QRect frame = window->frameGeometry();
    m_left = frame.left();
    m_top = frame.top();
    m_width = frame.width();
    m_height = frame.height();
}

void dwWindow::hold(QWindow *window)
{
    m_hwnd = handleOf(window);
    if (!m_hwnd)
        raise(dwErrors::kUninitialized);
    cacheGeometry(window);
}

void dwWindow::setHwnd(WId handle)
{
    // Handle 0 detaches without error. An unknown nonzero handle raises 380 and keeps the previous
    // handle and cache.
    if (handle == 0) {
        m_hwnd = 0;
        return;
    }
    QWindow *w = windowOf(handle);
    if (!w)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidPropertyValue, kSource);
    m_hwnd = handle;
    cacheGeometry(w);
}

void dwWindow::AttachDesktop()
{
    // There is no desktop window to draw on or ask about here.
    m_hwnd = 0;
    raise(dwErrors::kUninitialized);
}

void dwWindow::AttachForeground()
{
    // Clearing first means that with no focus window the wrapper is left detached when hold raises
    // 30001.
    m_hwnd = 0;
    hold(QGuiApplication::focusWindow());
}

void dwWindow::AttachFromPoint(const dwPoint &clientPoint)
{
    QWindow *w = held();
    const QPoint p(clientPoint.X(), clientPoint.Y());
    QWindow *found = nullptr;
    // The point is in the held window's client coordinates. The last matching child in list order
    // wins, then the window itself. Otherwise hold raises 30001 with the wrapper detached.
    for (QWindow *child : siblingsOf(w)) {
        if (child->geometry().contains(p))
            found = child;
    }
    if (!found && QRect(QPoint(0, 0), w->size()).contains(p))
        found = w;
    m_hwnd = 0;
    hold(found);
}

void dwWindow::BringWindowToTop() { held()->raise(); }

int dwWindow::GetWindowTextLength() { return AnsiByteLength(held()->title()); }

QString dwWindow::GetWindowText()
{
    const QString title = held()->title();
    // An empty title raises 30000, so an empty string is never returned.
    if (title.isEmpty())
        raise(dwErrors::kApiResultError);
    return title;
}

dwRECT dwWindow::GetClientRect()
{
    const QSize size = held()->size();
    // For example, a 640x480 client gives (0,0,640,480), with right and bottom exclusive.
    return dwRECT(0, 0, size.width(), size.height());
}

std::unique_ptr<dwDeviceContext> dwWindow::GetDC()
{
    // Called only for its check, so a detached wrapper raises 30001 before any device context is
    // made.
    held();
    auto dc = std::make_unique<dwDeviceContext>();
    dc->GetDC(*this);
    return dc;
}

bool dwWindow::IsWindowEnabled() const
{
    QWindow *w = window();
    // Disabled means only the property EnableWindow sets. A missing window reads as not enabled.
    return w && !w->property(kDisabled).toBool();
}

std::unique_ptr<dwWindow> dwWindow::GetParent() { return wrap(held()->parent()); }

std::unique_ptr<dwWindow> dwWindow::GetTopWindow()
{
    const QList<QWindow *> children = siblingsOf(held());
    return wrap(children.isEmpty() ? nullptr : children.first());
}

std::unique_ptr<dwWindow> dwWindow::GetWindow(int command)
{
    QWindow *w = held();
    const QList<QWindow *> level = siblingsOf(w->parent());
    const qsizetype at = level.indexOf(w);
    // Commands: 0 is the first and 1 the last at this level, 2 the next and 3 the previous, 4 the
    // transient parent, 5 the first child. QList::value answers null past either end, so the last
    // window's next is a handle-0 wrapper.
    switch (command) {
    case 0: return wrap(level.value(0));
    case 1: return wrap(level.isEmpty() ? nullptr : level.last());
    case 2: return wrap(at >= 0 ? level.value(at + 1) : nullptr);
    case 3: return wrap(at > 0 ? level.value(at - 1) : nullptr);
    case 4: return wrap(w->transientParent());
    case 5: return wrap(siblingsOf(w).value(0));
    default: raise(dwErrors::kApiResultError);
    }
}

int32_t dwWindow::GetWindowLong(int index)
{
    QWindow *w = held();
    // The style words are the values with a meaning here; a window has no procedure, instance or
    // extra bytes to read.
    if (index == GWL_EXSTYLE) {
        // Three extended bits come from what Qt reports: staying on top, the accepts-files
        // property, and the Tool window type.
        uint32_t style = 0;
        if (w->flags() & Qt::WindowStaysOnTopHint)
            style |= WS_EX_TOPMOST;
        if (w->property(kAcceptsFiles).toBool())
            style |= WS_EX_ACCEPTFILES;
        if (w->type() == Qt::Tool)
            style |= WS_EX_TOOLWINDOW;
        return int32_t(style);
    }
    if (index != GWL_STYLE)
        raise(dwErrors::kApiResultError);
    // Only five style bits are ever set: one each for visible, the disabled property, minimised,
    // maximised, and having a parent.
    uint32_t style = 0;
    if (w->isVisible())
        style |= 0x10000000;
    if (w->property(kDisabled).toBool())
        style |= 0x08000000;
    if (w->windowStates() & Qt::WindowMinimized)
        style |= 0x20000000;
    if (w->windowStates() & Qt::WindowMaximized)
        style |= 0x01000000;
    if (w->parent())
        style |= 0x40000000;
    return int32_t(style);
}

dwRECT dwWindow::GetWindowRect() { return fromRect(held()->frameGeometry()); }

bool dwWindow::IsWindowUnicode() const { return window() != nullptr; }

bool dwWindow::IsWindow() const { return window() != nullptr; }

bool dwWindow::IsWindowVisible() const
{
    QWindow *w = window();
    return w && w->isVisible();
}

void dwWindow::InvalidateRect(const dwRECT *rect, bool)
{
    QWindow *w = held();
    const QRect all(QPoint(0, 0), w->size());
    // The rectangle is clipped to the client area and added to the pending region. A null
    // rectangle adds the whole client area, and the erase flag is not used.
    setUpdateRegion(w, updateRegion(w) | (rect ? rect->toQRect() & all : all));
    w->requestUpdate();
}

void dwWindow::InvalidateRgn(const dwRegion *region, bool)
{
    QWindow *w = held();
    const QRect all(QPoint(0, 0), w->size());
    setUpdateRegion(w, updateRegion(w) | (region ? region->region() & all : QRegion(all)));
    w->requestUpdate();
}

bool dwWindow::IsChild(const dwWindow &other) const
{
    QWindow *w = window(), *child = other.window();
    // A window is not its own child. isAncestorOf also counts deeper descendants.
    return w && child && w != child && w->isAncestorOf(child);
}

bool dwWindow::IsIconic() const
{
    QWindow *w = window();
    return w && (w->windowStates() & Qt::WindowMinimized);
}

bool dwWindow::IsZoomed() const
{
    QWindow *w = window();
    return w && (w->windowStates() & Qt::WindowMaximized);
}

void dwWindow::LockWindowUpdate(bool)
{
    // Windows stops all drawing into a locked window; Qt has no such lock.
    held();
    raise(dwErrors::kApiResultError);
}

void dwWindow::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    QWindow *w = held();
    // Negative sizes raise 30000 before anything moves. The rectangle given is the outer frame.
    if (width < 0 || height < 0)
        raise(dwErrors::kApiResultError);
    placeFrame(w, QRect(x, y, width, height));
    if (repaint)
        w->requestUpdate();
}

void dwWindow::OpenIcon()
{
    QWindow *w = held();
    // Only the minimised state is cleared; any other state Qt kept with it, such as maximised,
    // stays.
    w->setWindowStates(w->windowStates() & ~Qt::WindowMinimized);
}

void dwWindow::ReleaseCapture() { held()->setMouseGrabEnabled(false); }

void dwWindow::UpdateWindow()
{
    QWindow *w = held();
    // With nothing pending, nothing is sent. Otherwise the region is cleared first and the update
    // request is delivered before UpdateWindow returns.
    if (updateRegion(w).isEmpty())
        return;
    setUpdateRegion(w, QRegion());
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(w, &request);
}

void dwWindow::ScreenToClient(dwPoint &point)
{
    const QPoint p = held()->mapFromGlobal(QPoint(point.X(), point.Y()));
    point = dwPoint(p.x(), p.y());
}

void dwWindow::ClientToScreen(dwPoint &point)
{
    const QPoint p = held()->mapToGlobal(QPoint(point.X(), point.Y()));
    point = dwPoint(p.x(), p.y());
}

void dwWindow::ScrollWindow(int dx, int dy, const dwRECT *rect, const dwRECT *clip)
{
    ScrollWindowEx(dx, dy, rect, clip);
}

void dwWindow::ScrollWindowEx(int dx, int dy, const dwRECT *scroll, const dwRECT *clip, dwRegion *update,
                              dwRECT *updateRect, int)
{
    QWindow *w = held();
    const QRect all(QPoint(0, 0), w->size());
    // Both rectangles are clipped to the client area. A null scroll rectangle means the whole
    // client area and also moves the child windows.
    const QRect from = scroll ? scroll->toQRect() & all : all;
    const QRect limit = clip ? clip->toQRect() & all : all;
    // Child windows move with a scroll of the whole client area; what the scroll uncovers is to
    // be repainted.
    if (!scroll) {
        for (QWindow *child : siblingsOf(w))
            child->setPosition(child->position() + QPoint(dx, dy));
    }
    // The uncovered part is the source minus where it lands, both within the clip. For example,
    // scrolling a 100x100 client by dy 10 uncovers rows 0 to 9.
    const QRegion uncovered = (QRegion(from) & limit) - QRegion(from.translated(dx, dy) & limit);
    // Areas already pending move with the content before the new strip is added.
    setUpdateRegion(w, updateRegion(w).translated(dx, dy) | uncovered);
    w->requestUpdate();
    // The uncovered area goes back as a new region object and as its bounding rectangle with
    // exclusive edges, or all zeros when nothing is uncovered.
    if (update)
        update->hold(uncovered);
    if (updateRect)
        *updateRect = uncovered.isEmpty() ? dwRECT() : fromRect(uncovered.boundingRect());
}

void dwWindow::SetActiveWindow() { held()->requestActivate(); }

void dwWindow::SetCapture() { held()->setMouseGrabEnabled(true); }

void dwWindow::SetFocus() { held()->requestActivate(); }

void dwWindow::SetForegroundWindow()
{
    QWindow *w = held();
    w->raise();
    w->requestActivate();
}

std::unique_ptr<dwWindow> dwWindow::SetParent(const dwWindow *newParent)
{
    QWindow *w = held();
    QWindow *parent = newParent ? newParent->window() : nullptr;
    // Raises 30000 for a set parent handle that names no live window, for the window itself, or
    // for one of its descendants. A null parent, or one with handle 0, makes the window top-level.
    if ((newParent && newParent->hwnd() && !parent) || parent == w || (parent && w->isAncestorOf(parent)))
        raise(dwErrors::kApiResultError);
    QWindow *previous = w->parent();
    w->setParent(parent);
    return wrap(previous);
}

void dwWindow::SetWindowPos(const dwWindow *insertAfter, int x, int y, int width, int height, int flags,
                            int position)
{
    enum { SWP_NOSIZE = 1, SWP_NOMOVE = 2, SWP_NOZORDER = 4, SWP_SHOWWINDOW = 0x40, SWP_HIDEWINDOW = 0x80 };
    QWindow *w = held();
    QRect frame = w->frameGeometry();
    // Starting from the current frame keeps the position under SWP_NOMOVE and the size under
    // SWP_NOSIZE. With both flags set, nothing is placed.
    if (!(flags & SWP_NOMOVE))
        frame.moveTo(x, y);
    if (!(flags & SWP_NOSIZE)) {
        if (width < 0 || height < 0)
            raise(dwErrors::kApiResultError);
        frame.setSize(QSize(width, height));
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        placeFrame(w, frame);
    // Any live insertAfter window, or position 1, lowers the window; anything else raises it.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter && insertAfter->window())
            w->lower();
        else if (position == 1)
            w->lower();
        else
            w->raise();
    }
    // Show comes before hide, so with both flags set the window ends hidden.
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
}

void dwWindow::SetWindowText(const QString &text) { held()->setTitle(text); }

void dwWindow::SetWindowWord(int, int16_t)
{
    // The extra words of a window class do not exist here.
    held();
    raise(dwErrors::kApiResultError);
}

void dwWindow::ShowOwnedPopups(bool show)
{
    QWindow *w = held();
    // Every transient child of this window is shown or hidden, whatever state it was in.
    for (QWindow *other : QGuiApplication::allWindows()) {
        if (other->transientParent() == w)
            other->setVisible(show);
    }
}

bool dwWindow::ShowWindow(int command)
{
    QWindow *w = held();
    const bool wasVisible = w->isVisible();
    switch (command) {
    case 0: w->hide(); break;                                           // SW_HIDE
    case 2: case 6: case 7: w->showMinimized(); break;                  // minimise
    case 3: w->showMaximized(); break;                                  // SW_SHOWMAXIMIZED
    case 1: case 9: w->showNormal(); break;                             // normal, restore
    default: w->setVisible(true); break;                                // the other show commands
    }
    // The answer is the visibility before the command.
    return wasVisible;
}

void dwWindow::ShowWindowAsync(int command) { ShowWindow(command); }

void dwWindow::ValidateRect(const dwRECT &rect)
{
    QWindow *w = held();
    // Subtracting can split the pending region; nothing is repainted.
    setUpdateRegion(w, updateRegion(w) - rect.toQRect());
}

void dwWindow::ValidateWindow() { setUpdateRegion(held(), QRegion()); }

void dwWindow::ArrangeIconicWindows()
{
    // Minimised windows are arranged by the desktop, not by the program.
    held();
    raise(dwErrors::kApiResultError);
}

std::unique_ptr<dwWindow> dwWindow::WindowFromPoint(const dwPoint &screenPoint)
{
    held();
    const QPoint p(screenPoint.X(), screenPoint.Y());
    QWindow *found = nullptr;
    // The search covers all top-level windows whatever this wrapper holds. Among overlapping
    // frames, the last visible one in list order wins.
    for (QWindow *w : siblingsOf(nullptr)) {
        if (w->isVisible() && w->frameGeometry().contains(p))
            found = w;
    }
    // The deepest visible child under the point.
    while (found) {
        QWindow *inner = nullptr;
        for (QWindow *child : siblingsOf(found)) {
            // A child's geometry is relative to its parent, so the screen point is mapped into
            // each level before the test.
            if (child->isVisible() && child->geometry().contains(found->mapFromGlobal(p)))
                inner = child;
        }
        if (!inner)
            break;
        found = inner;
    }
    // With no window under the point, this raises 30000 rather than answering handle 0.
    return wrapOrRaise(found);
}

std::unique_ptr<dwWindow> dwWindow::ChildWindowFromPoint(const dwPoint &clientPoint)
{
    return ChildWindowFromPointEx(clientPoint, 0);
}

std::unique_ptr<dwWindow> dwWindow::ChildWindowFromPointEx(const dwPoint &clientPoint, int flags)
{
    QWindow *w = held();
    const QPoint p(clientPoint.X(), clientPoint.Y());
    // A point outside the client area raises 30000. Inside it but over no child, the window itself
    // comes back.
    if (!QRect(QPoint(0, 0), w->size()).contains(p))
        raise(dwErrors::kApiResultError);
    QWindow *found = w;
    for (QWindow *child : siblingsOf(w)) {
        // Flag 1 skips hidden children, 2 disabled ones and 4 fully transparent ones; with flags 0
        // every child is tested.
        if ((flags & 1) && !child->isVisible())
            continue;
        if ((flags & 2) && child->property(kDisabled).toBool())
            continue;
        if ((flags & 4) && child->opacity() == 0)
            continue;
        if (child->geometry().contains(p))
            found = child;
    }
    return wrapOrRaise(found);
}

QString dwWindow::GetClassName() { return QString::fromLatin1(held()->metaObject()->className()).left(255); }

int32_t dwWindow::GetClassLong(int index)
{
    held();
    // Windows here have no class extra bytes (nor window extra bytes); nothing else of a class
    // (its procedure, brush, cursor, icon, style) exists to be read as a number.
    if (index == GCL_CBCLSEXTRA || index == GCL_CBWNDEXTRA)
        return 0;
    raise(dwErrors::kApiResultError);
}

bool dwWindow::FlashWindow(bool invert)
{
    QWindow *w = held();
    // alert(0) keeps asking for attention until the window becomes active. The answer is whether
    // the window is active now.
    if (invert)
        w->alert(0);
    return w->isActive();
}

std::unique_ptr<dwWindow> dwWindow::FindWindowEx(const dwWindow *childAfter, const QString &className,
                                                 const QString &windowName)
{
    const QList<QWindow *> children = siblingsOf(held());
    qsizetype from = 0;
    // The search starts after childAfter. If childAfter is not a child, indexOf gives -1 and the
    // search starts at 0.
    if (childAfter && childAfter->window())
        from = children.indexOf(childAfter->window()) + 1;
    for (qsizetype i = from; i < children.size(); ++i) {
        QWindow *c = children[i];
        // An empty class name matches any class; otherwise names compare case-insensitively. A
        // null window name matches any title, while an empty non-null one matches only an empty
        // title.
        if ((className.isEmpty() || className.compare(QLatin1String(c->metaObject()->className()),
                                                      Qt::CaseInsensitive) == 0)
            && (windowName.isNull() || windowName == c->title()))
            return wrap(c);
    }
    return wrap(nullptr);
}

bool dwWindow::EnableWindow(bool enable)
{
    QWindow *w = held();
    // Answers the previous disabled state. The flag changes only what IsWindowEnabled, the style
    // word, ChildWindowFromPointEx and the file-drop check see.
    const bool wasDisabled = w->property(kDisabled).toBool();
    w->setProperty(kDisabled, !enable);
    return wasDisabled;
}

void dwWindow::CloseWindow() { held()->showMinimized(); }

void dwWindow::DestroyWindow()
{
    QWindow *w = held();
    // After destroy the window has no handle, so windowOf no longer finds it. Other wrappers of it
    // then raise 30001.
    w->destroy();
    m_hwnd = 0;
}

void dwWindow::BringToTop() noexcept { DW_IGNORING(BringWindowToTop()) }

std::unique_ptr<dwWindow> dwWindow::ChildFromPoint(const dwPoint &clientPoint) noexcept
{
    // Any failure, 30000 and 30001 included, becomes a null pointer.
    return dwErrors::orElse([&] { return ChildWindowFromPoint(clientPoint); }, nullptr);
}

QString dwWindow::classname() noexcept
{
    return dwErrors::orElse([&] { return GetClassName(); }, QString());
}

std::optional<dwRECT> dwWindow::ClientRectangle() noexcept
{
    // Failure answers nullopt, so an all-zero client rectangle is told apart from no window.
    return dwErrors::orElse([&] { return std::optional<dwRECT>(GetClientRect()); }, std::nullopt);
}

void dwWindow::Destroy() noexcept { DW_IGNORING(DestroyWindow()) }

void dwWindow::DragAcceptFiles(bool accept)
{
    // A window takes dragged files only when asked to; the drop itself reaches the window as a
    // drop event.
    QWindow *w = held();
    w->setProperty(kAcceptsFiles, accept);
    // One gate per window; later calls only change the flag it reads.
    if (!w->findChild<QObject *>(QLatin1String(kFileDropGate), Qt::FindDirectChildrenOnly))
        w->installEventFilter(new FileDropGate(w));
}

void dwWindow::Flash(bool invert) noexcept { DW_IGNORING(FlashWindow(invert)) }

void dwWindow::Invalidate() noexcept { DW_IGNORING(InvalidateRect(nullptr, true)) }

void dwWindow::InvalidateRectangle(const dwRECT &rect, bool erase) noexcept { DW_IGNORING(InvalidateRect(&rect, erase)) }

void dwWindow::InvalidateRegion(const dwRegion &region, bool erase) noexcept { DW_IGNORING(InvalidateRgn(&region, erase)) }

void dwWindow::Move(double left, std::optional<int> top, std::optional<int> width, std::optional<int> height) noexcept
{
    // Left is rounded half to even. A missing top, width or height comes from the cache, which
    // only attaching and the edge setters update.
    DW_IGNORING(MoveWindow(int(std::nearbyint(left)), top.value_or(m_top), width.value_or(m_width),
                        height.value_or(m_height), true))
}

void dwWindow::Scroll(int dx, int dy, const dwRECT *rect, const dwRECT *clip) noexcept
{
    DW_IGNORING(ScrollWindow(dx, dy, rect, clip))
}

intptr_t dwWindow::SendMessage(uint16_t message, intptr_t, intptr_t)
{
    // Windows here have no message procedure: the messages whose work a window can do without one
    // are done, any other raises 30000.
    QWindow *w = held();
    // WM_GETTEXTLENGTH answers the same count as GetWindowTextLength. WM_CLOSE asks the window to
    // close, and it may refuse.
    switch (message) {
    case WM_NULL: return 0;
    case WM_GETTEXTLENGTH: return GetWindowTextLength();
    case WM_CLOSE:
        w->close();
        return 0;
    default: raise(dwErrors::kApiResultError);
    }
}

void dwWindow::Show(int command) noexcept { DW_IGNORING(ShowWindow(command)) }

void dwWindow::ShowPopups() noexcept { DW_IGNORING(ShowOwnedPopups(true)) }

// Each edge setter changes one cached edge and sends all four. A stale cache therefore moves the
// other edges back to their cached values, and any error is dropped.
void dwWindow::applyGeometry() noexcept { DW_IGNORING(MoveWindow(m_left, m_top, m_width, m_height, true)) }

void dwWindow::setPLeft(int value)
{
    m_left = value;
    applyGeometry();
}

void dwWindow::setTop(int value)
{
    m_top = value;
    applyGeometry();
}

void dwWindow::setWidth(int value)
{
    m_width = value;
    applyGeometry();
}

void dwWindow::setHeight(int value)
{
    m_height = value;
    applyGeometry();
}
