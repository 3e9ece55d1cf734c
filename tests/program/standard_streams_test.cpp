// The real program started with its streams in the states other programs leave them in:
// a standard descriptor closed, an output left non-blocking and read late, a file-size
// limit. Nothing written is lost or goes where it was not meant to, no file is left cut
// short, and the status tells what could not be written.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/program_process.h"

namespace {

// ln(x) on [0, 1]: the sample at 0 has the logarithm report it on standard error.
const std::vector<std::string> kLogaritmo = {"-f", "ln(x)", "-a", "0", "-b", "1", "-n", "4"};

// A closed descriptor is not given to the picture's file: the picture holds only itself,
// and what was meant for the closed stream fails as it always did. With standard output
// closed the run ends at the table it cannot write, and no picture may hold it instead.
TEST(StandardStreams, AClosedDescriptorIsTakenByNoFile) {
    const struct {
        int closed;
        int status;  // standard output closed: the table could not be written
        bool picture;
    } cases[] = {{STDIN_FILENO, 0, true}, {STDOUT_FILENO, 1, false}, {STDERR_FILENO, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        Folder dir;
        std::vector<std::string> args = kLogaritmo;
        args.insert(args.end(), {"--svg", dir / "l.svg"});
        Finish f = run(args, "", [&] {
            close(c.closed);
            setenv("LC_ALL", "C", 1);  // the reason in English
        });
        EXPECT_EQ(f.status, c.status) << f.err;
        std::string svg = fileText(dir / "l.svg");
        if (c.picture) {
            EXPECT_TRUE(wholePicture(svg)) << svg.substr(0, 400);
            if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
                EXPECT_EQ(std::system(("xmllint --noout " + (dir / "l.svg")).c_str()), 0);
            }
        } else {
            EXPECT_EQ(svg, "<no file>");
            EXPECT_NE(f.err.find("newton: errore di scrittura: Bad file descriptor\n"), std::string::npos) << f.err;
        }
    }
}

// The dialog with a closed standard error: the report of ln(0) cannot be written, and
// the status says so, as for any other failing standard error.
TEST(StandardStreams, TheDialogWithStandardErrorClosedEndsWithStatus1) {
    Finish f = run({}, "1 23 11 22 24 3 0 1 1 2 4\n", [] { close(STDERR_FILENO); });
    EXPECT_EQ(f.status, 1);
    EXPECT_NE(f.out.find("Arrivederci e Grazie"), std::string::npos);
}

// A pipe left non-blocking whose reader comes late: the program waits for room in it, and
// every byte arrives, as into a file. 600 refused choices write some 150 kB, more than a
// pipe holds.
TEST(StandardStreams, ANonBlockingPipeReadLateLosesNoByte) {
    std::string session;
    for (int k = 0; k < 600; ++k) session += "0\n";
    session += "4\n";
    Finish intoFile = run({}, session, [] {});
    ASSERT_EQ(intoFile.status, 0);
    ASSERT_GT(intoFile.out.size(), 100000u);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string piped;
    std::thread reader([&] {
        poll(nullptr, 0, 300);  // the program meanwhile fills the pipe
        char buf[4096];
        for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;) piped.append(buf, static_cast<size_t>(n));
    });
    Finish late = run({}, session, [&] {
        close(ends[0]);
        fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
    });
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_EQ(late.err, "");
    EXPECT_EQ(piped.size(), intoFile.out.size());
    EXPECT_TRUE(piped == intoFile.out) << "the bytes differ";
}

// A file-size limit that a picture passes: no file is left cut short, an old picture of
// the same name stays whole; the status is 1 where SIGXFSZ is ignored, and where it is not
// the signal ends the program as it would have, the new file removed first. The same for
// both kinds of picture.
TEST(StandardStreams, APictureThatCannotBeWrittenWholeIsNotWrittenAtAll) {
    const struct {
        const char* option;
        std::vector<std::string> args;
    } pictures[] = {
        {"--svg", {"-f", "x^2", "-a", "0", "-b", "1", "-n", "400"}},
        {"--svg-convergenza", {"-f", "x^2", "-a", "0", "-b", "1", "-n", "4,8,16,32", "-t", "0.333333333333333333"}},
    };
    for (const auto& picture : pictures) {
        for (bool old : {false, true}) {
            for (bool ignored : {true, false}) {
                SCOPED_TRACE(std::string(picture.option) + (old ? " over an old picture" : " a new picture") +
                             (ignored ? ", SIGXFSZ ignored" : ", SIGXFSZ not ignored"));
                Folder dir;
                const std::string svg = dir / "p.svg";
                if (old) {
                    std::FILE* f = std::fopen(svg.c_str(), "w");
                    ASSERT_NE(f, nullptr);
                    std::fputs("<svg/>\n", f);
                    std::fclose(f);
                }
                std::vector<std::string> args = picture.args;
                args.insert(args.end(), {picture.option, svg});
                Finish f = run(args, "", [ignored] {
                    setenv("LC_ALL", "C", 1);  // the reason in English
                    if (ignored) signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{4096, 4096}, noCore{0, 0};
                    setrlimit(RLIMIT_FSIZE, &limit);
                    setrlimit(RLIMIT_CORE, &noCore);
                });
                if (ignored) {
                    EXPECT_EQ(f.status, 1);
                    EXPECT_NE(
                        f.err.find(std::string("newton: ") + picture.option + " '" + svg + "': File too large\n"),
                        std::string::npos)
                        << f.err;
                } else {
                    EXPECT_EQ(f.signal, SIGXFSZ) << f.status << f.err;
                }
                EXPECT_EQ(fileText(svg).substr(0, 100), old ? "<svg/>\n" : "<no file>");
                EXPECT_EQ(folder(dir.path()).size(), old ? 1u : 0u) << "a temporary file is left";
            }
        }
    }
}

}  // namespace
