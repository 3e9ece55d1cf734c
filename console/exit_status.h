// The exit statuses of the program, in both modes, and the complaint of a failed write.
#pragma once

#include <cstdio>

#include "platform/error_reasons.h"

constexpr int kCalcoloRiuscito = 0;
constexpr int kScritturaFallita = 1;     // what was asked for could not be written
constexpr int kCalcoloRifiutato = 2;     // a formula, a number or an option refused
constexpr int kCalcoloInterrotto = 130;  // Esc on the terminal: the rows finished are written, as after Ctrl-C

// The complaint of a failed write, in either mode: the system's reason (errorReason) and a
// "\n" follow it.
constexpr char kErroreScrittura[] = "newton: errore di scrittura: ";

// Says on standard error that a write failed with errno errore, once the program has
// written everything else; the status of that failure.
inline int scritturaFallita(int errore) {
    std::fprintf(stderr, "%s%s\n", kErroreScrittura, errorReason(errore));
    return kScritturaFallita;
}
