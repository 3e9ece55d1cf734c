// The console window's title while the program runs: its name, in place of the path that
// a double click or cmd.exe shows there, and the title it had back when it ends.
#include <atomic>
#include <cstdlib>
#include <windows.h>

#include "platform/windows/console_window.h"

namespace {

constexpr DWORD kTitleSize = 1024;
constexpr wchar_t kProgramTitle[] = L"newton";

wchar_t savedTitle[kTitleSize];
std::atomic<bool> titled{false};
std::atomic<bool> tried{false};

void putTitleBack() {
    if (titled.exchange(false)) SetConsoleTitleW(savedTitle);
}

}  // namespace

void nameConsoleWindow() {
    if (tried.exchange(true)) return;
    // An empty title also reads as 0 characters; only the error tells that there is no
    // console, as when the program was started with no window and every stream redirected.
    SetLastError(ERROR_SUCCESS);
    if (GetConsoleTitleW(savedTitle, kTitleSize) == 0 && GetLastError() != ERROR_SUCCESS) return;
    if (SetConsoleTitleW(kProgramTitle) == 0) return;
    titled.store(true);
    std::atexit(putTitleBack);
}

void restoreConsoleTitle() { putTitleBack(); }
