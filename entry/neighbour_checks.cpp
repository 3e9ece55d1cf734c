#include "entry/neighbour_checks.h"

#include "console/function_table.h"

namespace {

constexpr Avviso kNessunaAperta = {"", "Non puoi inserire una parentesi chiusa se non ne hai aperta una", "\n",
                                   Tasto::nessuno};
constexpr Avviso kSimboliVicini = {"\n",
                                   "Non ci possono essere simboli operazionali vicini e\n"
                                   "non ci possono essere simboli preceduti immediatamente da una parentesi aperta.",
                                   "\n", Tasto::nessuno};
constexpr Avviso kXVicine = {"\n",
                             "Non ci possono essere pi\xF9 variabili 'x' vicine, e\n"
                             "non ci possono essere 'x' preceduti da una parentesi chiusa,o da cifre.",
                             "\n", Tasto::nessuno};
constexpr Avviso kChiusaDopoOperatore = {
    "\n", "Non ci pu\x95 essere una parentesi chiusa preceduta da simboli semplici", "\n", Tasto::nessuno};
constexpr Avviso kChiusaDopoAperta = {
    "", "Non puoi inserire una parentesi chiusa immediatamente vicino ad una aperta", "\n", Tasto::attendi};
constexpr Avviso kApertaDopoNumero = {"", "Non ci pu\x95 essere questo simbolo preceduto da un numero", "\n",
                                      Tasto::nessuno};
constexpr Avviso kNonPreceduto = {
    "", "Non ci pu\x95 essere questo simbolo non preceduto da una operazione semplice\no da una parentesi aperta",
    "\n", Tasto::nessuno};
constexpr Avviso kCifraDopo = {"\n", "Non ci possono essere cifre immediatamente precedute\nda x, parentesi chiuse",
                               "\n", Tasto::attendi};

// What may stand before a function name; "^" may not, so x^sen( is refused.
bool precedeFunzione(char c) { return c == '+' || c == '-' || c == '(' || c == '*' || c == '/'; }

Esito rifiutoVicino(const Avviso& avviso) { return {kRifiutato, &avviso}; }

// A refused parenthesis takes back the count that toGive raised for it.
Esito rifiutoParentesi(const Avviso& avviso, int16_t& conteggio) {
    --conteggio;
    return rifiutoVicino(avviso);
}

Esito ctrlChiusa(char prec, int16_t& close) {
    if (isOperatore(prec)) return rifiutoParentesi(kChiusaDopoOperatore, close);
    if (prec == '(') return rifiutoParentesi(kChiusaDopoAperta, close);
    return {kAccettato};
}

// A plain "(" and the "(" of a function token alike. Of a name of three letters only the
// first is looked at, three places before the "("; a name of two letters is looked at
// whole. Only positions inside the formula are examined: a function at its start passes.
Esito ctrlAperta(int16_t indice, const char (&funz)[kFormulaSize], int16_t& open) {
    if (isCifra(funz[indice - 1])) return rifiutoParentesi(kApertaDopoNumero, open);
    if (indice >= 4 && isInizialeNome(funz[indice - 3], 3) && !precedeFunzione(funz[indice - 4]))
        return rifiutoParentesi(kNonPreceduto, open);
    if (indice >= 3 && isNomeDavanti(funz, indice, 2) && !precedeFunzione(funz[indice - 3]))
        return rifiutoParentesi(kNonPreceduto, open);
    return {kAccettato};
}

}  // namespace

Esito ctrlIRT(const int16_t& indice, const char (&funz)[kFormulaSize], int16_t fine, int16_t& open, int16_t& close) {
    if (fine == kRifiutato) return {kAccettato};
    if (close > open) return rifiutoParentesi(kNessunaAperta, close);
    if (indice <= 0 || indice >= kFormulaSize) return {kAccettato};
    char nuovo = funz[indice];
    char prec = funz[indice - 1];
    if (isOperatore(nuovo) && (isOperatore(prec) || prec == '(')) return rifiutoVicino(kSimboliVicini);
    if (nuovo == 'x' && (prec == 'x' || prec == ')' || isCifra(prec))) return rifiutoVicino(kXVicine);
    if (nuovo == ')') return ctrlChiusa(prec, close);
    if (nuovo == '(') return ctrlAperta(indice, funz, open);
    if (isCifra(nuovo) && (prec == 'x' || prec == ')')) return rifiutoVicino(kCifraDopo);
    return {kAccettato};
}
