/*
 * Shows the entry screen and keeps the formula's text and its parenthesis counts in step while
 * tokens are added. Codes index kSimbolo: codiceDiTesto finds the code for typed text, and toGive
 * copies that code's text into the formula, or hands the finish token to controlliFine. The
 * formula, its position and both counts belong to the caller and are changed only when a token is
 * appended. Refusals come back as pointers to the constant messages below, which stay valid for
 * the whole run.
 */
#include "entry/entry_screen.h"

#include <cstring>

#include "platform/console.h"

namespace {

// The length of a function's text includes its "(": four characters for "sen(", three for "ln(".
static_assert(lunghezzaTesto(kSimbolo[17]) == 4 && lunghezzaTesto(kSimbolo[23]) == 3);

// The advice of the screen names the functions that take an angle, in this order.
static_assert(rigaDiCodice(17)->argomento == Argomento::angolo && rigaDiCodice(18)->argomento == Argomento::angolo &&
              rigaDiCodice(19)->argomento == Argomento::angolo && rigaDiCodice(20)->argomento != Argomento::angolo &&
              rigaDiCodice(23)->argomento != Argomento::angolo);

constexpr Avviso kPrimoCarattere = {"\n", "Non puoi inserire questa operazione come primo carattere", "",
                                    Tasto::nessuno};
constexpr Avviso kPiena = {"\n\n", "La funzione ha raggiunto la lunghezza massima.", "", Tasto::premiEnter};
constexpr Avviso kVuota = {"\n\n", "La funzione deve essere composta da almeno un elemento.", "", Tasto::premiEnter};
constexpr Avviso kFineOperatore = {"\n\n", "La funzione non pu\x95 terminare con un segno di operazione", "\n",
                                   Tasto::premiEnter};
constexpr Avviso kFineParentesi = {
    "\n\n", "Il numero di parentesi aperte \x8A diverso da quello di parentesi chiuse.", "", Tasto::attendi};

// Here i is the formula's length, so the last character is at i - 1. The first failing check
// decides the message: "2*(" passes the operator test and is refused for its counts, 1 open
// against 0 closed.
Esito controlliFine(const char (&funz)[kFormulaSize], int16_t i, int16_t ParOpen, int16_t ParClos) {
    if (i == 0) return {kRifiutato, &kVuota};
    // The character before the last is the last letter of a name only when the formula
    // ends with the "(" of a function.
    char penultimo = i >= 2 ? funz[i - 2] : ' ';
    if (isOperatore(funz[i - 1]) || isFineNome(penultimo)) return {kRifiutato, &kFineOperatore};
    if (ParOpen != ParClos) return {kRifiutato, &kFineParentesi};
    return {kFineAccettata};
}

}  // namespace

int16_t codiceDiTesto(const char* testo, int16_t& n) {
    // Tokens are tried in code order and the first match wins. A function matches only with its
    // "(", so "sen" alone gives 0.
    for (int16_t codice = kPrimoCodice; codice < kTermina; ++codice) {
        n = lunghezzaTesto(kSimbolo[codice]);
        if (std::strncmp(testo, kSimbolo[codice], static_cast<size_t>(n)) == 0) return codice;
    }
    n = 1;
    return 0;
}

void menu(int16_t open, int16_t close) {
    writeText("\n\t\tMen\x97 inserimento\n\n");
    writeText("  Attenzione alle parentesi.  Aperte: ");
    writeInt(open);
    writeText(" Chiuse: ");
    writeInt(close);
    writeText("\n");
    writeText("  Per specificare la priorit\x85 di esecuzione delle operazioni\n"
              "  inserire i parametri di esse tra parentesi Es y=2+(2*3)\n");
    writeText("  Nelle funzioni sen,cos,tan i valori sono in radianti.\n");
    writeText("  Fare particolare attenzione all'inserimento della variabile x e\n");
    writeText("  delle operzione ad essa associate.Specificarne la priorit\x85 usando\n");
    writeText("  le parentesi in modo idoneo\n");
    // These numbers are the indices of kSimbolo, written out by hand: a change to the table must
    // be repeated here.
    writeText("\n\n\t1) '1'   7) '7'   13) '-'    19) 'tan'\n");
    writeText("\t2) '2'   8) '8'   14) '*'    20) 'rad'\n");
    writeText("\t3) '3'   9) '9'   15) '/'    21) '('\n");
    writeText("\t4) '4'  10) '0'   16) '^'    22) ')'\n");
    writeText("\t5) '5'  11) 'x'   17) 'sen'  23) 'ln'\n");
    writeText("\t6) '6'  12) '+'   18) 'cos'  24) 'Termina'\n\n\n");
    writeText("\n\n\t f(x)= ");
}

Esito toGive(char (&funz)[kFormulaSize], int16_t& i, int16_t scelta, int16_t& ParOpen, int16_t& ParClos) {
    if (scelta == kTermina) return controlliFine(funz, i, ParOpen, ParClos);
    if (scelta < kPrimoCodice || scelta > kUltimoCodice) return {kRifiutato};  // the loop never passes one
    const char* simbolo = kSimbolo[scelta];
    // Only "+" and "-" may open a formula, as a sign. A leading ")" is no operator and gets past
    // this test; ctrlIRT refuses it afterwards, because it makes close exceed open.
    if (i == 0 && isOperatore(simbolo[0]) && simbolo[0] != '+' && simbolo[0] != '-')
        return {kRifiutato, &kPrimoCarattere};
    int16_t n = lunghezzaTesto(simbolo);
    // The whole token must fit: a function cut short would reach the evaluator as a name
    // without its "(".
    if (i < 0 || n > kFormulaSize - i) return {kRifiutato, &kPiena};
    for (int16_t k = 0; k < n; ++k) funz[i + k] = simbolo[k];
    // Testing the last character counts the "(" of a function token as well as a plain one.
    if (simbolo[n - 1] == '(') ++ParOpen;
    if (simbolo[n - 1] == ')') ++ParClos;
    // With i at 2, "sen(" fills positions 2 to 5 and i becomes 5. ctrlIRT expects this position;
    // the next token goes one place further on.
    i = static_cast<int16_t>(i + n - 1);
    return {kAccettato};
}
