// The formula is appended token by token by the entry loop's own procedure; a refusal's
// message is shown once, without its key prompt, with the formula and a caret.
#include "cli/formula_text.h"

#include <cstring>

#include "entry/entry_loop.h"
#include "entry/entry_screen.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace {

// Longer than any formula the 50 positions can hold, blanks between every token included.
constexpr int16_t kFormulaTextSize = 400;
constexpr const char kPrefisso[] = "  f(x)= ";

// What may stand between two tokens.
bool separaElementi(char c) { return c == ' ' || c == '\t'; }

bool mostraRifiuto(const char* messaggio, const char* testo, int16_t posizione) {
    writeText(messaggio);
    writeText("\n");
    scriviCaret(kPrefisso, testo, posizione);
    return false;
}

bool mostraRifiuto(const EsitoAggiunta& esito, const char* testo, int16_t posizione) {
    return mostraRifiuto(esito.avviso != nullptr ? esito.avviso->testo : "", testo, posizione);
}

}  // namespace

// The text as typed is in the locale's character set already: it is echoed as it is,
// and the caret goes under the character, however many bytes those before it take.
void scriviCaret(const char* prefisso, const char* testo, int16_t posizione) {
    writeText(prefisso);
    char riga[kFormulaTextSize + 1];
    int16_t n = 0;
    // A tab would move the text away from the caret.
    for (const char* p = testo; *p != '\0' && n < kFormulaTextSize; ++p) riga[n++] = *p == '\t' ? ' ' : *p;
    riga[n] = '\0';
    writeNative(riga);
    writeText("\n");
    int16_t colonna = textColumns(riga, posizione < n ? posizione : n);
    for (int16_t k = 0; k < lunghezzaTesto(prefisso) + colonna; ++k) writeChar(' ');
    writeText("^\n");
}

bool leggiFormula(const char* testo, char (&funzione)[kFormulaSize], int16_t& lung) {
    if (std::strlen(testo) > static_cast<size_t>(kFormulaTextSize)) {
        writeText("La formula \x8A troppo lunga\n");
        return false;
    }
    azzVet(funzione);
    lung = 0;
    int16_t ParOpen = 0, ParClos = 0;
    int16_t ultimo = 0;
    for (int16_t p = 0; testo[p] != '\0';) {
        if (separaElementi(testo[p])) {
            ++p;
            continue;
        }
        int16_t n;
        int16_t codice = codiceDiTesto(testo + p, n);
        if (codice == 0)
            return mostraRifiuto(
                "Simbolo sconosciuto: la formula si scrive con le cifre, x, + - * / ^, sen( cos( tan( rad( ln( e le "
                "parentesi ( )",
                testo, p);
        const EsitoAggiunta esito = aggiungiElemento(funzione, lung, codice, ParOpen, ParClos);
        if (esito.risultato != Aggiunta::accettato) return mostraRifiuto(esito, testo, p);
        ultimo = p;
        p = static_cast<int16_t>(p + n);
    }
    const EsitoAggiunta fine = aggiungiElemento(funzione, lung, kTermina, ParOpen, ParClos);
    if (fine.risultato != Aggiunta::fineAccettata) return mostraRifiuto(fine, testo, ultimo);
    return true;
}
