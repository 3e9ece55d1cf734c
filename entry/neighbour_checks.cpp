#include "entry/neighbour_checks.h"

#include "platform/console.h"

namespace {

// What may stand before a function name; "^" may not, so x^sen( is refused.
bool precedeFunzione(char c) { return c == '+' || c == '-' || c == '(' || c == '*' || c == '/'; }

bool isInizialeFunzione(char c) { return c == 's' || c == 'c' || c == 't' || c == 'r'; }

int16_t rifiuta(const char* messaggio) {
    writeText(messaggio);
    return kRifiutato;
}

int16_t rifiutaParentesi(const char* messaggio, int16_t& conteggio) {
    --conteggio;
    return rifiuta(messaggio);
}

int16_t ctrlChiusa(char prec, int16_t& close) {
    if (isOperatore(prec))
        return rifiutaParentesi("\nNon ci pu\x95 essere una parentesi chiusa preceduta da simboli semplici\n", close);
    if (prec == '(') {
        rifiutaParentesi("Non puoi inserire una parentesi chiusa immediatamente vicino ad una aperta\n", close);
        waitKey();
        return kRifiutato;
    }
    return kAccettato;
}

// A plain "(" and the "(" of a function token alike.
int16_t ctrlAperta(int16_t indice, const char (&funz)[kFormulaSize], int16_t& open) {
    const char* nonPreceduto =
        "Non ci pu\x95 essere questo simbolo non preceduto da una operazione semplice\no da una parentesi aperta\n";
    if (isCifra(funz[indice - 1]))
        return rifiutaParentesi("Non ci pu\x95 essere questo simbolo preceduto da un numero\n", open);
    // Only positions inside the formula are examined: a function at its start passes.
    if (indice >= 4 && isInizialeFunzione(funz[indice - 3]) && !precedeFunzione(funz[indice - 4]))
        return rifiutaParentesi(nonPreceduto, open);
    if (indice >= 3 && funz[indice - 1] == 'n' && funz[indice - 2] == 'l' && !precedeFunzione(funz[indice - 3]))
        return rifiutaParentesi(nonPreceduto, open);
    return kAccettato;
}

}  // namespace

int16_t ctrlIRT(const int16_t& indice, const char (&funz)[kFormulaSize], int16_t fine, int16_t& open,
                int16_t& close) {
    if (fine == kRifiutato) return kAccettato;
    if (close > open)
        return rifiutaParentesi("Non puoi inserire una parentesi chiusa se non ne hai aperta una\n", close);
    if (indice <= 0 || indice >= kFormulaSize) return kAccettato;
    char nuovo = funz[indice];
    char prec = funz[indice - 1];
    if (isOperatore(nuovo) && (isOperatore(prec) || prec == '('))
        return rifiuta("\nNon ci possono essere simboli operazionali vicini e\n"
                       "non ci possono essere simboli preceduti immediatamente da una parentesi aperta.\n");
    if (nuovo == 'x' && (prec == 'x' || prec == ')' || isCifra(prec)))
        return rifiuta("\nNon ci possono essere pi\xF9 variabili 'x' vicine, e\n"
                       "non ci possono essere 'x' preceduti da una parentesi chiusa,o da cifre.\n");
    if (nuovo == ')') return ctrlChiusa(prec, close);
    if (nuovo == '(') return ctrlAperta(indice, funz, open);
    if (isCifra(nuovo) && (prec == 'x' || prec == ')')) {
        rifiuta("\nNon ci possono essere cifre immediatamente precedute\n"
                "da x, parentesi chiuse\n");
        waitKey();
        return kRifiutato;
    }
    return kAccettato;
}
