// The long options' names as getopt_long reads them, here and on Windows (mingw-w64's own
// getopt_long): the Italian names that --help shows, the English ones kept beside them, and
// every abbreviation that the English names took before the Italian ones came, which must
// still mean the same option.
#include <cstdio>
#include <cstring>
#include <deque>
#include <getopt.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/options.h"
#include "support/scratch_file.h"

namespace {

// What an option set, read back from the options as typed: "" where it set nothing.
std::string letta(const Comando& c, const std::string& opzione) {
    const OpzioniCalcolo& o = c.opzioni;
    const auto testo = [](const char* t) { return std::string(t != nullptr ? t : ""); };
    if (opzione == "formula") return testo(o.formula);
    if (opzione == "da") return testo(o.limiteA);
    if (opzione == "fino-a") return testo(o.limiteB);
    if (opzione == "parti") return testo(o.parti);
    if (opzione == "metodo") return testo(o.metodo);
    if (opzione == "esatto") return testo(o.esatto);
    if (opzione == "nodi") return testo(o.nodi);
    if (opzione == "livelli") return testo(o.livelli);
    if (opzione == "svg") return testo(o.svg);
    if (opzione == "svg-convergenza") return testo(o.svgConvergenza);
    if (opzione == "csv") return o.csv ? testo(o.formatoCsv) : "";
    if (opzione == "threads") return std::to_string(o.thread);
    return "<" + opzione + "?>";
}

// argv as getopt_long takes it, read from its start: the program's name, then the words,
// kept for the test's length, since the options point into them. What the help, the version
// and a refusal write goes to a scratch file.
Comando leggi(const std::vector<std::string>& parole) {
    static std::deque<std::string> tenute;
    std::vector<char*> argv;
    tenute.emplace_back("newton");
    argv.push_back(tenute.back().data());
    for (const std::string& p : parole) {
        tenute.push_back(p);
        argv.push_back(tenute.back().data());
    }
    argv.push_back(nullptr);
    optind = 0;
    std::fflush(nullptr);
    const int salvati[] = {dup(1), dup(2)};
    std::FILE* scarto = scratchFile();
    dup2(fileno(scarto), 1);
    dup2(fileno(scarto), 2);
    const Comando c = leggiComando(static_cast<int>(argv.size()) - 1, argv.data());
    std::fflush(nullptr);
    for (int fd : {1, 2}) {
        dup2(salvati[fd - 1], fd);
        close(salvati[fd - 1]);
    }
    std::fclose(scarto);
    return c;
}

// The value an option is given in these tests: one each option would take.
std::string valoreDi(const std::string& opzione) {
    if (opzione == "threads") return "3";
    if (opzione == "csv") return "it";
    return "v-" + opzione;
}

// Each long name, as --help shows it and in English, with and without '=', sets its option.
TEST(OptionNames, ItalianNamesAndTheirEnglishAliasesSetTheSameOption) {
    const struct {
        const char* nome;
        const char* opzione;
    } casi[] = {
        {"formula", "formula"}, {"da", "da"},           {"from", "da"},
        {"fino-a", "fino-a"},   {"to", "fino-a"},       {"parti", "parti"},
        {"parts", "parti"},     {"metodo", "metodo"},   {"method", "metodo"},
        {"esatto", "esatto"},   {"exact", "esatto"},    {"nodi", "nodi"},
        {"livelli", "livelli"}, {"svg", "svg"},         {"svg-convergenza", "svg-convergenza"},
        {"csv", "csv"},         {"threads", "threads"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string valore = valoreDi(c.opzione);
        const Comando uguale = leggi({std::string("--") + c.nome + "=" + valore});
        EXPECT_EQ(letta(uguale, c.opzione), valore);
        if (std::strcmp(c.opzione, "csv") == 0) continue;  // its value is optional: only after '='
        const Comando staccato = leggi({std::string("--") + c.nome, valore});
        EXPECT_EQ(letta(staccato, c.opzione), valore);
        EXPECT_EQ(staccato.modo,
                  std::strcmp(c.opzione, "threads") == 0 ? Comando::Modo::dialogo : Comando::Modo::calcolo);
    }
}

// The long options before the Italian names, each with the option it meant. Every prefix
// that named one of them alone names the same option now; those that were ambiguous still
// are where they are said to be (--t: --threads or --to).
TEST(OptionNames, EveryAbbreviationOfTheEnglishNamesMeansWhatItMeant) {
    const struct {
        const char* nome;
        const char* opzione;
    } prima[] = {
        {"threads", "threads"}, {"help", "help"},       {"version", "version"},
        {"formula", "formula"}, {"from", "da"},         {"to", "fino-a"},
        {"parts", "parti"},     {"method", "metodo"},   {"exact", "esatto"},
        {"csv", "csv"},         {"svg", "svg"},         {"svg-convergenza", "svg-convergenza"},
        {"nodi", "nodi"},       {"livelli", "livelli"},
    };
    for (const auto& o : prima) {
        const std::string nome = o.nome;
        for (size_t n = 1; n <= nome.size(); ++n) {
            const std::string prefisso = nome.substr(0, n);
            int significati = 0;
            for (const auto& altra : prima)
                if (std::string(altra.nome).rfind(prefisso, 0) == 0) ++significati;
            const bool esatto = n == nome.size();
            if (significati > 1 && !esatto) continue;
            SCOPED_TRACE("--" + prefisso);
            const std::string opzione = o.opzione;
            if (opzione == "help" || opzione == "version") {
                const Comando c = leggi({"--" + prefisso});
                EXPECT_EQ(c.modo, Comando::Modo::risposto);
                EXPECT_EQ(c.stato, 0);
                continue;
            }
            const std::string valore = valoreDi(opzione);
            EXPECT_EQ(letta(leggi({"--" + prefisso + "=" + valore}), opzione), valore);
        }
    }
    for (const char* ambigua : {"--t=1", "--f=x", "--s=p.svg"}) {
        SCOPED_TRACE(ambigua);
        const Comando c = leggi({ambigua});
        EXPECT_EQ(c.modo, Comando::Modo::risposto);
        EXPECT_EQ(c.stato, 2);
    }
}

}  // namespace
