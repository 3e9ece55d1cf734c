// A picture written where the user points, by the real program: whatever is there stays
// what it is. For each kind of target, the status, the message and what is left on disk:
// a new name; a regular file, private; a symbolic link to a file and one to no file; a file
// with two names; a FIFO with a reader; a character device; the program's own standard
// output; a folder; a name of 250 bytes; a file with two names whose writing fails; and, as
// a user who may not write the folder, a file there that the user may write, one that the
// user may not, and a new name.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/program_process.h"

namespace {

// sen(x) on [0, pi] in 6 parts: a picture of some 24 kB after a table of two lines.
std::vector<std::string> conDisegno(const std::string& target) {
    return {"-f", "sen(x)", "-a", "0", "-b", "3.14159265", "-n", "6", "-m", "rettangoli", "--svg", target};
}

void scrivi(const std::string& path, const char* testo) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs(testo, f);
        std::fclose(f);
    }
}

struct stat statDi(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) st.st_mode = 0;
    return st;
}

std::string collegamento(const std::string& path) {
    char testo[4096];
    const ssize_t n = readlink(path.c_str(), testo, sizeof testo);
    return n < 0 ? "<no link>" : std::string(testo, static_cast<size_t>(n));
}

// Everything that a FIFO is given until its writers close it, read on a thread of its own
// from before the program opens it. The reader holds a writer of its own too, closed once
// the program has ended: so the reading ends whether the program opened the FIFO or not.
class Lettore {
public:
    explicit Lettore(const std::string& fifo)
        : scrittore_(open(fifo.c_str(), O_RDWR)), filo_([this, fifo] {
              const int fd = open(fifo.c_str(), O_RDONLY);
              char buf[4096];
              for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;)
                  letto_.append(buf, static_cast<size_t>(n));
              if (fd >= 0) close(fd);
          }) {}
    std::string letto() {
        if (scrittore_ >= 0) close(scrittore_);
        scrittore_ = -1;
        if (filo_.joinable()) filo_.join();
        return letto_;
    }
    ~Lettore() { letto(); }
    Lettore(const Lettore&) = delete;
    Lettore& operator=(const Lettore&) = delete;

private:
    int scrittore_;
    std::string letto_;
    std::thread filo_;
};

struct Caso {
    const char* nome;
    // Makes what is there in the folder and gives the target's path.
    std::function<std::string(const Folder&)> prepara;
    int status;
    const char* perche;  // the reason after "newton: --svg 'TARGET': ", nullptr for no message
    // What is left: the folder, the output, what a FIFO's reader was given.
    std::function<void(const Folder&, const Finish&, const std::string&)> verifica;
    bool lettore = false;                     // a reader on the target, a FIFO
    std::function<void()> nelFiglio = [] {};  // limits for the program's process
};

