// The entry loop's checks write their messages on the console and may wait for a key; here
// each message is caught, tidied for one command (no "Premere ENTER"), and written once
// with the formula and a caret.
#include "cli/formula_text.h"

#include <cstdio>
#include <cstring>

#include "entry/entry_screen.h"
#include "entry/neighbour_checks.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace {

// Longer than any formula the 50 positions can hold, blanks between every token included.
constexpr int16_t kTestoMassimo = 400;
// The longest message of the checks, twice over.
constexpr int16_t kMessaggioSize = 512;
constexpr const char kPrefisso[] = "  f(x)= ";

constexpr int16_t lunghezza(const char* s) {
    int16_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

bool isSpazio(char c) { return c == ' ' || c == '\t'; }

// The code of the token spelled at p, with its length; 0 when none is.
int16_t codiceDi(const char* p, int16_t& n) {
    for (int16_t codice = kPrimoCodice; codice < kTermina; ++codice) {
        n = lunghezza(kSimbolo[codice]);
        if (std::strncmp(p, kSimbolo[codice], static_cast<size_t>(n)) == 0) return codice;
    }
    n = 1;
    return 0;
}

// The checks of one token write into a scratch file in place of the console, which gets
// its streams back afterwards. Without a scratch file the messages go straight through.
std::FILE* avviaCattura(ConsoleStreams& console) {
    console = consoleStreams();
    std::FILE* file = std::tmpfile();
    if (file != nullptr) consoleOpen(ConsoleStreams{console.in, file, file, false, false, false});
    return file;
}

// What the checks wrote, without the key prompt and the line breaks around it.
void chiudiCattura(std::FILE* file, const ConsoleStreams& console, char (&testo)[kMessaggioSize]) {
    testo[0] = '\0';
    if (file == nullptr) return;
    consoleOpen(console);
    std::rewind(file);
    size_t n = std::fread(testo, 1, kMessaggioSize - 1, file);
    std::fclose(file);
    testo[n] = '\0';
    if (char* tasto = std::strstr(testo, "Premere ENTER")) *tasto = '\0';
    n = std::strlen(testo);
    while (n > 0 && testo[n - 1] == '\n') testo[--n] = '\0';
    size_t inizio = 0;
    while (testo[inizio] == '\n') ++inizio;
    std::memmove(testo, testo + inizio, n - inizio + 1);
}

// The formula as typed is in the locale's character set already: it is echoed as it is,
// and the caret goes under the character, however many bytes those before it take.
void scriviCaret(const char* testo, int16_t posizione) {
    writeText(kPrefisso);
    char riga[kTestoMassimo + 1];
    int16_t n = 0;
    // A tab would move the text away from the caret.
    for (const char* p = testo; *p != '\0' && n < kTestoMassimo; ++p) riga[n++] = *p == '\t' ? ' ' : *p;
    riga[n] = '\0';
    writeNative(riga);
    writeText("\n");
    int16_t colonna = textColumns(riga, posizione < n ? posizione : n);
    for (int16_t k = 0; k < lunghezza(kPrefisso) + colonna; ++k) writeChar(' ');
    writeText("^\n");
}

bool rifiuta(const char* messaggio, const char* testo, int16_t posizione) {
    writeText(messaggio);
    writeText("\n");
    scriviCaret(testo, posizione);
    return false;
}

// toGive, then ctrlIRT as the entry loop calls them; on a refusal the message they wrote.
bool aggiungi(char (&funzione)[kFormulaSize], int16_t& lung, int16_t codice, int16_t& ParOpen, int16_t& ParClos,
              char (&messaggio)[kMessaggioSize]) {
    ConsoleStreams console;
    std::FILE* cattura = avviaCattura(console);
    int16_t fine = lung;
    int16_t esci = toGive(funzione, fine, codice, ParOpen, ParClos);
    int16_t ok = esci == 1 ? 1 : ctrlIRT(fine, funzione, esci, ParOpen, ParClos);
    chiudiCattura(cattura, console, messaggio);
    if (ok == 1) return false;
    lung = static_cast<int16_t>(fine + 1);
    return true;
}

bool termina(char (&funzione)[kFormulaSize], int16_t lung, int16_t ParOpen, int16_t ParClos,
             char (&messaggio)[kMessaggioSize]) {
    ConsoleStreams console;
    std::FILE* cattura = avviaCattura(console);
    int16_t esci = toGive(funzione, lung, kTermina, ParOpen, ParClos);
    chiudiCattura(cattura, console, messaggio);
    return esci == 2;
}

}  // namespace

bool leggiFormula(const char* testo, char (&funzione)[kFormulaSize], int16_t& lung) {
    if (std::strlen(testo) > static_cast<size_t>(kTestoMassimo)) {
        writeText("La formula \x8A troppo lunga\n");
        return false;
    }
    azzVet(funzione);
    lung = 0;
    int16_t ParOpen = 0, ParClos = 0;
    int16_t ultimo = 0;
    char messaggio[kMessaggioSize];
    for (int16_t p = 0; testo[p] != '\0';) {
        if (isSpazio(testo[p])) {
            ++p;
            continue;
        }
        int16_t n;
        int16_t codice = codiceDi(testo + p, n);
        if (codice == 0)
            return rifiuta(
                "Simbolo sconosciuto: la formula si scrive con le cifre, x, + - * / ^, sen( cos( tan( rad( ln( e le "
                "parentesi ( )",
                testo, p);
        if (!aggiungi(funzione, lung, codice, ParOpen, ParClos, messaggio)) return rifiuta(messaggio, testo, p);
        ultimo = p;
        p = static_cast<int16_t>(p + n);
    }
    if (!termina(funzione, lung, ParOpen, ParClos, messaggio)) return rifiuta(messaggio, testo, ultimo);
    return true;
}
