#include "entry/entry_screen.h"

#include "platform/console.h"

namespace {

constexpr int16_t lunghezza(const char* s) {
    int16_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

static_assert(lunghezza(kSimbolo[17]) == 4 && lunghezza(kSimbolo[23]) == 3);

void attendiTasto(const char* messaggio) {
    writeText(messaggio);
    waitKey();
}

int16_t controlliFine(const char (&funz)[kFormulaSize], int16_t i, int16_t ParOpen, int16_t ParClos) {
    if (i == 0) {
        attendiTasto("\n\nLa funzione deve essere composta da almeno un elemento.Premere ENTER");
        return kRifiutato;
    }
    // The character before the last is a letter only when the formula ends with the "("
    // of a function: s of cos, n of sen, tan and ln, d of rad.
    char penultimo = i >= 2 ? funz[i - 2] : ' ';
    if (isOperatore(funz[i - 1]) || penultimo == 's' || penultimo == 'n' || penultimo == 'd') {
        writeText("\n\nLa funzione non pu\x95 terminare con un segno di operazione\n");
        attendiTasto("Premere ENTER");
        return kRifiutato;
    }
    if (ParOpen != ParClos) {
        attendiTasto("\n\nIl numero di parentesi aperte \x8A diverso da quello di parentesi chiuse.");
        return kRifiutato;
    }
    return kFineAccettata;
}

}  // namespace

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
    writeText("\n\n\t1) '1'   7) '7'   13) '-'    19) 'tan'\n");
    writeText("\t2) '2'   8) '8'   14) '*'    20) 'rad'\n");
    writeText("\t3) '3'   9) '9'   15) '/'    21) '('\n");
    writeText("\t4) '4'  10) '0'   16) '^'    22) ')'\n");
    writeText("\t5) '5'  11) 'x'   17) 'sen'  23) 'ln'\n");
    writeText("\t6) '6'  12) '+'   18) 'cos'  24) 'Termina'\n\n\n");
    writeText("\n\n\t f(x)= ");
}

int16_t toGive(char (&funz)[kFormulaSize], int16_t& i, int16_t scelta, int16_t& ParOpen, int16_t& ParClos) {
    if (scelta == kTermina) return controlliFine(funz, i, ParOpen, ParClos);
    if (scelta < kPrimoCodice || scelta > kUltimoCodice) return kRifiutato;  // the loop never passes one
    const char* simbolo = kSimbolo[scelta];
    if (i == 0 && isOperatore(simbolo[0]) && simbolo[0] != '+' && simbolo[0] != '-') {
        writeText("\nNon puoi inserire questa operazione come primo carattere");
        return kRifiutato;
    }
    int16_t n = lunghezza(simbolo);
    // The whole token must fit: a function cut short would reach the evaluator as a name
    // without its "(".
    if (i < 0 || n > kFormulaSize - i) {
        attendiTasto("\n\nLa funzione ha raggiunto la lunghezza massima.Premere ENTER");
        return kRifiutato;
    }
    for (int16_t k = 0; k < n; ++k) funz[i + k] = simbolo[k];
    if (simbolo[n - 1] == '(') ++ParOpen;
    if (simbolo[n - 1] == ')') ++ParClos;
    i = static_cast<int16_t>(i + n - 1);
    return kAccettato;
}
