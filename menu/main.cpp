// The program: the real terminal and the process, around the dialog.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "menu/main_menu.h"
#include "terminal/keyboard.h"

namespace {

// Only the character set is taken from the environment: a locale's decimal comma must
// never reach a number conversion.
bool utf8Locale() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

int main() {
    installSignalHandlers();
    bool outTerminal = isatty(STDOUT_FILENO) == 1;
    ConsoleStreams streams{stdin, stdout, stderr, isatty(STDIN_FILENO) == 1, outTerminal,
                           outTerminal && utf8Locale()};
    int status = runDialog(streams);
    std::fflush(stdout);
    return status;
}
