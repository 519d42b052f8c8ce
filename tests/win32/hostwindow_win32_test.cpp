// Exercises the Win32 HostWindow backend against real user32 windows (run
// under Wine on Linux) and checks the version/icon resources linked into this
// executable from resources/rivoline.rc.
//
// It plays the preview host itself: a decorated top-level window stands in
// for the screen-saver dialog's preview pane, and a bare popup stands in for
// the toolkit's top-level window that the preview embeds there.
//
// Exit code 0 only when every check passes.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winver.h>

#include <cstdio>
#include <string>

#include "app/HostWindow.h"
#include "rivoline_version.h"

namespace {

using HostWindow::Handle;

int g_failures = 0;
int g_checks = 0;

void check(bool ok, const char *what, const std::string &detail = std::string())
{
    ++g_checks;
    if (!ok)
        ++g_failures;
    std::printf("%s  %s%s%s\n", ok ? "PASS" : "FAIL", what,
                detail.empty() ? "" : "  -- ", detail.c_str());
    std::fflush(stdout);
}

void group(const char *name)
{
    std::printf("\n[%s]\n", name);
}

Handle h(HWND window)
{
    return reinterpret_cast<Handle>(window);
}

std::string hex(Handle value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::string rectText(const RECT &r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return buffer;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// The resource strings are plain ASCII; anything else is shown as '?'.
std::string narrow(const std::wstring &text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    return out;
}

// Lets Wine's window driver settle pending geometry and style changes.
void pumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

const wchar_t kClassName[] = L"RivolineHostWindowTest";
constexpr int kWidth = 320;
constexpr int kHeight = 240;

HWND createWindow(DWORD style, HWND parentOrOwner, int x, int y, int width, int height)
{
    return CreateWindowExW(0, kClassName, L"Rivoline host window test", style,
                           x, y, width, height, parentOrOwner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A handle that once named a window and no longer does: the most likely
// kind of wrong handle a host passes on the command line.
HWND staleHandle()
{
    HWND window = createWindow(WS_POPUP, nullptr, 0, 0, 10, 10);
    DestroyWindow(window);
    return window;
}

// Gives the host a client area of exactly kWidth x kHeight. The frame size
// comes from AdjustWindowRectEx, then whatever the window manager made of it
// is corrected once by the measured difference.
bool sizeClientArea(HWND window)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int outerWidth = frame.right - frame.left;
    int outerHeight = frame.bottom - frame.top;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpMessages();
        RECT client{};
        GetClientRect(window, &client);
        if (client.right == kWidth && client.bottom == kHeight)
            return true;
        outerWidth += kWidth - client.right;
        outerHeight += kHeight - client.bottom;
    }
    return false;
}

bool isChildStyle(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return (style & WS_CHILD) != 0 && (style & WS_POPUP) == 0;
}

void testInvalidHandles()
{
    group("handles that name no window");
    const Handle stale = h(staleHandle());
    // High generation bits that this process has not issued.
    const Handle bogus = 0x7ffe0a2cu;

    check(!HostWindow::exists(0), "exists(0) is false");
    check(!HostWindow::exists(stale), "exists(destroyed window) is false", hex(stale));
    check(!HostWindow::exists(bogus), "exists(made-up handle) is false", hex(bogus));

    int width = -7, height = -9;
    const bool gotZero = HostWindow::clientSize(0, &width, &height);
    const bool gotStale = HostWindow::clientSize(stale, &width, &height);
    check(!gotZero && !gotStale, "clientSize of 0 and of a destroyed window is false");
    check(width == -7 && height == -9, "clientSize leaves its outputs alone on failure",
          sizeText(width, height));

    check(HostWindow::parent(0) == 0, "parent(0) is 0");
    check(HostWindow::parent(stale) == 0, "parent(destroyed window) is 0");
}

void testEmbedding()
{
    group("embedding into a host window");

    HWND host = createWindow(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr, 100, 80, 400, 300);
    check(host != nullptr, "host window created");
    if (!host)
        return;
    ShowWindow(host, SW_SHOWNOACTIVATE);
    // A test precondition, measured with the system directly.
    check(sizeClientArea(host), "host client area set to 320x240");

    // Like the toolkit's top-level window: a popup at some screen position,
    // away from the host, so a window that stayed top-level shows in the
    // geometry checks below.
    HWND child = createWindow(WS_POPUP | WS_CLIPCHILDREN, nullptr, 600, 500, 64, 48);
    check(child != nullptr, "child candidate (popup) created");
    // A popup owned by the host: GetParent reports the owner for these, yet
    // the host is not its parent.
    HWND owned = createWindow(WS_POPUP, host, 0, 0, 10, 10);
    check(owned != nullptr, "popup owned by the host created");
    if (!child || !owned) {
        DestroyWindow(host);
        return;
    }

    check(HostWindow::exists(h(host)), "exists(host) is true");
    check(HostWindow::exists(h(child)), "exists(child) is true");
    check(HostWindow::parent(h(host)) == 0, "parent of a top-level window is 0",
          hex(HostWindow::parent(h(host))));
    check(HostWindow::parent(h(owned)) == 0, "parent of an owned popup is 0, not its owner",
          hex(HostWindow::parent(h(owned))));

    int width = 0, height = 0;
    const bool gotSize = HostWindow::clientSize(h(host), &width, &height);
    check(gotSize && width == kWidth && height == kHeight, "clientSize(host) is 320x240",
          sizeText(width, height));

    // Refused requests must not touch the child.
    const Handle stale = h(staleHandle());
    check(!HostWindow::embed(h(child), 0), "embed into 0 is refused");
    check(!HostWindow::embed(h(child), stale), "embed into a destroyed window is refused");
    check(!HostWindow::embed(0, h(host)), "embed of 0 is refused");
    check(!HostWindow::embed(stale, h(host)), "embed of a destroyed window is refused");
    check(!HostWindow::embed(h(child), h(child)), "embed into itself is refused");
    check(HostWindow::parent(h(child)) == 0 && !isChildStyle(child),
          "child still a parentless popup after refused embeds");

    check(HostWindow::embed(h(child), h(host)), "embed(child, host) succeeds");
    pumpMessages();
    check(HostWindow::parent(h(child)) == h(host), "parent(child) is the host",
          hex(HostWindow::parent(h(child))) + " vs " + hex(h(host)));
    check(isChildStyle(child), "child has WS_CHILD and no WS_POPUP");
    // Only true children report their parent through GetParent.
    check(GetParent(child) == host, "GetParent(child) is the host (not just an owner)");

    // A real child is positioned in its parent's client coordinates.
    MoveWindow(child, 0, 0, kWidth, kHeight, TRUE);
    pumpMessages();
    RECT placed{};
    GetWindowRect(child, &placed);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT *>(&placed), 2);
    check(placed.left == 0 && placed.top == 0 && placed.right == kWidth && placed.bottom == kHeight,
          "child covers the host's client area (0,0)-(320,240)", rectText(placed));

    width = height = 0;
    const bool gotChildSize = HostWindow::clientSize(h(child), &width, &height);
    check(gotChildSize && width == kWidth && height == kHeight, "clientSize(child) is 320x240",
          sizeText(width, height));

    group("host window lifetime");
    DestroyWindow(host);
    pumpMessages();
    check(!HostWindow::exists(h(host)), "exists(host) is false after it is destroyed");
    check(!HostWindow::exists(h(child)), "exists(child) is false: it died with the host");
    check(!HostWindow::exists(h(owned)), "exists(owned popup) is false: it died with its owner");
    check(HostWindow::parent(h(child)) == 0, "parent(dead child) is 0");
    width = -3;
    height = -4;
    check(!HostWindow::clientSize(h(host), &width, &height) && width == -3 && height == -4,
          "clientSize(dead host) is false and leaves outputs alone");
}

void testSleep()
{
    group("sleepMs");
    const ULONGLONG before = GetTickCount64();
    HostWindow::sleepMs(200);
    const ULONGLONG elapsed = GetTickCount64() - before;
    check(elapsed >= 150 && elapsed <= 1000, "sleepMs(200) takes 150-1000 ms",
          std::to_string(elapsed) + " ms");
}

// Reads one string of the "040904b0" table. Absent and empty are told apart.
bool versionString(const std::string &block, const wchar_t *key, std::wstring *value)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    void *data = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &data, &length))
        return false;
    value->clear();
    if (data && length > 0) {
        const wchar_t *text = static_cast<const wchar_t *>(data);
        // length counts characters including the terminator, when present.
        for (UINT i = 0; i < length && text[i] != L'\0'; ++i)
            value->push_back(text[i]);
    }
    return true;
}

