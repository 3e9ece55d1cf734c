// The program: the real terminal and the process, around the dialog.
#include <cstdio>
#include <cstring>

#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/terminal.h"

namespace {

// --help and --version answer and end the program; the dialog itself takes no arguments,
// so any other argument is ignored.
bool answerOption(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0) {
            std::fputs("Usage: newton [--help | --version]\n"
                       "Numerical integration of a function of one variable, in Italian, on a\n"
                       "text terminal. The function is built token by token from a numbered\n"
                       "table and integrated by rectangles or by the trapezoid rule. All answers\n"
                       "are typed at the prompts; see newton(1).\n",
                       stdout);
            return true;
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::fputs("newton " NEWTON_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    prepareArithmetic();
    if (answerOption(argc, argv)) return 0;
    int status = runDialog(standardConsole());
    std::fflush(stdout);
    return status;
}
