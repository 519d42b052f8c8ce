// Windows-side helper of the end-to-end tests of Rivoline.scr: plain Win32, no
// toolkit, so that what it reports comes from the system and not from the
// code under test. Runs under Wine in the test suite and on Windows alike.
//
//   wintool windows               the visible top-level windows of the toolkit
//   wintool monitors              the monitors and those windows; checks that
//                                 each monitor has one window covering exactly
//                                 it, and that there are no others
//   wintool resources FILE [VERSION]
//                                 checks FILE's icon and version record, and
//                                 with VERSION (major.minor.build) that the
//                                 record gives that version
//   wintool preview FILE [ARG]    hosts FILE's preview as the display control
//                                 panel does: "FILE /p <child>", or ARG in the
//                                 handle's place when given
//   wintool preview FILE --hold PATH
//                                 the same with a real host, and once the
//                                 preview runs, keeps it running until the
//                                 file PATH exists, so that a driver can look
//                                 at its picture meanwhile
//   wintool preview FILE --resize
//                                 the same with a real host, whose child is
//                                 then resized twice: the preview must fill
//                                 it again each time
//   wintool preview FILE --minimise
//                                 the same with a real host, whose top-level
//                                 window is then minimised and restored; the
//                                 driver counts the frames drawn meanwhile
//                                 between the markers this writes
//   wintool shortcut FILE.lnk     prints the shortcut's target, arguments and
//                                 working folder, one "NAME VALUE" line each
//   wintool texts TITLE           prints the texts in the visible top-level
//                                 window named TITLE, such as a message box's
//
// Each prints lines of "ok: ..." and "FAIL: ..." and exits with 1 when any
// check failed.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void check(bool ok, const char *what, const std::string &detail = std::string())
{
    if (!ok)
        ++g_failures;
    std::printf("%s: %s%s%s\n", ok ? "ok" : "FAIL", what, detail.empty() ? "" : " - ",
                detail.c_str());
    std::fflush(stdout);
}

// Wine's debug traces go to the same stderr as these markers, so a driver can
// tell which frames were drawn while the preview was being watched. The tick
// count lets it time the frames too, when the traces carry the same clock.
void marker(const char *text)
{
    std::fprintf(stderr, "wintool-marker: %s at %lu\n", text, GetTickCount());
    std::fflush(stderr);
}

std::string narrow(const std::wstring &text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c > 0 && c < 128) ? char(c) : '?';
    return out;
}

std::string rectText(const RECT &r)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top,
                  r.left, r.top);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Every window the toolkit creates has a class whose name starts with "Qt5".
bool isToolkitWindow(HWND window)
{
    return className(window).compare(0, 3, L"Qt5") == 0;
}

// Prints each visible top-level window of the toolkit and collects them.
BOOL CALLBACK listTopLevel(HWND window, LPARAM found)
{
    if (!IsWindowVisible(window) || !isToolkitWindow(window))
        return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    RECT rect{};
    GetWindowRect(window, &rect);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    std::printf("window \"%s\" %s style=%08llx\n", narrow(title).c_str(), rectText(rect).c_str(),
                static_cast<unsigned long long>(style));
    reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
    return TRUE;
}

