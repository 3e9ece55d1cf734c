// The command-line mode as the real program: its table against the dialog's own
// transcripts for the same answers, its exit statuses and streams, its help, and its
// progress on a terminal.
//
// Plan:
//   - x^2 on [0, 1] with 2 and 4 parts and a theoretical value: every number of the
//     table equals the one the dialog writes, by choice 2 and by choice 3;
//   - the same bytes on one thread and on seven, failures and reports included;
//   - a picture of a function that fails everywhere: one line for the row's failures and
//     one for its reports, nothing of the picture's own points on standard error;
//   - the threaded loop in an address space too small for its workers: the table of the
//     single loop, status 0; from the smallest address space in which the loader starts
//     the program up: status 0 with every letter as the locale writes it, or status 1 and a
//     message, never an abort;
//   - a refusal: status 2, nothing on the output; a run: status 0, nothing on standard
//     error; an option of the mode alone names the options missing;
//   - standard error on a terminal, the output in a file: progress shown and erased
//     without trace, and the same output as through a pipe;
//   - each row written once complete: SIGINT after the first row keeps it on a pipe, Esc
//     on a terminal ends the run after it (status 130) with the keys typed unechoed, and
//     a row of more than a day is announced at once.
#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/options.h"
#include "integration/methods.h"
#include "support/dialog_driver.h"
#include "support/program_process.h"
#include "support/pty_program.h"
#include "support/terminal_run.h"

