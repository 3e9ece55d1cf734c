// The five functions a formula may name, one row each. The entry reads the token codes
// and spellings (the token table, the finish checks, the neighbour checks); the evaluator
// reads the names in front of a "(" and applies the implementation of the row. This layer
// knows no evaluator code, so a row names its implementation by a Funzione, and the
// evaluator keeps its implementations indexed by it (evaluator/reduction_step.h checks
// that the two agree).
#pragma once

#include <cstdint>

// A function as the evaluator tells it: the code contrArg gives for the name in front of
// a "(". nessuna is a "(" with no name, a plain group.
enum class Funzione : int16_t { nessuna, ln, tan, sen, cos, rad };
constexpr int16_t kFunctionCodes = 6;

// What a function needs of its argument.
enum class Argomento : int16_t {
    angolo,    // any value, an angle in radians
    positivo,  // a value above 0: ln reports the others, rad takes them for a calculation error
};

struct RigaFunzione {
    int16_t codice;       // the token code in the entry's table
    const char* simbolo;  // what the token appends: the name and its "("
    Argomento argomento;
    Funzione funzione;  // which of the evaluator's implementations applies it
};

constexpr int16_t kFunctionRows = 5;
constexpr RigaFunzione kTabellaFunzioni[kFunctionRows] = {
    {17, "sen(", Argomento::angolo, Funzione::sen}, {18, "cos(", Argomento::angolo, Funzione::cos},
    {19, "tan(", Argomento::angolo, Funzione::tan}, {20, "rad(", Argomento::positivo, Funzione::rad},
    {23, "ln(", Argomento::positivo, Funzione::ln},
};

// The number of characters of a NUL-terminated text.
constexpr int16_t lunghezzaTesto(const char* s) {
    int16_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

// The letters of the name, without its "(".
constexpr int16_t lettereNome(const RigaFunzione& riga) {
    return static_cast<int16_t>(lunghezzaTesto(riga.simbolo) - 1);
}

// Whether the name of riga ends with the last k letters of the name of altra.
constexpr bool finisceCome(const RigaFunzione& riga, const RigaFunzione& altra, int16_t k) {
    const int16_t n = lettereNome(riga), m = lettereNome(altra);
    if (k > n || k > m) return false;
    for (int16_t j = 1; j <= k; ++j)
        if (riga.simbolo[n - j] != altra.simbolo[m - j]) return false;
    return true;
}

// How many of its last letters tell a name from the others: the "s" of cos, the "d" of
// rad, the "ln", "an" and "en" of ln, tan and sen. Nothing else is looked at, in the
// evaluator's text as at the entry: a letter stands before a "(" only as the end of a name.
constexpr int16_t lettereDistintive(const RigaFunzione& riga) {
    for (int16_t k = 1; k < lettereNome(riga); ++k) {
        bool unica = true;
        for (const RigaFunzione& altra : kTabellaFunzioni)
            if (&altra != &riga && finisceCome(altra, riga, k)) unica = false;
        if (unica) return k;
    }
    return lettereNome(riga);
}

// The shortest name: no name fits in front of a "(" at a smaller position.
constexpr int16_t nomePiuCorto() {
    int16_t n = lettereNome(kTabellaFunzioni[0]);
    for (const RigaFunzione& riga : kTabellaFunzioni)
        if (lettereNome(riga) < n) n = lettereNome(riga);
    return n;
}

// The row of a token code; nullptr when the code is no function's.
constexpr const RigaFunzione* rigaDiCodice(int16_t codice) {
    for (const RigaFunzione& riga : kTabellaFunzioni)
        if (riga.codice == codice) return &riga;
    return nullptr;
}

// The row of a function; nullptr for nessuna.
constexpr const RigaFunzione* rigaDi(Funzione funzione) {
    for (const RigaFunzione& riga : kTabellaFunzioni)
        if (riga.funzione == funzione) return &riga;
    return nullptr;
}

// The letters of every row's name and its distinctive letters, worked out once by the
// compiler: the evaluator looks for a name in front of every group it reduces.
struct LettereRighe {
    int16_t nome[kFunctionRows];
    int16_t distintive[kFunctionRows];
};
constexpr LettereRighe lettereRighe() {
    LettereRighe l{};
    for (int16_t r = 0; r < kFunctionRows; ++r) {
        l.nome[r] = lettereNome(kTabellaFunzioni[r]);
        l.distintive[r] = lettereDistintive(kTabellaFunzioni[r]);
    }
    return l;
}
inline constexpr LettereRighe kLettereRighe = lettereRighe();
inline constexpr int16_t kNomePiuCorto = nomePiuCorto();

// The last letters of the names, by character.
struct UltimeLettere {
    bool fine[256];
};
constexpr UltimeLettere ultimeLettere() {
    UltimeLettere u{};
    for (const RigaFunzione& riga : kTabellaFunzioni)
        u.fine[static_cast<unsigned char>(riga.simbolo[lettereNome(riga) - 1])] = true;
    return u;
}
inline constexpr UltimeLettere kUltimeLettere = ultimeLettere();

// c is the last letter of a name: a formula whose character before the last is one ends
// with the "(" of a function.
constexpr bool isFineNome(char c) { return kUltimeLettere.fine[static_cast<unsigned char>(c)]; }

// The function whose distinctive letters stand right before position p of testo, which
// holds at least p characters; nessuna when none does.
constexpr Funzione funzioneDavanti(const char* testo, int16_t p) {
    // Most groups have no name: one look at the character before the "(" tells so.
    if (p < kNomePiuCorto || !isFineNome(testo[p - 1])) return Funzione::nessuna;
    for (int16_t r = 0; r < kFunctionRows; ++r) {
        const char* nome = kTabellaFunzioni[r].simbolo;
        const int16_t k = kLettereRighe.distintive[r], n = kLettereRighe.nome[r];
        int16_t j = 1;
        while (j <= k && testo[p - j] == nome[n - j]) ++j;
        if (j > k) return kTabellaFunzioni[r].funzione;
    }
    return Funzione::nessuna;
}

// c is the first letter of a name of the given length.
constexpr bool isInizialeNome(char c, int16_t lettere) {
    for (const RigaFunzione& riga : kTabellaFunzioni)
        if (lettereNome(riga) == lettere && riga.simbolo[0] == c) return true;
    return false;
}

// The name of one of the functions, of the given length, stands whole right before
// position p of testo (p at least that length).
constexpr bool isNomeDavanti(const char* testo, int16_t p, int16_t lettere) {
    for (const RigaFunzione& riga : kTabellaFunzioni) {
        if (lettereNome(riga) != lettere) continue;
        bool uguale = true;
        for (int16_t j = 0; j < lettere; ++j)
            if (testo[p - lettere + j] != riga.simbolo[j]) uguale = false;
        if (uguale) return true;
    }
    return false;
}

// Every function has one row, and no name's distinctive letters end another name: the
// function in front of a "(" is never in doubt.
constexpr bool tabellaCoerente() {
    for (int16_t f = 1; f < kFunctionCodes; ++f) {
        int16_t righe = 0;
        for (const RigaFunzione& riga : kTabellaFunzioni)
            if (static_cast<int16_t>(riga.funzione) == f) ++righe;
        if (righe != 1) return false;
    }
    for (const RigaFunzione& riga : kTabellaFunzioni)
        for (const RigaFunzione& altra : kTabellaFunzioni)
            if (&altra != &riga && finisceCome(altra, riga, lettereDistintive(riga))) return false;
    return kFunctionRows == kFunctionCodes - 1;
}
static_assert(tabellaCoerente());