TEST(PictureTargets, EachTargetStaysWhatItIs) {
    const bool root = geteuid() == 0;
    const std::string lungo(246, 'a');
    const Caso casi[] = {
        {"a new name", [](const Folder& d) { return d / "p.svg"; }, 0, nullptr,
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{"p.svg"});
             EXPECT_TRUE(S_ISREG(statDi(d / "p.svg").st_mode));
             EXPECT_TRUE(wholePicture(fileText(d / "p.svg")));
         }},
        {"a regular file of mode 0600",
         [](const Folder& d) {
             scrivi(d / "p.svg", "<svg/>\n");
             chmod((d / "p.svg").c_str(), 0600);
             return d / "p.svg";
         },
         0, nullptr,
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{"p.svg"});
             EXPECT_EQ(statDi(d / "p.svg").st_mode & 07777, 0600u);
             EXPECT_TRUE(wholePicture(fileText(d / "p.svg")));
         }},
        {"a symbolic link to a file",
         [](const Folder& d) {
             scrivi(d / "vero.svg", "<svg/>\n");
             symlink("vero.svg", (d / "p.svg").c_str());
             return d / "p.svg";
         },
         0, nullptr,
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), (std::vector<std::string>{"p.svg", "vero.svg"}));
             EXPECT_EQ(collegamento(d / "p.svg"), "vero.svg");
             EXPECT_TRUE(wholePicture(fileText(d / "vero.svg")));
         }},
        {"a symbolic link to no file",
         [](const Folder& d) {
             symlink("nuovo.svg", (d / "p.svg").c_str());
             return d / "p.svg";
         },
         0, nullptr,
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), (std::vector<std::string>{"nuovo.svg", "p.svg"}));
             EXPECT_EQ(collegamento(d / "p.svg"), "nuovo.svg");
             EXPECT_TRUE(wholePicture(fileText(d / "nuovo.svg")));
         }},
        {"a file with two names",
         [](const Folder& d) {
             scrivi(d / "p.svg", "<svg/>\n");
             link((d / "p.svg").c_str(), (d / "altro.svg").c_str());
             return d / "p.svg";
         },
         0, nullptr,
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), (std::vector<std::string>{"altro.svg", "p.svg"}));
             EXPECT_EQ(statDi(d / "p.svg").st_ino, statDi(d / "altro.svg").st_ino);
             EXPECT_EQ(statDi(d / "p.svg").st_nlink, 2u);
             EXPECT_TRUE(wholePicture(fileText(d / "altro.svg")));
         }},
        {"a FIFO with a reader",
         [](const Folder& d) {
             mkfifo((d / "p.fifo").c_str(), 0600);
             return d / "p.fifo";
         },
         0, nullptr,
         [](const Folder& d, const Finish&, const std::string& letto) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{"p.fifo"});
             EXPECT_TRUE(S_ISFIFO(statDi(d / "p.fifo").st_mode));
             EXPECT_TRUE(wholePicture(letto)) << letto.size() << " bytes";
         },
         true},
        // As root, a node of /dev/null's own made for the test; otherwise /dev/null itself.
        {"a character device",
         [root](const Folder& d) {
             if (!root) return std::string("/dev/null");
             mknod((d / "nulla").c_str(), S_IFCHR | 0666, makedev(1, 3));
             return d / "nulla";
         },
         0, nullptr,
         [root](const Folder& d, const Finish&, const std::string&) {
             const struct stat st = statDi(root ? d / "nulla" : "/dev/null");
             EXPECT_TRUE(S_ISCHR(st.st_mode));
             EXPECT_EQ(st.st_rdev, makedev(1, 3));
             EXPECT_EQ(folder(d.path()), root ? std::vector<std::string>{"nulla"} : std::vector<std::string>{});
         }},
        // /dev/stdout leads here too; named so, a program that replaced the target would
        // replace /dev/stdout for the whole machine when the tests run as root.
        {"the program's standard output, a file", [](const Folder&) { return std::string("/proc/self/fd/1"); }, 0,
         nullptr,
         [](const Folder& d, const Finish& f, const std::string&) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{});
             const size_t picture = f.out.find("<?xml");
             ASSERT_NE(picture, std::string::npos) << f.out.substr(0, 400);
             // The table first, after the line of its nodes.
             EXPECT_EQ(f.out.rfind("nodi ", 0), 0u) << "the table first";
             EXPECT_LT(f.out.find("\nparti"), picture) << "the table first";
             EXPECT_TRUE(wholePicture(f.out.substr(picture)));
         }},
        {"a folder",
         [](const Folder& d) {
             mkdir((d / "p.svg").c_str(), 0755);
             return d / "p.svg";
         },
         1, "Is a directory",
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{"p.svg"});
             EXPECT_EQ(folder(d / "p.svg"), std::vector<std::string>{});
         }},
        {"a name of 250 bytes", [lungo](const Folder& d) { return d / (lungo + ".svg"); }, 0, nullptr,
         [lungo](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), std::vector<std::string>{lungo + ".svg"});
             EXPECT_TRUE(wholePicture(fileText(d / (lungo + ".svg"))));
         }},
        // Written in place, since a new file would part the two names: cut short by the limit.
        {"a file with two names whose writing fails",
         [](const Folder& d) {
             scrivi(d / "p.svg", "<svg/>\n");
             link((d / "p.svg").c_str(), (d / "altro.svg").c_str());
             return d / "p.svg";
         },
         1, "File too large; riscritto al suo posto, il file ha perso il contenuto di prima",
         [](const Folder& d, const Finish&, const std::string&) {
             EXPECT_EQ(folder(d.path()), (std::vector<std::string>{"altro.svg", "p.svg"}));
             EXPECT_EQ(statDi(d / "p.svg").st_ino, statDi(d / "altro.svg").st_ino);
             EXPECT_EQ(statDi(d / "altro.svg").st_size, 4096);
         },
         false,
         [] {
             signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Folder d;
        const std::string target = c.prepara(d);
        std::unique_ptr<Lettore> lettore;
        if (c.lettore) lettore = std::make_unique<Lettore>(target);
        const Finish f = run(conDisegno(target), "", [&c] {
            setenv("LC_ALL", "C", 1);  // the reasons in English
            c.nelFiglio();
        });
        const std::string letto = lettore != nullptr ? lettore->letto() : "";
        EXPECT_EQ(f.status, c.status) << f.err;
        EXPECT_EQ(f.err, c.perche == nullptr ? "" : "newton: --svg '" + target + "': " + c.perche + "\n");
        c.verifica(d, f, letto);
    }
}

