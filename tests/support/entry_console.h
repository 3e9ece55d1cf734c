// The console for the tests of the function entry: everything written is collected, and
// key waits read real key presses from a pseudo-terminal, so that the number of keys a
// refusal takes can be counted.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "entry/entry_loop.h"
#include "entry/entry_screen.h"
#include "entry/neighbour_checks.h"
#include "support/formula.h"
#include "support/pty_keyboard.h"

// The formula text with its counts, blanks after it.
inline Formula formulaDa(const std::string& testo) { return Formula(testo); }

// A check's message shown as the dialog shows it, and the check's result.
inline int16_t mostra(const Esito& esito) {
    if (esito.avviso != nullptr) mostraAvviso(*esito.avviso);
    return esito.risultato;
}

// One turn of the entry loop after the code has been read: the token appended, judged and
// taken back when refused, and the message shown with the keys it asks for (not the one
// more key the loop then waits for). Returns toGive's result, or 3 when ctrlIRT refused.
inline int16_t turno(Formula& f, int16_t codice) {
    const EsitoAggiunta esito = aggiungiElemento(f.funzione, f.lung, codice, f.ParOpen, f.ParClos);
    if (esito.avviso != nullptr) mostraAvviso(*esito.avviso);
    switch (esito.risultato) {
    case Aggiunta::accettato: return kAccettato;
    case Aggiunta::rifiutato: return kRifiutato;
    case Aggiunta::fineAccettata: return kFineAccettata;
    case Aggiunta::tolto: break;
    }
    return 3;
}

class EntryConsole : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.opened());
        pty.singleKeys(1, 0);
        offriTasti();
    }

    // What has been written since the last call.
    std::string scritto() { return pty.out(); }

    // Keys taken since the last call. A line of kTasti keys is always waiting; the keys left
    // of it are read back up to its line feed and a fresh line is offered.
    int tastiPresi() {
        int rimasti = 0;
        char c;
        while (read(pty.fd(), &c, 1) == 1 && c != '\n') ++rimasti;
        offriTasti();
        return kTasti - rimasti;
    }

    static constexpr int kTasti = 8;

private:
    void offriTasti() { ASSERT_TRUE(pty.type(std::string(kTasti, 'k') + "\n")); }

    PtyKeyboard pty;
};
