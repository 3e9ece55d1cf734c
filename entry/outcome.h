// What a check of the entry decides: its result and the message that goes with it. The
// checks write nothing and wait for nothing; the front end shows the message: the entry
// loop as the dialog always has, the command line with the formula and a caret.
#pragma once

#include <cstdint>

// The key a message asks for, right after it and before anything else is done.
enum class Tasto : int16_t {
    nessuno,
    attendi,     // a key, with no prompt
    premiEnter,  // the prompt "Premere ENTER", then a key
};

// A message in the three parts the dialog writes one after the other: what takes it away
// from the user's answer, the message itself, and what ends it. The command line shows
// the message alone, on lines of its own.
struct Avviso {
    const char* prima;
    const char* testo;
    const char* dopo;
    Tasto tasto;
};

struct Esito {
    int16_t risultato;               // kAccettato, kRifiutato or kFineAccettata
    const Avviso* avviso = nullptr;  // nullptr when nothing is shown
};