std::vector<HWND> listWindows()
{
    std::printf("screen %dx%d monitors=%d\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CMONITORS));
    std::vector<HWND> windows;
    EnumWindows(listTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

struct Monitor
{
    HMONITOR handle;
    RECT rect;
};

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        std::printf("monitor %s%s\n", rectText(info.rcMonitor).c_str(),
                    (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
        reinterpret_cast<std::vector<Monitor> *>(found)->push_back({ monitor, info.rcMonitor });
    }
    return TRUE;
}

// What a screen saver must do on a desk with several monitors: cover each of
// them with a window of its own, exactly.
int checkMonitors()
{
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    const std::vector<HWND> windows = listWindows();
    check(windows.size() == monitors.size(), "as many windows as monitors",
          std::to_string(windows.size()) + " windows, " + std::to_string(monitors.size())
                  + " monitors");
    for (const Monitor &monitor : monitors) {
        int covering = 0;
        for (HWND window : windows) {
            RECT rect{};
            GetWindowRect(window, &rect);
            covering += EqualRect(&rect, &monitor.rect)
                    && MonitorFromWindow(window, MONITOR_DEFAULTTONULL) == monitor.handle;
        }
        check(covering == 1, "one window covers the monitor exactly",
              rectText(monitor.rect) + ": " + std::to_string(covering));
    }
    return g_failures ? 1 : 0;
}

std::wstring versionString(const std::vector<char> &block, const wchar_t *key)
{
    // U.S. English, Unicode: the one translation the resource script declares.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value)
        return L"<missing>";
    return static_cast<const wchar_t *>(value);
}

// A group is named by a number or by a string; the string lives only as long
// as the enumeration, so it is copied, and a number kept as "#123".
BOOL CALLBACK firstIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<std::wstring *>(found) = IS_INTRESOURCE(name)
            ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
            : std::wstring(name);
    return FALSE;
}

int checkResources(const wchar_t *file, const wchar_t *version)
{
    // The record's four numbers for VERSION: major.minor.build.0.
    unsigned parts[3] = {};
    wchar_t rest = 0;
    if (version
        && std::swscanf(version, L"%u.%u.%u%lc", &parts[0], &parts[1], &parts[2], &rest) != 3) {
        check(false, "a version major.minor.build to compare with", narrow(version));
        version = nullptr;
    }
    const std::wstring versionText = version ? std::wstring(version) + L".0" : std::wstring();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<char> block(size ? size : 1);
    const bool haveBlock = size > 0 && GetFileVersionInfoW(file, 0, size, block.data());
    check(haveBlock, "version record present");
    if (haveBlock) {
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        const bool haveFixed = VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed),
                                              &length)
                               && fixed && fixed->dwSignature == 0xFEEF04BD;
        check(haveFixed, "fixed version information");
        if (haveFixed)
            check(fixed->dwFileType == VFT_APP, "file type is an application");
        if (haveFixed && version) {
            const DWORD high = MAKELONG(parts[1], parts[0]);
            const DWORD low = MAKELONG(0, parts[2]);
            char numbers[64];
            std::snprintf(numbers, sizeof numbers, "%lu.%lu.%lu.%lu",
                          static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                          static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)),
                          static_cast<unsigned long>(HIWORD(fixed->dwFileVersionLS)),
                          static_cast<unsigned long>(LOWORD(fixed->dwFileVersionLS)));
            check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low
                      && fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
                  "file and product version numbers", numbers);
            for (const wchar_t *key : { L"FileVersion", L"ProductVersion" }) {
                const std::wstring value = versionString(block, key);
                check(value == versionText, narrow(key).c_str(), narrow(value));
            }
        }
        for (const auto &pair : { std::make_pair(L"ProductName", L"Rivoline"),
                                  std::make_pair(L"OriginalFilename", L"Rivoline.scr"),
                                  std::make_pair(L"InternalName", L"Rivoline") }) {
            const std::wstring value = versionString(block, pair.first);
            check(value == pair.second, narrow(pair.first).c_str(), narrow(value));
        }
    }

    // As Explorer reads it: the file as data, its first icon group.
    HMODULE module = LoadLibraryExW(file, nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "loads as a resource file");
    if (!module)
        return 1;
    std::wstring group;
    EnumResourceNamesW(module, RT_GROUP_ICON, firstIconGroup, reinterpret_cast<LONG_PTR>(&group));
    check(!group.empty(), "has an icon group", narrow(group));
    if (!group.empty()) {
        HICON icon = static_cast<HICON>(LoadImageW(module, group.c_str(), IMAGE_ICON, 48, 48, 0));
        ICONINFO info{};
        BITMAP colour{};
        const bool haveColour = icon && GetIconInfo(icon, &info) && info.hbmColor
                                && GetObjectW(info.hbmColor, sizeof colour, &colour);
        char detail[64];
        std::snprintf(detail, sizeof detail, "%ldx%ld, %d bits", colour.bmWidth, colour.bmHeight,
                      colour.bmBitsPixel);
        check(haveColour && colour.bmWidth == 48 && colour.bmHeight == 48,
              "the icon has a 48x48 colour image", detail);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (icon)
            DestroyIcon(icon);
    }
    FreeLibrary(module);
    return g_failures ? 1 : 0;
}

// Dispatches messages for the given time: the host's windows must stay
// responsive, as the control panel's do, while the saver works in them.
void pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

