#pragma once

#include "print/wrappers/dwPoint.h"
#include "print/wrappers/dwRECT.h"

#include <QRegion>
#include <QString>
#include <QWindow>
#include <memory>
#include <optional>

class dwDeviceContext;
class dwRegion;

// Holds a window by its handle (the window's id) and the window's frame position and size as they
// were when it was attached. The wrapper never closes its window on its own. Members raise the
// numbered errors of dwErrors: 30001 when no window is held, 30000 when the call fails; the
// members without a failure test and the forms that ignore failures say so.
//
// Windows keeps an update region per window (what is to be repainted); here it travels with the
// window itself, so every wrapper of the same window sees the same region.
class dwWindow {
public:
    dwWindow() = default;
    explicit dwWindow(WId handle) { Attach(handle); }

    // 0 holds no window (the cached geometry stays); a handle that is no live window raises 380.
    WId hwnd() const { return m_hwnd; }
    void setHwnd(WId handle);
    void Attach(WId handle) { setHwnd(handle); }
    // A live window's handle, 0 for anything else.
    static WId handleOf(QWindow *window);
    // The window of a handle, or null.
    static QWindow *windowOf(WId handle);
    QWindow *window() const { return windowOf(m_hwnd); }

    void BringWindowToTop();
    int GetWindowTextLength();  // bytes of code page 932, no failure test
    QString GetWindowText();
    dwRECT GetClientRect();
    std::unique_ptr<dwDeviceContext> GetDC();
    bool IsWindowEnabled() const;
    std::unique_ptr<dwWindow> GetParent();
    std::unique_ptr<dwWindow> GetTopWindow();
    // GW_HWNDFIRST 0, GW_HWNDLAST 1, GW_HWNDNEXT 2, GW_HWNDPREV 3, GW_OWNER 4, GW_CHILD 5.
    std::unique_ptr<dwWindow> GetWindow(int command);
    // GWL_STYLE −16 and GWL_EXSTYLE −20; any other index raises 30000.
    int32_t GetWindowLong(int index);
    dwRECT GetWindowRect();
    bool IsWindowUnicode() const;
    bool IsWindow() const;
    bool IsWindowVisible() const;
    void InvalidateRect(const dwRECT *rect, bool erase);
    void InvalidateRgn(const dwRegion *region, bool erase);
    bool IsChild(const dwWindow &other) const;
    bool IsIconic() const;
    bool IsZoomed() const;
    void LockWindowUpdate(bool lock);
    // Places the window's frame (its outer rectangle, as GetWindowRect gives it).
    void MoveWindow(int x, int y, int width, int height, bool repaint);
    void OpenIcon();
    void ReleaseCapture();
    void UpdateWindow();
    void ScreenToClient(dwPoint &point);
    void ClientToScreen(dwPoint &point);
    void ScrollWindow(int dx, int dy, const dwRECT *rect = nullptr, const dwRECT *clip = nullptr);
    void ScrollWindowEx(int dx, int dy, const dwRECT *scroll = nullptr, const dwRECT *clip = nullptr,
                        dwRegion *update = nullptr, dwRECT *updateRect = nullptr, int flags = 0);
    void SetActiveWindow();
    void SetCapture();
    void SetFocus();
    void SetForegroundWindow();
    std::unique_ptr<dwWindow> SetParent(const dwWindow *newParent);
    // insertAfter: a window to go behind, or null with HWND_TOP 0 / HWND_BOTTOM 1 in position.
    void SetWindowPos(const dwWindow *insertAfter, int x, int y, int width, int height, int flags,
                      int position = 0);
    void SetWindowText(const QString &text);
    void SetWindowWord(int index, int16_t value);
    void ShowOwnedPopups(bool show);
    bool ShowWindow(int command);  // whether it was visible before; no failure test
    void ShowWindowAsync(int command);
    void ValidateRect(const dwRECT &rect);
    void ValidateWindow();
    void ArrangeIconicWindows();
    std::unique_ptr<dwWindow> WindowFromPoint(const dwPoint &screenPoint);
    std::unique_ptr<dwWindow> ChildWindowFromPoint(const dwPoint &clientPoint);
    // CWP_SKIPINVISIBLE 1, CWP_SKIPDISABLED 2, CWP_SKIPTRANSPARENT 4.
    std::unique_ptr<dwWindow> ChildWindowFromPointEx(const dwPoint &clientPoint, int flags);
    QString GetClassName();
    // GCL_CBCLSEXTRA −20 and GCL_CBWNDEXTRA −18 (0: there are no extra bytes); any other index
    // raises 30000.
    int32_t GetClassLong(int index);
    bool FlashWindow(bool invert);
    std::unique_ptr<dwWindow> FindWindowEx(const dwWindow *childAfter, const QString &className,
                                           const QString &windowName);
    bool EnableWindow(bool enable);  // whether it was disabled before; no failure test
    void CloseWindow();
    void DestroyWindow();

    void AttachDesktop();
    void AttachForeground();
    void AttachFromPoint(const dwPoint &clientPoint);
    void Detach() { m_hwnd = 0; }

    void BringToTop() noexcept;
    std::unique_ptr<dwWindow> ChildFromPoint(const dwPoint &clientPoint) noexcept;
    QString classname() noexcept;
    std::optional<dwRECT> ClientRectangle() noexcept;
    void Destroy() noexcept;
    // Whether the window takes files dragged onto it (WS_EX_ACCEPTFILES of the extended style).
    void DragAcceptFiles(bool accept);
    void Flash(bool invert) noexcept;
    void Invalidate() noexcept;
    void InvalidateRectangle(const dwRECT &rect, bool erase) noexcept;
    void InvalidateRegion(const dwRegion &region, bool erase) noexcept;
    void Move(double left, std::optional<int> top = {}, std::optional<int> width = {},
              std::optional<int> height = {}) noexcept;
    void Scroll(int dx, int dy, const dwRECT *rect = nullptr, const dwRECT *clip = nullptr) noexcept;
    // WM_NULL 0, WM_GETTEXTLENGTH 0x0E and WM_CLOSE 0x10; any other message raises 30000.
    intptr_t SendMessage(uint16_t message, intptr_t wParam, intptr_t lParam);
    void Show(int command) noexcept;
    void ShowPopups() noexcept;

    // The cached geometry; writing one moves the window to the cached left, top, width and height.
    int pLeft() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setPLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    // The update region of a window, in client pixels.
    static QRegion updateRegion(QWindow *window);
    static void setUpdateRegion(QWindow *window, const QRegion &region);

private:
    QWindow *held() const;
    void hold(QWindow *window);
    void cacheGeometry(QWindow *window);
    void applyGeometry() noexcept;

    WId m_hwnd = 0;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};