namespace {

// The number written right after the n-th occurrence of label.
std::string dopo(const std::string& out, const std::string& label, int n = 1) {
    size_t at = 0;
    for (int k = 0; k < n; ++k) {
        at = out.find(label, k == 0 ? 0 : at + 1);
        if (at == std::string::npos) return "<" + label + " missing>";
    }
    at += label.size();
    return out.substr(at, out.find_first_not_of("0123456789.e+-", at) - at);
}

std::vector<std::vector<std::string>> tabella(const std::string& out) {
    std::vector<std::vector<std::string>> t;
    std::istringstream righe(out);
    for (std::string riga; std::getline(righe, riga);) {
        std::istringstream celle(riga);
        t.emplace_back();
        for (std::string cella; celle >> cella;) t.back().push_back(cella);
    }
    return t;
}

// The rows of a table, from its header on: the lines of the nodes and of the reading
// before it left out.
std::vector<std::vector<std::string>> righeDallIntestazione(const std::string& testo) {
    auto t = tabella(testo);
    while (!t.empty() && (t[0].empty() || t[0][0] != "parti")) t.erase(t.begin());
    return t;
}

TEST(CommandLineProgram, TableHasTheDialogsNumbers) {
    // The default table, where the rectangles' mean shares the trapezoids' column, and the
    // rectangles alone with their mean and its error.
    Transcript riga = runCommand({"-f", "x^2", "-a", "0", "-b", "1", "-n", "2,4", "-t", "0.333333"});
    ASSERT_EQ(riga.status, 0) << riga.err;
    EXPECT_EQ(riga.err, "");
    auto t = righeDallIntestazione(riga.out);
    ASSERT_GE(t.size(), 3u) << riga.out;
    EXPECT_EQ(t[0], (std::vector<std::string>{"parti", "passo", "campioni", "destra", "sinistra", "trapezi", "errore",
                                              "rapporto", "ordine", "falliti"}));
    Transcript soli =
        runCommand({"-f", "x^2", "-a", "0", "-b", "1", "-n", "2,4", "-m", "rettangoli", "-t", "0.333333"});
    auto r = righeDallIntestazione(soli.out);
    ASSERT_GE(r.size(), 3u) << soli.out;
    const char* parti[] = {"2", "4"};
    for (size_t k = 0; k < 2; ++k) {
        // The function entered token by token (x ^ 2), then choices 2 and 3 with the same
        // answers and the theoretical value.
        std::string risposte = std::string("2 0 1 ") + parti[k] + " 1 0.333333\n";
        Transcript dialogo = runDialogOn("1 11 16 2 24\n" + risposte + "3 0 1 " + parti[k] + " 1 0.333333\n4\n");
        const std::vector<std::string>& cella = t[k + 1];
        EXPECT_EQ(cella[0], parti[k]);
        EXPECT_EQ(cella[1], dopo(dialogo.out, "Utilizzando un passo uguale a "));
        EXPECT_EQ(cella[3], dopo(dialogo.out, "Integrale definito per Eccesso ="));
        EXPECT_EQ(cella[4], dopo(dialogo.out, "Integrale definito per Difetto ="));
        EXPECT_EQ(cella[5], dopo(dialogo.out, "Integrale definito ="));
        EXPECT_EQ(cella[6], dopo(dialogo.out, "Errore Riscontrato =", 2));
        EXPECT_EQ(r[k + 1][5], dopo(dialogo.out, "Integrale Medio ="));
        EXPECT_EQ(r[k + 1][6], dopo(dialogo.out, "Errore Riscontrato =", 1));
    }
    EXPECT_EQ(t[1][2], "3");
    EXPECT_EQ(t[2][2], "5");
}

TEST(CommandLineProgram, StatusesAndStreams) {
    Transcript rifiutata = runCommand({"--formula=x+", "--from=0", "--to=1", "--parts=2"});
    EXPECT_EQ(rifiutata.status, 2);
    EXPECT_EQ(rifiutata.out, "");
    EXPECT_NE(rifiutata.err.find("La funzione non pu\xC3\xB2 terminare con un segno di operazione\n  f(x)= x+\n"),
              std::string::npos)
        << rifiutata.err;

    Transcript riuscita = runCommand({"-f", "x", "-a", "0", "-b", "1", "-n", "10", "-m", "rettangoli", "--csv"});
    EXPECT_EQ(riuscita.status, 0);
    EXPECT_EQ(riuscita.err, "");
    EXPECT_EQ(riuscita.out, "parti,passo,campioni,b_campionato,destra,sinistra,medio,falliti\n"
                            "10,0.10000000000000001,11,1,0.55000000000000004,0.45000000000000001,0.5,0\n");

    Transcript sola = runCommand({"--csv"});
    EXPECT_EQ(sola.status, 2);
    EXPECT_NE(sola.err.find("newton: manca l'opzione -f (la formula)\n"), std::string::npos) << sola.err;
}

// Every text of the mode in the locale's character set, into a file as onto a terminal;
// the formula echoed as typed, the caret under its character; the CSV plain ASCII.
TEST(CommandLineProgram, TextIsInTheLocalesCharacterSet) {
    const std::vector<std::string> tabella = {"-f", "x^2", "-a", "0", "-b", "1", "-n", "100", "-m", "trapezi"};
    const struct {
        const char* locale;
        const char* nota;
        const char* aiuto;
    } casi[] = {
        {"C.UTF-8", "il campione in b non \xC3\xA8 stato preso, perch\xC3\xA9", "si d\xC3\xA0 alle domande"},
        {"C", "il campione in b non e stato preso, perche", "si da alle domande"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.locale);
        Transcript t = runCommand(tabella, c.locale);
        EXPECT_EQ(t.status, 0) << t.err;
        EXPECT_NE(t.out.find(c.nota), std::string::npos) << t.out;
        EXPECT_NE(runCommand({"--help"}, c.locale).out.find(c.aiuto), std::string::npos);
        std::vector<std::string> csv = tabella;
        csv.emplace_back("--csv");
        Transcript dati = runCommand(csv, c.locale);
        for (char ch : dati.out) EXPECT_TRUE(static_cast<unsigned char>(ch) < 0x80);
    }
    Transcript accento = runCommand({"-f", "x+\xC3\xA8", "-a", "0", "-b", "1", "-n", "2"});
    EXPECT_EQ(accento.status, 2);
    EXPECT_NE(accento.err.find("\n  f(x)= x+\xC3\xA8\n          ^\n"), std::string::npos) << accento.err;
}

TEST(CommandLineProgram, SameBytesOnOneThreadOrMany) {
    // Failing samples and reports of the mathematical functions in every row, enough
    // samples for the workers: each failure and each report is counted once.
    const std::vector<std::string> args = {"-f", "(rad(x)+ln(x+1))*(0^0)", "-a", "-1", "-b", "1",
                                           "-n", "100000,200001",          "-t", "0.5"};
    std::vector<std::string> uno = args, molti = args;
    uno.insert(uno.begin(), {"--threads", "1"});
    molti.insert(molti.begin(), {"--threads", "7"});
    Transcript t1 = runCommand(uno), t7 = runCommand(molti);
    EXPECT_EQ(t1.status, 0);
    EXPECT_NE(t1.err.find("campioni con errore di calcolo, contati come 0: 50000 su 100000\n"), std::string::npos)
        << t1.err;
    EXPECT_EQ(t7.out, t1.out);
    EXPECT_EQ(t7.err, t1.err);
    EXPECT_EQ(t7.status, t1.status);
}

TEST(CommandLineProgram, APictureOfFailuresLeavesOnlyTheRowsLines) {
    char cartella[] = "/tmp/newton-svg-XXXXXX";
    ASSERT_NE(mkdtemp(cartella), nullptr);
    const std::string svg = std::string(cartella) + "/f.svg";
    Transcript t = runCommand({"-f", "ln(0-x)", "-a", "1", "-b", "2", "-n", "4", "--svg", svg});
    EXPECT_EQ(t.status, 0);
    // Every sample and every point of the curve fails, after a report of ln.
    EXPECT_EQ(t.err,
              "newton: 4 parti: valori che le funzioni matematiche non sanno calcolare: 5; il primo in x = 1: il "
              "logaritmo di un numero negativo\n"
              "newton: 4 parti: campioni con errore di calcolo, contati come 0: 5 su 5\n");
    std::remove(svg.c_str());
    rmdir(cartella);
}

// The workers' blocks and threads do not fit in 7 MB of address space, which the program
// itself starts in: the loop makes do with what fits, or goes on alone.
TEST(CommandLineProgram, ShortOfMemoryTheThreadedLoopGoesOnAlone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    const std::vector<std::string> args = {"-f", "(cos(x)^2)+(sen(x)^2)", "-a", "0", "-b", "1", "-n", "1000000"};
    std::vector<std::string> uno = args;
    uno.insert(uno.begin(), {"--threads", "1"});
    std::vector<std::string> molti = args;
    molti.insert(molti.begin(), {"--threads", "16"});
    const Transcript atteso = runCommand(uno);
    const Transcript stretto = runCommand(molti, "C.UTF-8", 7000000);
    EXPECT_EQ(stretto.status, 0) << stretto.err;
    EXPECT_EQ(stretto.err, "");
    EXPECT_EQ(stretto.out, atteso.out);
}

// Every address-space limit from the lowest at which the loader starts the program, in
// steps of 16 kB over 2 MB, for the dialog to the end of its input and for a command with a
// picture: the program either runs whole (the command's "non è stato preso" in UTF-8, as the
// locale asks) or says at once that memory is short, and ends with status 1; a run that the
// loader could not start (127) is the loader's.
TEST(CommandLineProgram, ShortOfMemoryAtTheStartTheProgramEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    const Folder cartella;
    const std::string svg = cartella / "p.svg";
    const struct {
        std::vector<std::string> args;
        const char* whole;  // what a whole run writes
    } runs[] = {
        {{}, "Arrivederci e Grazie"},
        {{"-f", "x^2", "-a", "0", "-b", "1", "-n", "10,100", "-m", "trapezi", "--svg", svg},
         "non \xc3\xa8 stato preso"},
    };
    constexpr long kPasso = 16L * 1024;
    long basso = 1 << 20, alto = 64 << 20;  // the loader fails at the first, not at the second
    ASSERT_EQ(runCommand({}, "C.UTF-8", basso).status, 127);
    ASSERT_NE(runCommand({}, "C.UTF-8", alto).status, 127);
    while (alto - basso > kPasso) {
        const long mezzo = (basso + alto) / 2;
        (runCommand({}, "C.UTF-8", mezzo).status == 127 ? basso : alto) = mezzo;
    }
    int interi = 0, corti = 0;
    for (long limite = alto; limite < alto + (2 << 20); limite += kPasso) {
        for (const auto& run : runs) {
            const Transcript t = runCommand(run.args, "C.UTF-8", limite);
            SCOPED_TRACE(std::to_string(limite) + " bytes, " + std::to_string(run.args.size()) + " arguments");
            if (t.status == 127) continue;
            if (t.status == 0) {
                ++interi;
                EXPECT_NE(t.out.find(run.whole), std::string::npos) << t.out.substr(0, 300);
            } else {
                ++corti;
                EXPECT_EQ(t.status, 1) << t.err;
                EXPECT_NE(t.err.find("newton: memoria insufficiente\n"), std::string::npos) << t.err;
            }
        }
    }
    EXPECT_GT(interi, 0);
    EXPECT_GT(corti, 0) << "no limit was short enough";
}

TEST(CommandLineProgram, HelpNamesEveryOptionOfTheMode) {
    Transcript aiuto = runCommand({"--help"});
    EXPECT_EQ(aiuto.status, 0);
    for (const char* riga :
         {"  -f, --formula=FORMULA", "  -a, --da=A", "  -b, --fino-a=B", "  -n, --parti=N[,N...]",
          "  -m, --metodo=METODO[,...]", "  -t, --esatto=VALORE", "      --csv[=it]", "      --svg=FILE",
          "      --svg-convergenza=FILE", "      --nodi=NODI", "      --livelli=K"})
        EXPECT_NE(aiuto.out.find(std::string("\n") + riga + " "), std::string::npos) << riga;
}

// A man page's text as it reads, without groff's escapes for the fonts and the hyphens.
std::string testoDellaPagina(const char* percorso) {
    const std::string t = std::regex_replace(fileText(percorso), std::regex(R"(\\f[BIRP]|\\&)"), "");
    return std::regex_replace(t, std::regex(R"(\\-)"), "-");
}

// Every long option that --help names, the English names and the abbreviation it gives for
// an example among them, is in the English man page and in the Italian one.
TEST(CommandLineProgram, BothManPagesNameEveryLongOptionOfTheHelp) {
    const std::string aiuto = runCommand({"--help"}).out;
    const std::regex lunga("--[a-z][a-z-]*[a-z]");
    std::vector<std::string> opzioni;
    for (auto o = std::sregex_iterator(aiuto.begin(), aiuto.end(), lunga); o != std::sregex_iterator(); ++o)
        opzioni.push_back(o->str());
    for (const char* nome : {"--da", "--fino-a", "--parti", "--from", "--exact", "--svg-convergenza", "--help"})
        EXPECT_NE(std::find(opzioni.begin(), opzioni.end(), nome), opzioni.end()) << nome;
    for (const char* pagina : {NEWTON_SOURCE_DIR "/newton.1", NEWTON_SOURCE_DIR "/newton.it.1"}) {
        SCOPED_TRACE(pagina);
        const std::string testo = testoDellaPagina(pagina);
        ASSERT_NE(testo.find(".TH NEWTON 1"), std::string::npos);
        for (const std::string& o : opzioni)
            EXPECT_TRUE(std::regex_search(testo, std::regex(o + "([^a-z-]|$)"))) << o;
    }
}

// Every row of the methods' table reaches every place that lists the methods: -m takes
// its name, --help names it and says what its picture shows, its columns and those of
// its error head the table and the CSV, and its errors are a series of the convergence
// picture.
TEST(CommandLineProgram, EveryMethodOfTheTableIsNamedTabulatedAndDrawn) {
    const std::string aiuto = runCommand({"--help"}).out;
    const size_t inizio = aiuto.find("  -m, --metodo=METODO"), fine = aiuto.find("      --nodi=");
    ASSERT_LT(inizio, fine) << aiuto;
    const std::string voceMetodi = aiuto.substr(inizio, fine - inizio);
    const size_t disegno = aiuto.find("      --svg=FILE"), dopo = aiuto.find("      --svg-convergenza=");
    ASSERT_LT(disegno, dopo) << aiuto;
    const std::string voceDisegno = aiuto.substr(disegno, dopo - disegno);
    char cartella[] = "/tmp/newton-metodi-XXXXXX";
    ASSERT_NE(mkdtemp(cartella), nullptr);
    const std::string svg = std::string(cartella) + "/c.svg";
    for (const Metodo& m : kMetodi) {
        SCOPED_TRACE(m.nome);
        EXPECT_NE(voceMetodi.find(std::string(" ") + m.nome), std::string::npos) << voceMetodi;
        // A line of its own under --svg, its name then what its picture shows.
        EXPECT_TRUE(std::regex_search(voceDisegno, std::regex(std::string("\n {31}") + m.nome + "  +[a-z]")))
            << voceDisegno;
        const std::vector<std::string> args = {
            "-f", "sen(x)", "-a", "0",
            "-b", "1",      "-n", m.parti == PartiRichieste::raddoppiate ? "4" : "4,8",
            "-m", m.nome,   "-t", "0.45969769413186028"};
        std::vector<std::string> attese = {"parti", "passo", "campioni"};
        for (int16_t j = 0; j < colonneDi(m, kLivelliPredefiniti); ++j) attese.emplace_back(m.colonne[j]);
        // A table of one method names its errors alone; the CSV with the method's name.
        std::vector<std::string> csvAttese = attese;
        csvAttese.insert(csvAttese.begin() + 3, "b_campionato");
        for (const char* errore : {"errore", "rapporto", "ordine"}) attese.emplace_back(errore);
        for (const char* errore : {"err_", "rapp_", "ordine_", "limite_"})
            csvAttese.push_back(errore + std::string(m.errore));
        attese.emplace_back("falliti");
        csvAttese.emplace_back("falliti");

        const Transcript righeScritte = runCommand(args);
        ASSERT_EQ(righeScritte.status, 0) << righeScritte.err;
        EXPECT_EQ(righeDallIntestazione(righeScritte.out).at(0), attese);

        std::vector<std::string> csv = args;
        csv.insert(csv.end(), {"--csv", "--svg-convergenza", svg});
        const Transcript dati = runCommand(csv);
        ASSERT_EQ(dati.status, 0) << dati.err;
        std::string attesa;
        for (const std::string& a : csvAttese) attesa += (attesa.empty() ? "" : ",") + a;
        EXPECT_EQ(dati.out.substr(0, dati.out.find('\n')), attesa);
        std::FILE* f = std::fopen(svg.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::string disegno;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) disegno.append(buf, n);
        std::fclose(f);
        EXPECT_NE(disegno.find(std::string("id=\"serie-") + m.errore + "\""), std::string::npos);
        EXPECT_NE(disegno.find(std::string(">") + m.serie + "</text>"), std::string::npos);
        std::remove(svg.c_str());
    }
    rmdir(cartella);
}

TEST(CommandLineProgram, ProgressOnATerminalLeavesNoTrace) {
    // Enough parts for the single loop to run well over the second after which progress
    // shows.
    const std::vector<std::string> args = {
        "--threads", "1", "-f", "(cos(x)^2)+(sen(x)^2)", "-a", "0", "-b", "1", "-n", "25000000", "-m", "trapezi"};
    Transcript pipe = runCommand(args);
    char name[] = "/tmp/newton-cli-out-XXXXXX";
    int fd = mkstemp(name);
    std::string terminale = underTerminal([&] {
        dup2(fd, STDOUT_FILENO);  // the table to a file, standard error on the terminal
        setenv("LC_ALL", "C", 1);
        std::vector<char*> argv{const_cast<char*>(NEWTON_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NEWTON_BINARY, argv.data());
        _exit(3);
    });
    std::string file;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) file.append(buf, static_cast<size_t>(n));
    close(fd);
    unlink(name);
    Progress progress;
    // The progress names the row's number of parts: " (2.5e+07 parti: 46%, ancora 4 s)".
    EXPECT_EQ(screenWithoutProgress(terminale, progress, 60), "");
    EXPECT_GE(progress.shown, 1);
    EXPECT_EQ(file, pipe.out);
    EXPECT_EQ(pipe.err, "");
}

// The program with its output and standard error on pipes, read as it writes them.
class ProgramOnPipes {
public:
    explicit ProgramOnPipes(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            signal(SIGINT, SIG_DFL);
            std::vector<char*> argv{const_cast<char*>(NEWTON_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(NEWTON_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        fd_[0] = out[0];
        fd_[1] = err[0];
    }
    ~ProgramOnPipes() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : fd_)
            if (fd >= 0) close(fd);
    }
    ProgramOnPipes(const ProgramOnPipes&) = delete;
    ProgramOnPipes& operator=(const ProgramOnPipes&) = delete;

    // Reads both streams until `what` has come on the stream (0 the output, 1 standard
    // error), or the time is up, or both have ended.
    bool waitFor(int stream, const std::string& what) {
        long end = nowMs() + kStepMs;
        while (text_[stream].find(what) == std::string::npos) {
            if (nowMs() >= end || !drain(static_cast<int>(end - nowMs()))) return false;
        }
        return true;
    }
    // Signals the program and reads everything up to its end; its wait status.
    int end(int sig) {
        kill(pid_, sig);
        while (drain(kStepMs)) {}
        int status = -1;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return status;
    }
    const std::string& text(int stream) const { return text_[stream]; }

private:
    // False once both streams have ended.
    bool drain(int timeoutMs) {
        pollfd p[2] = {{fd_[0], POLLIN, 0}, {fd_[1], POLLIN, 0}};
        if (fd_[0] < 0 && fd_[1] < 0) return false;
        if (poll(p, 2, timeoutMs) <= 0) return true;
        for (int k = 0; k < 2; ++k) {
            if (fd_[k] < 0 || (p[k].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buf[4096];
            ssize_t n = read(fd_[k], buf, sizeof buf);
            if (n > 0) {
                text_[k].append(buf, static_cast<size_t>(n));
            } else {
                close(fd_[k]);
                fd_[k] = -1;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int fd_[2] = {-1, -1};
    std::string text_[2];
    bool ended_ = false;
};

// A row of a billion samples, which takes seconds, after a row of ten parts.
const std::vector<std::string> kRigaLunga = {"--threads",        "1",  "-f",     "x", "-a", "0", "-b", "1", "-n",
                                             "10,1000000000,20", "-m", "trapezi"};

TEST(CommandLineProgram, InterruptedAfterTheFirstRowKeepsItOnAPipe) {
    ProgramOnPipes programma(kRigaLunga);
    ASSERT_TRUE(programma.waitFor(0, "\n")) << programma.text(0);
    ASSERT_TRUE(programma.waitFor(0, "0.5")) << programma.text(0);  // the row of 10 parts
    EXPECT_TRUE(killedBy(programma.end(SIGINT), SIGINT));
    auto t = righeDallIntestazione(programma.text(0));
    ASSERT_EQ(t.size(), 2u) << programma.text(0);
    EXPECT_EQ(t[0], (std::vector<std::string>{"parti", "passo", "campioni", "trapezi", "falliti"}));
    EXPECT_EQ(t[1], (std::vector<std::string>{"10", "0.1", "11", "0.5", "0"}));
}

TEST(CommandLineProgram, EscOnTheTerminalEndsTheRunAfterTheFinishedRows) {
    PtyOptions options;
    options.args = kRigaLunga;
    PtyProgram programma(options);
    ASSERT_TRUE(programma.started());
    // The progress of the long row names its number of parts.
    ASSERT_TRUE(programma.waitFor("(1e+09 parti: ")) << programma.screen();
    programma.type("abc");
    programma.settle(200);
    programma.type("\x1b");
    EXPECT_TRUE(exitedWith(programma.waitExit(), 130));
    programma.settle(100);
    const std::string schermo = programma.screen();
    EXPECT_NE(schermo.find("newton: calcolo interrotto con Esc; righe complete scritte: 1 su 3\n"), std::string::npos)
        << schermo;
    auto t = righeDallIntestazione(schermo);
    ASSERT_GE(t.size(), 2u) << schermo;
    EXPECT_EQ(t[1], (std::vector<std::string>{"10", "0.1", "11", "0.5", "0"})) << schermo;
    EXPECT_EQ(schermo.find("abc"), std::string::npos) << schermo;
    EXPECT_EQ(schermo.find("^["), std::string::npos) << schermo;
    EXPECT_NE(programma.lflag() & ECHO, 0u);  // the terminal as it was
}

TEST(CommandLineProgram, ARowOfMoreThanADayIsAnnouncedWithTheEstimate) {
    ProgramOnPipes programma({"--threads", "1", "-f", "x", "-a", "0", "-b", "1.9", "-n", "9000000000000000"});
    ASSERT_TRUE(programma.waitFor(1, "\n")) << programma.text(1);
    EXPECT_EQ(programma.text(1).rfind("newton: 9e+15 parti: circa ", 0), 0u) << programma.text(1);
    // The accented letter is in the locale's character set: only the words around it are held.
    EXPECT_NE(programma.text(1).find(" anni di calcolo alla velocit"), std::string::npos) << programma.text(1);
    EXPECT_NE(programma.text(1).find(" misurata (Esc o Ctrl-C per fermarlo)\n"), std::string::npos)
        << programma.text(1);
    programma.end(SIGKILL);
}

}  // namespace