void checkVersionString(const std::string &block, const wchar_t *key, const wchar_t *expected)
{
    std::wstring value;
    const bool found = versionString(block, key, &value);
    const std::string label = narrow(key) + " is \"" + narrow(expected) + "\"";
    check(found && value == expected, label.c_str(),
          found ? "got \"" + narrow(value) + "\"" : std::string("missing"));
}

void testResources()
{
    group("version resource");
    wchar_t path[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameW(nullptr, path, MAX_PATH);
    check(pathLength > 0 && pathLength < MAX_PATH, "own module path known");

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string block(size, '\0');
    const bool haveBlock = size > 0 && GetFileVersionInfoW(path, 0, size, &block[0]);
    check(haveBlock, "version resource present");
    if (haveBlock) {
        void *data = nullptr;
        UINT length = 0;
        const bool haveFixed = VerQueryValueW(block.data(), L"\\", &data, &length)
                               && length >= sizeof(VS_FIXEDFILEINFO);
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(data);
        check(haveFixed && fixed->dwSignature == 0xFEEF04BDu, "fixed file info present");
        if (haveFixed) {
            // The project's version, major.minor.build.0, in both.
            const DWORD high = MAKELONG(RIVOLINE_VERSION_MINOR, RIVOLINE_VERSION_MAJOR);
            const DWORD low = MAKELONG(0, RIVOLINE_VERSION_PATCH);
            check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low
                      && fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
                  "FILEVERSION and PRODUCTVERSION are the project's version",
                  hex(fixed->dwFileVersionMS) + " " + hex(fixed->dwFileVersionLS) + " "
                      + hex(fixed->dwProductVersionMS) + " " + hex(fixed->dwProductVersionLS));
            check(fixed->dwFileType == VFT_APP, "file type is an application");
        }

        data = nullptr;
        length = 0;
        const bool haveTranslation = VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                                    &data, &length)
                                     && length >= 2 * sizeof(WORD);
        const auto *translation = static_cast<const WORD *>(data);
        check(haveTranslation && translation[0] == 0x409 && translation[1] == 1200,
              "Translation is 0x409, 1200 (U.S. English, Unicode)");

        checkVersionString(block, L"ProductName", L"Rivoline");
        checkVersionString(block, L"InternalName", L"Rivoline");
        checkVersionString(block, L"OriginalFilename", L"Rivoline.scr");
        checkVersionString(block, L"FileVersion", L"" RIVOLINE_VERSION_TEXT);
        checkVersionString(block, L"ProductVersion", L"" RIVOLINE_VERSION_TEXT);
        checkVersionString(block, L"CompanyName", L"");
        checkVersionString(block, L"FileDescription", L"");
        checkVersionString(block, L"LegalCopyright", L"");
        checkVersionString(block, L"LegalTrademarks", L"");
    }

    group("icon resource");
    const HMODULE self = GetModuleHandleW(nullptr);
    // The toolkit gives its windows the icon of this name, and the shell
    // shows a program's first icon group, which a named one is.
    check(FindResourceW(self, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) != nullptr,
          "icon group IDI_ICON1 present");
    HICON icon = LoadIconW(self, L"IDI_ICON1");
    check(icon != nullptr, "LoadIcon loads IDI_ICON1");
    ICONINFO info{};
    const bool haveInfo = icon && GetIconInfo(icon, &info);
    BITMAP colour{};
    if (haveInfo && info.hbmColor)
        GetObjectW(info.hbmColor, sizeof colour, &colour);
    check(haveInfo && info.fIcon && colour.bmWidth > 0 && colour.bmHeight > 0,
          "IDI_ICON1 has a colour image", sizeText(colour.bmWidth, colour.bmHeight));
    if (haveInfo) {
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

} // namespace

int main()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) {
        std::printf("FAIL  window class registration (error %lu)\n", GetLastError());
        return 1;
    }

    testInvalidHandles();
    testEmbedding();
    testSleep();
    testResources();

    std::printf("\n%d checks, %d failed\n", g_checks, g_failures);
    return g_failures == 0 ? 0 : 1;
}
