// One key press at a time from the console's input events.
//
// ReadConsoleInputW takes the events themselves: nothing is echoed, no Enter is needed, and
// keys typed ahead are in the buffer still. Key releases, mouse, focus and size events,
// and the modifier keys alone, are not key presses.
#include <atomic>
#include <io.h>
#include <windows.h>

#include "platform/keyboard.h"

namespace {

// The console input whose mode readKey has changed, or nullptr; its mode before.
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

// Runs on a thread of its own. Ctrl-C and Ctrl-Break end the process with the status
// Windows gives them (wine's default handler would give 0); for the closing of the window,
// logoff and shutdown, FALSE lets the system end it.
BOOL WINAPI onConsoleEvent(DWORD event) {
    restoreTerminal();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
    return FALSE;
}

}  // namespace

void restoreTerminal() {
    HANDLE h = rawInput.exchange(nullptr);
    if (h == nullptr) return;
    SetConsoleMode(h, savedMode);  // nothing to be done if this fails
}

bool readKey(int fd) {
    auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (GetConsoleMode(h, &mode) == 0) return true;
    savedMode = mode;
    rawInput.store(h);
    // No line editing and no echo; processed input on, so that Ctrl-C still ends the program.
    SetConsoleMode(h, (mode | ENABLE_PROCESSED_INPUT) & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    bool alive = true;
    for (;;) {
        INPUT_RECORD event;
        DWORD n = 0;
        if (ReadConsoleInputW(h, &event, 1, &n) == 0) {
            alive = false;
            break;
        }
        if (n == 1 && isKeyPress(event)) break;
    }
    restoreTerminal();
    return alive;
}

// Ctrl-C, Ctrl-Break, the closing of the window, logoff and shutdown.
void installSignalHandlers() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }
