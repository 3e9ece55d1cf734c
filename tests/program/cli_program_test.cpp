// The command-line mode as the real program: its table against the dialog's own
// transcripts for the same answers, its exit statuses and streams, its help, and its
// progress on a terminal.
//
// Plan:
//   - x^2 on [0, 1] with 2 and 4 parts and a theoretical value: every number of the
//     table equals the one the dialog writes, by choice 2 and by choice 3;
//   - the same bytes on one thread and on seven, failures and reports included;
//   - a refusal: status 2, nothing on the output; a run: status 0, nothing on standard
//     error; an option of the mode alone names the options missing;
//   - standard error on a terminal, the output in a file: progress shown and erased
//     without trace, and the same output as through a pipe.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/dialog_driver.h"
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

TEST(CommandLineProgram, TableHasTheDialogsNumbers) {
    Transcript riga = runCommand({"-f", "x^2", "-a", "0", "-b", "1", "-n", "2,4", "-t", "0.333333"});
    ASSERT_EQ(riga.status, 0) << riga.err;
    EXPECT_EQ(riga.err, "");
    auto t = tabella(riga.out);
    ASSERT_EQ(t.size(), 3u) << riga.out;
    EXPECT_EQ(t[0], (std::vector<std::string>{"parti", "passo", "campioni", "eccesso", "difetto", "medio", "trapezi",
                                              "err_medio", "rapp_medio", "err_trapezi", "rapp_trapezi"}));
    const char* parti[] = {"2", "4"};
    for (size_t r = 0; r < 2; ++r) {
        // The function entered token by token (x ^ 2), then choices 2 and 3 with the same
        // answers and the theoretical value.
        std::string risposte = std::string("2 0 1 ") + parti[r] + " 1 0.333333\n";
        Transcript dialogo = runDialogOn("1 11 16 2 24\n" + risposte + "3 0 1 " + parti[r] + " 1 0.333333\n4\n");
        const std::vector<std::string>& cella = t[r + 1];
        EXPECT_EQ(cella[0], parti[r]);
        EXPECT_EQ(cella[1], dopo(dialogo.out, "Utilizzando un passo uguale a "));
        EXPECT_EQ(cella[3], dopo(dialogo.out, "Integrale definito per Eccesso ="));
        EXPECT_EQ(cella[4], dopo(dialogo.out, "Integrale definito per Difetto ="));
        EXPECT_EQ(cella[5], dopo(dialogo.out, "Integrale Medio ="));
        EXPECT_EQ(cella[6], dopo(dialogo.out, "Integrale definito ="));
        EXPECT_EQ(cella[7], dopo(dialogo.out, "Errore Riscontrato =", 1));
        EXPECT_EQ(cella[9], dopo(dialogo.out, "Errore Riscontrato =", 2));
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
    EXPECT_EQ(riuscita.out, "parti,passo,campioni,b_campionato,eccesso,difetto,medio\n"
                            "10,0.10000000000000001,11,1,0.55000000000000004,0.45000000000000001,0.5\n");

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

TEST(CommandLineProgram, HelpNamesEveryOptionOfTheMode) {
    Transcript aiuto = runCommand({"--help"});
    EXPECT_EQ(aiuto.status, 0);
    for (const char* riga : {"  -f, --formula=FORMULA", "  -a, --from=A", "  -b, --to=B", "  -n, --parts=N[,N...]",
                             "  -m, --method=METODO", "  -t, --exact=VALORE", "      --csv", "      --svg=FILE",
                             "      --svg-convergenza=FILE"})
        EXPECT_NE(aiuto.out.find(std::string("\n") + riga + " "), std::string::npos) << riga;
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
    EXPECT_EQ(screenWithoutProgress(terminale, progress), "");
    EXPECT_GE(progress.shown, 1);
    EXPECT_EQ(file, pipe.out);
    EXPECT_EQ(pipe.err, "");
}

}  // namespace
