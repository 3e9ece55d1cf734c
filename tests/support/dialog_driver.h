// Drives the dialog for the tests: in-process on memory streams, or the real program
// through pipes.
#pragma once

#include <string>
#include <vector>

struct Transcript {
    std::string out;  // standard output, or both streams when they were merged
    std::string err;
    int status = -1;
};

// The whole dialog in-process, with `input` as standard input and no terminal anywhere:
// key waits take nothing. With merge, standard error goes to the same stream as the
// output, as `2>&1` does.
Transcript runDialogOn(const std::string& input, bool merge = false);

// The real program with the arguments, its standard input fed from `input` through a pipe.
Transcript runProgram(const std::string& input, bool merge = false, const std::vector<std::string>& args = {});

// The real program with the arguments args under the locale (LC_ALL), its standard input
// empty, its two output streams kept apart; with addressSpace, in at most that many bytes
// of address space.
Transcript runCommand(const std::vector<std::string>& args, const char* locale = "C.UTF-8", long addressSpace = 0);

// The bytes of the main menu page, as written after every clearing of the screen.
extern const std::string kPaginaMenu;
