// The command-line mode run in-process on scratch streams, no terminal anywhere: no
// progress, no translation of CP437.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "support/dialog_driver.h"
#include "support/scratch_file.h"

// Everything written to f so far.
inline std::string readAll(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    return s;
}

// The lines of a text, without their "\n".
inline std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> v;
    std::string r;
    std::istringstream s(testo);
    while (std::getline(s, r)) v.push_back(r);
    return v;
}

// The options of a run that a test writes out: the formula, the limits, the numbers of
// parts, and the method and exact value where given.
inline OpzioniCalcolo opzioni(const char* formula, const char* a, const char* b, const char* n,
                              const char* metodo = nullptr, const char* esatto = nullptr) {
    OpzioniCalcolo o;
    o.formula = formula;
    o.limiteA = a;
    o.limiteB = b;
    o.parti = n;
    o.metodo = metodo;
    o.esatto = esatto;
    return o;
}

inline Transcript runMode(const OpzioniCalcolo& opzioni) {
    std::FILE* out = scratchFile();
    std::FILE* err = scratchFile();
    Transcript e;
    e.status = calcolaDaRiga(opzioni, ConsoleStreams{stdin, out, err, false, false, false},
                             ConsoleStreams{stdin, err, err, false, false, false});
    consoleOpen(ConsoleStreams{stdin, stdout, stderr, false, false, false});
    e.out = readAll(out);
    e.err = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return e;
}
