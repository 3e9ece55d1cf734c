/*
 * Runs the calculator for a test and returns what it wrote and its exit status in a Transcript.
 * One path calls the dialog inside the test process on captured streams. The other two start the
 * real binary, through a shell pipeline or by fork and exec, with its output sent to temporary
 * files that are read back once it has ended.
 */
#include "support/dialog_driver.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "menu/main_menu.h"
#include "support/console_capture.h"
#include "support/scratch_file.h"

const std::string kPaginaMenu = "\t\t METODO DI NEWTON PER L'INTEGRAZIONE NUMERICA\n\n"
                                "\t1)Inserimento della funzione.\n"
                                "\t2)Risoluzione Tramite metodo di Newton -Rettagoli.\n"
                                "\t3)Risoluzione Tramite metodo di Bezout.\n"
                                "\t4)Termina Programma.\n"
                                "\nQuale opzione vuoi eseguire:";

namespace {

// Rewinds first because a child that inherited the descriptor shares its file offset and leaves it
// at the end of what it wrote.
std::string readAll(std::FILE* f) {
    std::string s;
    char buf[4096];
    size_t n;
    std::rewind(f);
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

}  // namespace

Transcript runDialogOn(const std::string& input, bool merge) {
    ConsoleCapture console({.input = input, .merge = merge});
    Transcript t;
    t.status = runDialog(console.streams());
    t.out = console.out();
    // When merged, both streams are one file that out() has just emptied, so err stays empty.
    if (!merge) t.err = console.err();
    return t;
}

Transcript runProgram(const std::string& input, bool merge, const std::vector<std::string>& args) {
    char inName[] = "/tmp/newton-in-XXXXXX";
    char outName[] = "/tmp/newton-out-XXXXXX";
    char errName[] = "/tmp/newton-err-XXXXXX";
    int inFd = mkstemp(inName), outFd = mkstemp(outName), errFd = mkstemp(errName);
    if (write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::abort();
    close(inFd);
    // The input goes through a real pipe, as `printf ... | newton` does.
    std::string command = "cat " + std::string(inName) + " | " + NEWTON_BINARY;
    // Single quotes keep an argument such as ln(x) one literal word for the shell; an argument
    // must not itself contain a single quote.
    for (const std::string& arg : args) command += " '" + arg + "'";
    // 2>&1 has to follow the redirection of standard output to reach the same file; the error file
    // then stays empty.
    command += std::string(" >") + outName + (merge ? " 2>&1" : std::string(" 2>") + errName);
    Transcript t;
    int raw = std::system(command.c_str());
    // A pipeline's status is that of its last command, here the program, not cat.
    t.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::FILE* o = std::fopen(outName, "rb");
    std::FILE* e = std::fopen(errName, "rb");
    t.out = readAll(o);
    t.err = readAll(e);
    std::fclose(o);
    std::fclose(e);
    close(outFd);
    close(errFd);
    unlink(inName);
    unlink(outName);
    unlink(errName);
    return t;
}

Transcript runCommand(const std::vector<std::string>& args, const char* locale, long addressSpace) {
    std::FILE* out = scratchFile();
    std::FILE* err = scratchFile();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        std::FILE* in = std::fopen("/dev/null", "rb");
        dup2(fileno(in), STDIN_FILENO);
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        setenv("LC_ALL", locale, 1);
        const rlimit limit{static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace)};
        // Set only in the child, the limit survives execv and leaves the test process alone; 0
        // means no limit.
        if (addressSpace > 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(NEWTON_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NEWTON_BINARY, argv.data());
        // Reached only if execv fails; _exit skips the exit handlers copied from the test process.
        _exit(127);
    }
    int raw = -1;
    waitpid(pid, &raw, 0);
    Transcript t;
    t.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    t.out = readAll(out);
    t.err = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return t;
}
