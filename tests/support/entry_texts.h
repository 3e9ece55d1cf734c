// The bytes the function entry writes, for the tests of its screen, its checks and its
// loop: the token texts by code, the entry page, and the refusals met in more than one
// test.
#pragma once

#include <string>

// The text each code from 1 to 23 appends; the finish (24) appends nothing.
inline const char* const kTesti[] = {nullptr, "1", "2", "3", "4", "5",    "6",    "7",    "8",    "9", "0", "x",
                                     "+",     "-", "*", "/", "^", "sen(", "cos(", "tan(", "rad(", "(", ")", "ln("};

// Every character a formula the entry builds may hold: the tokens' texts, letter by letter.
inline const char kAlfabeto[] = "0123456789x+-*/^()sencostanradl";

inline const std::string kDomanda = "\n\nQuale elemento vuoi inserire:";

// What the entry screen writes for the counts: the heading, the advice, the token table and
// the start of the formula's line.
inline std::string schermoInserimento(int open, int close) {
    return "\n\t\tMen\x97 inserimento\n\n"
           "  Attenzione alle parentesi.  Aperte: " +
           std::to_string(open) + " Chiuse: " + std::to_string(close) +
           "\n"
           "  Per specificare la priorit\x85 di esecuzione delle operazioni\n"
           "  inserire i parametri di esse tra parentesi Es y=2+(2*3)\n"
           "  Nelle funzioni sen,cos,tan i valori sono in radianti.\n"
           "  Fare particolare attenzione all'inserimento della variabile x e\n"
           "  delle operzione ad essa associate.Specificarne la priorit\x85 usando\n"
           "  le parentesi in modo idoneo\n"
           "\n\n\t1) '1'   7) '7'   13) '-'    19) 'tan'\n"
           "\t2) '2'   8) '8'   14) '*'    20) 'rad'\n"
           "\t3) '3'   9) '9'   15) '/'    21) '('\n"
           "\t4) '4'  10) '0'   16) '^'    22) ')'\n"
           "\t5) '5'  11) 'x'   17) 'sen'  23) 'ln'\n"
           "\t6) '6'  12) '+'   18) 'cos'  24) 'Termina'\n\n\n"
           "\n\n\t f(x)= ";
}

// One turn's page of the entry loop: the screen, the formula and the question.
inline std::string paginaInserimento(int open, int close, const std::string& formula) {
    return schermoInserimento(open, close) + formula + kDomanda;
}

inline const std::string kPrimoCarattere = "\nNon puoi inserire questa operazione come primo carattere";
inline const std::string kNessunaAperta = "Non puoi inserire una parentesi chiusa se non ne hai aperta una\n";
inline const std::string kVicinoAperta =
    "Non puoi inserire una parentesi chiusa immediatamente vicino ad una aperta\n";
inline const std::string kSimboliVicini =
    "\nNon ci possono essere simboli operazionali vicini e\n"
    "non ci possono essere simboli preceduti immediatamente da una parentesi aperta.\n";
inline const std::string kXVicine = "\nNon ci possono essere pi\xF9 variabili 'x' vicine, e\n"
                                    "non ci possono essere 'x' preceduti da una parentesi chiusa,o da cifre.\n";
inline const std::string kCifraDopo =
    "\nNon ci possono essere cifre immediatamente precedute\nda x, parentesi chiuse\n";
inline const std::string kFineOperatore =
    "\n\nLa funzione non pu\x95 terminare con un segno di operazione\nPremere ENTER";
inline const std::string kFineParentesi =
    "\n\nIl numero di parentesi aperte \x8A diverso da quello di parentesi chiuse.";
