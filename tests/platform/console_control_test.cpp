// Ctrl-C on the Windows console: its handler runs on a thread of its own while the program
// goes on writing, and ends the process. A picture begun over an old file and cut short by
// it leaves the old file whole and nothing beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

#include "platform/files.h"
#include "platform/keyboard.h"

namespace {

namespace fs = std::filesystem;

// The variable that makes this test program, run again, the child that is interrupted: it
// names the picture's target.
constexpr char kTarget[] = "NEWTON_CTRL_C_TARGET";

// In the child, with the program's handlers and a console of its own: the picture begun,
// some of it written out, then Ctrl-C to every process of the console, this one, while the
// writing goes on. The handler ends the process; the child never returns.
[[noreturn]] void writeUntilInterrupted(const char* target) {
    installSignalHandlers();
    PendingFile file;
    if (!beginFile(target, file)) std::_Exit(2);
    for (int k = 0; k < 10000; ++k) {
        std::fputs("<rect x=\"10.00\" y=\"20.00\" width=\"30.00\" height=\"40.00\"/>\n", file.stream);
        if (k < 1000) continue;
        std::fflush(file.stream);
        if (k == 1000 && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) == 0) std::_Exit(3);
        Sleep(1);
    }
    std::_Exit(4);  // no handler came
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ConsoleControl, CtrlCLeavesNoNewFileOfAPicture) {
    if (const char* target = std::getenv(kTarget)) writeUntilInterrupted(target);
    const fs::path folder = fs::temp_directory_path() / "newton-ctrl-c";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path target = folder / "p.svg";
    std::ofstream(target, std::ios::binary) << "<svg/>\n";

    char self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
    std::string command =
        std::string("\"") + self + "\" --gtest_filter=ConsoleControl.CtrlCLeavesNoNewFileOfAPicture";
    SetEnvironmentVariableA(kTarget, target.string().c_str());
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                        nullptr, &start, &child);
    SetEnvironmentVariableA(kTarget, nullptr);
    ASSERT_NE(started, 0) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);

    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"p.svg"});
    EXPECT_EQ(contents(target), "<svg/>\n");
    fs::remove_all(folder);
}

}  // namespace