// Waits up to `limit` ms for the saver to end, keeping the host's windows
// responsive. Returns whether it ended; `code` gets its exit code and
// `elapsed` the time waited. A saver still running is terminated.
bool waitForSaver(HANDLE process, DWORD limit, DWORD *code, DWORD *elapsed)
{
    const DWORD start = GetTickCount();
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount() - start < limit) {
        waited = WaitForSingleObject(process, 20);
        pump(0);
    }
    *elapsed = GetTickCount() - start;
    *code = STILL_ACTIVE;
    GetExitCodeProcess(process, code);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process, 1);
    return waited == WAIT_OBJECT_0;
}

std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> list;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

// The monitor picture of the display control panel's screen saver page.
constexpr int PreviewWidth = 152;
constexpr int PreviewHeight = 112;

bool fileExists(const wchar_t *path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Resizes the host's child and waits, keeping the windows responsive, for
// the preview to fill its new client area exactly.
void checkFollows(HWND monitor, HWND saver, int width, int height)
{
    SetWindowPos(monitor, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    RECT rect{};
    const DWORD start = GetTickCount();
    for (;;) {
        GetClientRect(saver, &client);
        GetWindowRect(saver, &rect);
        MapWindowPoints(HWND_DESKTOP, monitor, reinterpret_cast<POINT *>(&rect), 2);
        const bool fills = client.right == width && client.bottom == height && rect.left == 0
                && rect.top == 0 && rect.right == width && rect.bottom == height;
        if (fills || GetTickCount() - start > 3000)
            break;
        pump(20);
    }
    char detail[128];
    std::snprintf(detail, sizeof detail, "%dx%d host: client %ldx%ld, window %s after %lu ms",
                  width, height, client.right, client.bottom, rectText(rect).c_str(),
                  GetTickCount() - start);
    check(client.right == width && client.bottom == height && rect.left == 0 && rect.top == 0
                  && rect.right == width && rect.bottom == height,
          "it fills the resized host's client area", detail);
}

// What the host does to its windows while the preview runs in them.
enum class HostAction { None, Resize, Minimise };

// Minimises the host's top-level window and restores it, as a user who
// works elsewhere for a while does. The preview finds out by asking, at
// least once a second, so it gets a moment before the frames are counted.
void minimiseAndRestore(HWND top, HWND saver)
{
    DWORD start = GetTickCount();
    ShowWindow(top, SW_MINIMIZE);
    std::printf("host-minimise-ms %lu\n", GetTickCount() - start);
    check(IsIconic(top) != FALSE, "the host's top-level window is minimised");
    check(IsWindowVisible(saver) != FALSE,
          "the preview's window still counts as visible (only the minimised ancestor tells)");
    marker("minimised");
    pump(1500);
    marker("resting");
    pump(2000);
    marker("rested");

    start = GetTickCount();
    ShowWindow(top, SW_RESTORE);
    std::printf("host-restore-ms %lu\n", GetTickCount() - start);
    check(IsIconic(top) == FALSE, "the host's top-level window is restored");
    marker("restored");
    pump(1000);
    marker("restored-1s");
}

int hostPreview(const wchar_t *file, const wchar_t *handleArgument, const wchar_t *holdUntil,
                HostAction action = HostAction::None)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"RivolineTestHost";
    RegisterClassW(&windowClass);

    HWND top = CreateWindowExW(0, windowClass.lpszClassName, L"Screen Saver Settings",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300, nullptr,
                               nullptr, instance, nullptr);
    HWND monitor = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 120,
                                   60, PreviewWidth, PreviewHeight, top, nullptr, instance, nullptr);
    check(top && monitor, "host windows created");
    if (!top || !monitor)
        return 1;
    pump(200);

    wchar_t handle[32];
    std::swprintf(handle, 32, L"%llu",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(monitor)));
    const bool bogus = handleArgument != nullptr;
    std::wstring commandLine = std::wstring(L"\"") + file + L"\" /p "
                               + (bogus ? handleArgument : handle);
    std::printf("command line: %s\n", narrow(commandLine).c_str());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(file, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    check(started, "saver started");
    if (!started)
        return 1;

    const auto closeHandles = [&process] {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    };
    DWORD code = 0;
    DWORD elapsed = 0;
    char detail[128];

    if (bogus) {
        // Nothing to embed in: the saver must give up on its own, cleanly.
        // It waits up to 3 s for a host that is still being created; start-up
        // and exit take about 1 s more under Wine, several on a busy machine.
        // Only a saver that never gives up runs for half a minute.
        const bool ended = waitForSaver(process.hProcess, 30000, &code, &elapsed);
        std::snprintf(detail, sizeof detail, "exit code %lu after %lu ms", code, elapsed);
        check(ended && code == 0, "saver ended by itself with 0", detail);
        check(children(monitor).empty(), "nothing was left in the host");
        closeHandles();
        return g_failures ? 1 : 0;
    }

    // The saver needs a while to start (more under Wine): wait for its window.
    const DWORD start = GetTickCount();
    while (children(monitor).empty() && GetTickCount() - start < 30000
           && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
        pump(50);
    std::snprintf(detail, sizeof detail, "after %lu ms", GetTickCount() - start);
    check(!children(monitor).empty(), "a window appeared in the host", detail);

    // Let it settle and draw before looking at it.
    pump(1500);
    const std::vector<HWND> inside = children(monitor);
    check(inside.size() == 1, "the host has exactly one child",
          std::to_string(inside.size()) + " children");
    if (inside.size() == 1) {
        HWND saver = inside.front();
        const LONG_PTR style = GetWindowLongPtrW(saver, GWL_STYLE);
        std::snprintf(detail, sizeof detail, "style %08llx", static_cast<unsigned long long>(style));
        check((style & WS_CHILD) && !(style & WS_POPUP), "it is a real child window (WS_CHILD)",
              detail);
        check(GetAncestor(saver, GA_PARENT) == monitor, "its parent is the host's child");
        check(IsWindowVisible(saver) != FALSE, "it is visible");
        RECT rect{};
        GetWindowRect(saver, &rect);
        MapWindowPoints(HWND_DESKTOP, monitor, reinterpret_cast<POINT *>(&rect), 2);
        check(rect.left == 0 && rect.top == 0 && rect.right == PreviewWidth
                      && rect.bottom == PreviewHeight,
              "it fills the host's client area at (0, 0)", rectText(rect));
        DWORD owner = 0;
        GetWindowThreadProcessId(saver, &owner);
        check(owner == process.dwProcessId, "it belongs to the saver's process");
        // As Wine's traces write window handles.
        std::printf("embedded-window 0x%llx\n",
                    static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(saver)));

        if (action == HostAction::Minimise)
            minimiseAndRestore(top, saver);
        if (action == HostAction::Resize) {
            checkFollows(monitor, saver, 320, 240);
            checkFollows(monitor, saver, 100, 80);
        }

        if (holdUntil) {
            std::printf("holding\n");
            std::fflush(stdout);
            const DWORD holding = GetTickCount();
            while (!fileExists(holdUntil) && GetTickCount() - holding < 60000
                   && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                pump(50);
            check(fileExists(holdUntil), "released by the driver");
            check(WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT,
                  "the saver still runs after the hold");
        }

        marker("watching");
        pump(2000);
        marker("watched");
    }

    // The control panel's dialog closes as dialogs do: hidden first (as
    // EndDialog does), then destroyed with its monitor picture. Hiding a
    // framed top-level window under Wine without a window manager waits up
    // to 2 s for a withdrawal that never comes; that is the host's time, not
    // the saver's, so the clock starts at the destruction.
    const DWORD hiding = GetTickCount();
    ShowWindow(top, SW_HIDE);
    std::printf("host-hide-ms %lu\n", GetTickCount() - hiding);
    const DWORD destroyed = GetTickCount();
    DestroyWindow(top);
    const DWORD destroyCall = GetTickCount() - destroyed;
    std::printf("host-destroy-call-ms %lu\n", destroyCall);
    const bool ended = waitForSaver(process.hProcess, 15000, &code, &elapsed);
    elapsed += destroyCall; // counted from the destruction, as the host sees it
    std::snprintf(detail, sizeof detail, "exit code %lu after %lu ms", code, elapsed);
    // It looks for its host at every frame, and at least once a second.
    check(ended && code == 0 && elapsed <= 2000,
          "the saver ended with 0 within 2 s of the host going away", detail);
    std::printf("host-destroyed-to-exit-ms %lu\n", elapsed);
    closeHandles();
    return g_failures ? 1 : 0;
}

// Reads the link through the shell's own interface, as Explorer does.
int showShortcut(const wchar_t *file)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int status = 1;
    IShellLinkW *link = nullptr;
    IPersistFile *persist = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IShellLinkW, reinterpret_cast<void **>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist)))
        && SUCCEEDED(persist->Load(file, STGM_READ))) {
        wchar_t text[MAX_PATH * 2] = {};
        if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
            std::wprintf(L"target %ls\n", text);
        text[0] = 0;
        if (SUCCEEDED(link->GetArguments(text, MAX_PATH * 2)))
            std::wprintf(L"arguments %ls\n", text);
        text[0] = 0;
        if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
            std::wprintf(L"working-directory %ls\n", text);
        status = 0;
    } else {
        std::fprintf(stderr, "FAIL: cannot read the shortcut\n");
    }
    if (persist)
        persist->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return status;
}

