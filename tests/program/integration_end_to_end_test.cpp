// Whole-program runs of choices 2 and 3 on a function entered token by token: through the
// in-process dialog, through a pipe, and under a pseudo-terminal. These need the function
// entry loop and the evaluator.
//
// Each transcript is checked exactly from the main menu page shown after the entry on.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/dialog_driver.h"
#include "support/terminal_run.h"
#include "support/utf8_text.h"

namespace {

const std::string kCongedo = "\n\nArrivederci e Grazie";
const std::string kErroreCalcolo = "Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n";

// The dialog's pages for answers accepted at once.
std::string dialogo(const std::string& a, const std::string& b, const std::string& f, const std::string& h,
                    const std::string& intT = "") {
    std::string s = "\nInserisci  a-->\n\na =" + a + "\n\nInserisci  b(N.B.  b > a) -->" +
                    "\n\nIntegrale definito da \na =" + a + "\nb =" + b +
                    "\n\nInserisci il numero di parti in cui vuoi divere l'intervallo:-->" +
                    "\n\nConosci il valore teorico dell'integrale?\n1. Si   2. No  --->  ";
    if (!intT.empty()) s += "\n\nInserisci  il valore teorico dell'integrale-->";
    return s + "\n\n   L'integrale definito da " + a + " a " + b + " di\n\n " + f +
           "\n\n  Utilizzando un passo uguale a " + h;
}

std::string risultatiRettangoli(const std::string& eccesso, const std::string& difetto, const std::string& medio) {
    return "\n\nIntegrale definito per Eccesso =" + eccesso + "\n\nIntegrale definito per Difetto =" + difetto +
           "\n\nIntegrale Medio =" + medio;
}
std::string risultatoTrapezi(const std::string& integrale) { return "\n\nIntegrale definito =" + integrale; }
std::string confronto(const std::string& intT, const std::string& errore) {
    return "\n\nIntegrale inserito dall'utente =" + intT + "\n\nErrore Riscontrato =" + errore;
}

// The output from the menu page that follows the entry of the function.
std::string dopoInserimento(const std::string& out, size_t pages) {
    size_t at = out.size();
    for (size_t k = 0; k < pages && at != std::string::npos; ++k) at = out.rfind(kPaginaMenu, at - 1);
    return at == std::string::npos ? out : out.substr(at);
}

TEST(IntegrationEndToEnd, SquareByTrapezoids) {
    // x^2 over [0, 1] in 2 parts: samples 0, 0.25 and 1.
    Transcript t = runDialogOn("1\n11\n16\n2\n24\n3\n0\n1\n2\n2\n4\n");
    EXPECT_EQ(dopoInserimento(t.out, 2),
              kPaginaMenu + dialogo("0", "1", "x^2", "0.5") + risultatoTrapezi("0.375") + kPaginaMenu + kCongedo);
}

TEST(IntegrationEndToEnd, BothChoicesThroughAPipe) {
    Transcript t = runProgram("1 11 24\n2 0 1 10 1 0.5\n3 1 2 10 1 1.5\n4\n");
    EXPECT_EQ(dopoInserimento(t.out, 3),
              kPaginaMenu + dialogo("0", "1", "x", "0.1", "0.5") + risultatiRettangoli("0.55", "0.45", "0.5") +
                  confronto("0.5", "2.775558e-17") + kPaginaMenu + dialogo("1", "2", "x", "0.1", "1.5") +
                  risultatoTrapezi("1.305") + confronto("1.5", "-0.195") + kPaginaMenu + kCongedo);
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(t.status, 0);
}

TEST(IntegrationEndToEnd, SquareRootReportsEveryAbscissaNotAboveZero) {
    // rad(x) over [-1, 1] in 4 parts: -1, -0.5 and 0 fail, each with its own report and
    // key wait; 0.5 and 1 give 0.7071067 (nine characters) and 1.
    const std::string input = "1 20 11 22 24 %d -1 1 4 2 4";
    for (int choice : {2, 3}) {
        char line[64];
        std::snprintf(line, sizeof line, input.c_str(), choice);
        Transcript t = runDialogOn(line, true);
        std::string results =
            choice == 2 ? risultatiRettangoli("0.853553", "0.353553", "0.603553") : risultatoTrapezi("0.603553");
        EXPECT_EQ(dopoInserimento(t.out, 2), kPaginaMenu + dialogo("-1", "1", "rad(x)", "0.5") + kErroreCalcolo +
                                                 kErroreCalcolo + kErroreCalcolo + results + kPaginaMenu + kCongedo);
    }
}

TEST(IntegrationEndToEnd, ProgressOfALongRunLeavesNoTraceOnTheScreen) {
    // Enough parts for the single loop to run well over the second after which progress
    // shows.
    const std::string input = "1 11 24 3 0 1 80000000 2 4";
    std::string plain = runProgram(input, false, {"--threads", "1"}).out;
    std::string terminal = underTerminal([&] {
        char name[] = "/tmp/newton-pty-in-XXXXXX";
        int fd = mkstemp(name);
        if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) _exit(2);
        unlink(name);
        lseek(fd, 0, SEEK_SET);
        dup2(fd, STDIN_FILENO);  // words from a file: key waits take nothing
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(NEWTON_BINARY, NEWTON_BINARY, "--threads", "1", static_cast<char*>(nullptr));
        _exit(3);
    });
    Progress progress;
    // The same bytes, and on the terminal a line end after the farewell for the shell.
    EXPECT_EQ(screenWithoutProgress(terminal, progress), inUtf8(plain) + "\n");
    EXPECT_GE(progress.shown, 1);
    EXPECT_EQ(dopoInserimento(plain, 2),
              kPaginaMenu + dialogo("0", "1", "x", "1.25e-08") + risultatoTrapezi("0.5") + kPaginaMenu + kCongedo);
}

}  // namespace