// A folder that takes no new file, as a user who may not write it: root may write any
// folder, so a root test runs the program as nobody (a copy of it, in a folder that nobody
// may reach). A file there that the user may write is written in place, the same file; one
// that the user may not write is refused, named; a new name is refused, the new file that
// could not be made named.
TEST(PictureTargets, AFolderThatTakesNoNewFile) {
    const bool root = geteuid() == 0;
    const uid_t utente = root ? 65534 : geteuid();
    const gid_t gruppo = root ? 65534 : getegid();
    Folder d;
    chmod(d.path().c_str(), 0755);
    const std::string programma = d / "newton";
    std::filesystem::copy_file(NEWTON_BINARY, programma);
    chmod(programma.c_str(), 0755);
    const std::string chiusa = d / "chiusa";
    mkdir(chiusa.c_str(), 0755);
    scrivi(chiusa + "/p.svg", "<svg/>\n");
    scrivi(chiusa + "/sola.svg", "<svg/>\n");
    chmod((chiusa + "/sola.svg").c_str(), 0444);
    for (const char* nome : {"", "/p.svg", "/sola.svg"})
        ASSERT_EQ(chown((chiusa + nome).c_str(), utente, gruppo), 0) << std::strerror(errno);
    chmod(chiusa.c_str(), 0555);
    const ino_t prima = statDi(chiusa + "/p.svg").st_ino;
    const auto comeUtente = [root, utente, gruppo] {
        setenv("LC_ALL", "C", 1);  // the reasons in English
        if (!root) return;
        if (setgroups(0, nullptr) != 0 || setgid(gruppo) != 0 || setuid(utente) != 0) _exit(126);
    };

    const Finish scritto = run(conDisegno(chiusa + "/p.svg"), "", comeUtente, programma.c_str());
    EXPECT_EQ(scritto.status, 0) << scritto.err;
    EXPECT_EQ(scritto.err, "");
    EXPECT_EQ(statDi(chiusa + "/p.svg").st_ino, prima) << "the same file, written in place";
    EXPECT_TRUE(wholePicture(fileText(chiusa + "/p.svg")));

    const Finish sola = run(conDisegno(chiusa + "/sola.svg"), "", comeUtente, programma.c_str());
    EXPECT_EQ(sola.status, 1);
    EXPECT_EQ(sola.err, "newton: --svg '" + chiusa + "/sola.svg': Permission denied\n");
    EXPECT_EQ(fileText(chiusa + "/sola.svg"), "<svg/>\n");

    const Finish nuovo = run(conDisegno(chiusa + "/nuovo.svg"), "", comeUtente, programma.c_str());
    EXPECT_EQ(nuovo.status, 1);
    const std::string inizio =
        "newton: --svg '" + chiusa + "/nuovo.svg': impossibile creare il file temporaneo '" + chiusa + "/nuovo.svg.";
    EXPECT_EQ(nuovo.err.rfind(inizio, 0), 0u) << nuovo.err;
    const std::string fine = ".tmp': Permission denied\n";
    EXPECT_EQ(nuovo.err.substr(nuovo.err.size() - std::min(nuovo.err.size(), fine.size())), fine) << nuovo.err;

    EXPECT_EQ(folder(chiusa), (std::vector<std::string>{"p.svg", "sola.svg"}));
    chmod(chiusa.c_str(), 0755);
}

}  // namespace
