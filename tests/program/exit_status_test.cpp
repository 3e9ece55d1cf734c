// The exit status of the real program when what it writes cannot be written: a full
// device, a closed standard output, a reader that has gone away with SIGPIPE ignored, a
// standard error that fails. Each is said once on standard error, when the program ends,
// with the reason in the language of the user's locale, and gives status 1; the dialog
// itself runs to its end as usual.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/program_process.h"

namespace {

enum class Output { kFile, kFull, kClosed, kReaderGone };

// Puts the stream fd as `how` says, in the child about to run the program; a file is
// where it already is.
void prepare(int fd, Output how) {
    switch (how) {
    case Output::kFile: break;
    case Output::kFull: dup2(open("/dev/full", O_WRONLY), fd); break;
    case Output::kClosed: close(fd); break;
    case Output::kReaderGone: {
        int ends[2];
        if (pipe(ends) != 0) _exit(126);
        close(ends[0]);  // nobody will ever read
        dup2(ends[1], fd);
        signal(SIGPIPE, SIG_IGN);  // kept across exec: writes fail with EPIPE instead
        break;
    }
    }
}

// The program with args under the locale (LC_ALL).
Finish runWith(const std::string& input, Output out, Output err, const std::vector<const char*>& args = {},
               const char* locale = "C") {
    return run(std::vector<std::string>(args.begin(), args.end()), input, [=] {
        prepare(STDOUT_FILENO, out);
        prepare(STDERR_FILENO, err);
        setenv("LC_ALL", locale, 1);
    });
}

// x entered, integrated by the trapezoid rule, and the program ended: a few dozen writes.
const char* const kSession = "1 11 24 3 0 1 10 2 4\n";

TEST(ExitStatus, AFailedOutputIsSaidOnceAtTheEndWithStatus1) {
    const struct {
        Output out;
        const char* reason;
    } cases[] = {
        {Output::kFull, "No space left on device"},
        {Output::kClosed, "Bad file descriptor"},
        {Output::kReaderGone, "Broken pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Finish r = runWith(kSession, c.out, Output::kFile);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("newton: errore di scrittura: ") + c.reason + "\n");
    }
}

// The reports of the mathematical functions go to standard error: ln(0) writes one at
// every abscissa 0. When they cannot be written, the status says so, and the output is
// whole all the same.
TEST(ExitStatus, AFailedStandardErrorGivesStatus1) {
    const std::string session = "1 23 11 22 24 3 0 1 1 2 4\n";
    Finish full = runWith(session, Output::kFile, Output::kFull);
    EXPECT_EQ(full.status, 1);
    Finish fine = runWith(session, Output::kFile, Output::kFile);
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.err, "log: SING error\n");
    EXPECT_EQ(full.out, fine.out);
    EXPECT_NE(fine.out.find("Arrivederci e Grazie"), std::string::npos);
}

TEST(ExitStatus, AnOutputThatTakesEverythingGivesStatus0AndNoComplaint) {
    Finish r = runWith(kSession, Output::kFile, Output::kFile);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Integrale definito =0.5"), std::string::npos);
}

// --help and --version fail the same way when they cannot be written.
TEST(ExitStatus, HelpAndVersionIntoAFullDeviceGiveStatus1) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        Finish r = run({option}, "", [] {
            prepare(STDOUT_FILENO, Output::kFull);
            setenv("LC_ALL", "C", 1);
        });
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "newton: errore di scrittura: No space left on device\n");
    }
}

// Under an Italian locale the reasons are the C library's Italian texts, in the locale's
// character set: from the dialog, from the command-line mode, and for a picture.
TEST(ExitStatus, TheReasonIsInTheLanguageOfTheLocale) {
    const char* const kItaliano = "it_IT.UTF-8";
    locale_t italiano = newlocale(LC_ALL_MASK, kItaliano, static_cast<locale_t>(nullptr));
    if (italiano == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "the locale " << kItaliano << " is not on this machine (localedef -i it_IT -f UTF-8 "
                     << kItaliano << " makes it)";
    const std::string spazio = strerror_l(ENOSPC, italiano);
    const std::string nonCartella = strerror_l(ENOTDIR, italiano);  // "Non \xC3\xA8 ...": a letter of two bytes
    freelocale(italiano);
    if (spazio == std::strerror(ENOSPC))
        GTEST_SKIP() << "the C library has no Italian texts on this machine (Debian's libc-l10n has them)";
    const struct {
        std::vector<const char*> args;
        Output out;
        std::string err;
    } cases[] = {
        {{}, Output::kFull, "newton: errore di scrittura: " + spazio + "\n"},
        {{"-f", "x", "-a", "0", "-b", "1", "-n", "4"},
         Output::kFull,
         "newton: errore di scrittura: " + spazio + "\n"},
        {{"-f", "x", "-a", "0", "-b", "1", "-n", "4", "--svg", "/dev/null/p.svg"},
         Output::kFile,
         "newton: --svg '/dev/null/p.svg': " + nonCartella + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        Finish r = runWith(kSession, c.out, Output::kFile, c.args, kItaliano);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
