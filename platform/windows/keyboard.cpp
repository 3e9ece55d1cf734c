// Single key presses from the console's input events.
//
// ReadConsoleInputW takes the events themselves: nothing is echoed, no Enter is needed, and
// keys typed ahead are in the buffer still. Key releases, mouse, focus and size events,
// and the modifier keys alone, are not key presses.
#include <atomic>
#include <io.h>
#include <windows.h>

#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "platform/windows/console_window.h"
#include "platform/windows/new_files.h"

namespace {

// The console input whose mode readKey or pollEscape has changed, or nullptr; its mode
// before.
std::atomic<HANDLE> rawInput{nullptr};
DWORD savedMode = 0;

bool isModifier(WORD key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
    }
}

bool isKeyPress(const INPUT_RECORD& event) {
    return event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown != 0 &&
           !isModifier(event.Event.KeyEvent.wVirtualKeyCode);
}

HANDLE consoleInput(int fd) {
    auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0 ? h : nullptr;
}

// No line editing and no echo; processed input stays on, so that Ctrl-C still ends the
// program. False when h is no console.
bool enterRaw(HANDLE h) {
    DWORD mode = 0;
    if (h == nullptr || GetConsoleMode(h, &mode) == 0) return false;
    savedMode = mode;
    rawInput.store(h);
    SetConsoleMode(h, (mode | ENABLE_PROCESSED_INPUT) & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    return true;
}

// Runs on a thread of its own. Ctrl-C and Ctrl-Break end the process with the status
// Windows gives them (wine's default handler would give 0); for the closing of the window,
// logoff and shutdown, FALSE lets the system end it. Either way a picture being written
// leaves no new file.
BOOL WINAPI onConsoleEvent(DWORD event) {
    restoreTerminal();
    removeNewFiles();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        restoreConsoleTitle();  // ExitProcess is no return from main
        ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    return FALSE;
}

}  // namespace

void restoreTerminal() {
    eraseShownProgress();
    HANDLE h = rawInput.exchange(nullptr);
    if (h == nullptr) return;
    SetConsoleMode(h, savedMode);  // nothing to be done if this fails
}

bool readKey(int fd, bool& escape) {
    escape = false;
    HANDLE h = consoleInput(fd);
    if (!enterRaw(h)) return true;
    bool alive = true;
    for (;;) {
        INPUT_RECORD event;
        DWORD n = 0;
        if (ReadConsoleInputW(h, &event, 1, &n) == 0) {
            alive = false;
            break;
        }
        if (n == 1 && isKeyPress(event)) {
            escape = event.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE;
            break;
        }
    }
    HANDLE changed = rawInput.exchange(nullptr);
    if (changed != nullptr) SetConsoleMode(changed, savedMode);
    return alive;
}

// Esc has a key of its own on a console: an arrow or a function key is never taken for it.
bool pollEscape(int fd) {
    HANDLE h = rawInput.load();
    if (h == nullptr) {
        h = consoleInput(fd);
        if (!enterRaw(h)) return false;
    }
    bool escape = false;
    DWORD waiting = 0;
    // A wait that does not wait: wine's console, on a terminal, counts the keys typed only
    // once the input has been waited on or read, and a program that has never read its
    // console (the command-line mode) would otherwise never see Esc. Windows' own console
    // counts them as they come; the wait returns at once there too.
    WaitForSingleObject(h, 0);
    while (GetNumberOfConsoleInputEvents(h, &waiting) != 0 && waiting > 0) {
        INPUT_RECORD event;
        DWORD n = 0;
        if (ReadConsoleInputW(h, &event, 1, &n) == 0 || n == 0) break;
        if (isKeyPress(event) && event.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE) escape = true;
    }
    return escape;
}

void stopListening() {
    HANDLE h = rawInput.load();
    if (h == nullptr) return;
    // Whatever was typed while the program computed is no answer to what comes next.
    FlushConsoleInputBuffer(h);
    HANDLE changed = rawInput.exchange(nullptr);
    if (changed != nullptr) SetConsoleMode(changed, savedMode);
}

// Ctrl-C, Ctrl-Break, the closing of the window, logoff and shutdown.
void installSignalHandlers() {
    installTerminateHandler();
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}
