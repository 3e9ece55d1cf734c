// The messages of the checks as values: what the dialog writes for each refusal is the
// message's own text framed by its line breaks and key prompt, and the text alone, which
// the command line shows, carries none of them.
#include <gtest/gtest.h>

#include "support/entry_console.h"
#include "support/entry_texts.h"

namespace {

using CheckMessages = EntryConsole;

TEST_F(CheckMessages, EveryRefusalShowsItsTextFramedAsTheDialogWritesIt) {
    const std::string kNonPreceduto = "Non ci pu\x95 essere questo simbolo non preceduto da una operazione "
                                      "semplice\no da una parentesi aperta\n";
    const struct {
        const char* formula;
        int16_t codice;
        Aggiunta risultato;
        std::string scritto;  // by the dialog, up to the loop's own key
        int tasti;            // asked for by the message itself
    } casi[] = {
        {"", 14, Aggiunta::rifiutato, kPrimoCarattere, 0},
        {"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+", 17, Aggiunta::rifiutato,
         "\n\nLa funzione ha raggiunto la lunghezza massima.Premere ENTER", 1},
        {"", kTermina, Aggiunta::rifiutato,
         "\n\nLa funzione deve essere composta da almeno un elemento.Premere ENTER", 1},
        {"x-", kTermina, Aggiunta::rifiutato, kFineOperatore, 1},
        {"(x", kTermina, Aggiunta::rifiutato, kFineParentesi, 1},
        {"x", 22, Aggiunta::tolto, kNessunaAperta, 0},
        {"x+", 12, Aggiunta::tolto, kSimboliVicini, 0},
        {"2", 11, Aggiunta::tolto, kXVicine, 0},
        {"(x+", 22, Aggiunta::tolto, "\nNon ci pu\x95 essere una parentesi chiusa preceduta da simboli semplici\n",
         0},
        {"(", 22, Aggiunta::tolto, kVicinoAperta, 1},
        {"2", 21, Aggiunta::tolto, "Non ci pu\x95 essere questo simbolo preceduto da un numero\n", 0},
        {"x^", 19, Aggiunta::tolto, kNonPreceduto, 0},
        {"x^", 23, Aggiunta::tolto, kNonPreceduto, 0},
        {"x", 5, Aggiunta::tolto, kCifraDopo, 1},
    };
    for (const auto& c : casi) {
        const std::string caso = std::string("'") + c.formula + "' then code " + std::to_string(c.codice);
        Formula f = formulaDa(c.formula);
        const EsitoAggiunta esito = aggiungiElemento(f.funzione, f.lung, c.codice, f.ParOpen, f.ParClos);
        EXPECT_EQ(esito.risultato, c.risultato) << caso;
        ASSERT_NE(esito.avviso, nullptr) << caso;
        EXPECT_EQ(scritto(), "") << caso;  // the check itself writes nothing
        EXPECT_EQ(tastiPresi(), 0) << caso;
        mostraAvviso(*esito.avviso);
        EXPECT_EQ(scritto(), c.scritto) << caso;
        EXPECT_EQ(tastiPresi(), c.tasti) << caso;
        const std::string testo = esito.avviso->testo;
        ASSERT_FALSE(testo.empty()) << caso;
        EXPECT_NE(testo.front(), '\n') << caso;
        EXPECT_NE(testo.back(), '\n') << caso;
        EXPECT_EQ(testo.find("Premere ENTER"), std::string::npos) << caso;
        EXPECT_NE(c.scritto.find(testo), std::string::npos) << caso;
    }
}

}  // namespace