BOOL CALLBACK printChildText(HWND child, LPARAM)
{
    wchar_t text[1024] = {};
    if (GetWindowTextW(child, text, 1024) > 0)
        std::wprintf(L"text %ls\n", text);
    return TRUE;
}

int showTexts(const wchar_t *title)
{
    const HWND window = FindWindowW(nullptr, title);
    if (!window || !IsWindowVisible(window)) {
        std::fprintf(stderr, "FAIL: no visible window of that title\n");
        return 1;
    }
    EnumChildWindows(window, printChildText, 0);
    return 0;
}

// Prints the priority class of the process that owns the visible top-level
// window of that title, as Task Manager reads it from outside.
int showPriority(const wchar_t *title)
{
    const HWND window = FindWindowW(nullptr, title);
    DWORD pid = 0;
    if (!window || !IsWindowVisible(window) || !GetWindowThreadProcessId(window, &pid)) {
        std::fprintf(stderr, "FAIL: no visible window of that title\n");
        return 1;
    }
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    const DWORD priority = process ? GetPriorityClass(process) : 0;
    if (process)
        CloseHandle(process);
    const char *name = nullptr;
    switch (priority) {
    case IDLE_PRIORITY_CLASS: name = "idle"; break;
    case BELOW_NORMAL_PRIORITY_CLASS: name = "below-normal"; break;
    case NORMAL_PRIORITY_CLASS: name = "normal"; break;
    case ABOVE_NORMAL_PRIORITY_CLASS: name = "above-normal"; break;
    case HIGH_PRIORITY_CLASS: name = "high"; break;
    case REALTIME_PRIORITY_CLASS: name = "realtime"; break;
    default:
        std::fprintf(stderr, "FAIL: priority class 0x%lx (error %lu)\n",
                     static_cast<unsigned long>(priority), GetLastError());
        return 1;
    }
    std::printf("priority %s\n", name);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"windows" && argc == 2) {
        listWindows();
        return 0;
    }
    if (command == L"monitors" && argc == 2)
        return checkMonitors();
    if (command == L"resources" && (argc == 3 || argc == 4))
        return checkResources(argv[2], argc == 4 ? argv[3] : nullptr);
    if (command == L"preview" && argc == 5 && std::wstring(argv[3]) == L"--hold")
        return hostPreview(argv[2], nullptr, argv[4]);
    if (command == L"preview" && argc == 4 && std::wstring(argv[3]) == L"--resize")
        return hostPreview(argv[2], nullptr, nullptr, HostAction::Resize);
    if (command == L"preview" && argc == 4 && std::wstring(argv[3]) == L"--minimise")
        return hostPreview(argv[2], nullptr, nullptr, HostAction::Minimise);
    if (command == L"texts" && argc == 3)
        return showTexts(argv[2]);
    if (command == L"priority" && argc == 3)
        return showPriority(argv[2]);
    if (command == L"shortcut" && argc == 3)
        return showShortcut(argv[2]);
    if (command == L"preview" && (argc == 3 || argc == 4))
        return hostPreview(argv[2], argc == 4 ? argv[3] : nullptr, nullptr);
    std::fprintf(stderr, "usage: wintool windows | monitors | resources FILE [VERSION]"
                         " | preview FILE [HANDLE | --hold PATH | --resize | --minimise]"
                         " | shortcut FILE.lnk"
                         " | texts TITLE | priority TITLE\n");
    return 2;
}
