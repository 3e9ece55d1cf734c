// Constants as a teacher writes them: their values, rounded once from extended precision,
// and the refusals, each at the character of its fault.
#include "evaluator/constant_expression.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ConstantExpression, ValuesInTheUsualPrecedence) {
    // The values are compared exactly, so the rows fix rounding and grouping alike. 2^3^2 is 2^9 =
    // 512, where grouping from the left would give 64; 10/4/5 is 2.5/5 = 0.5, where grouping from
    // the right would give 12.5. A leading minus applies after the power, so -2^2 is -4.
    const struct {
        const char* testo;
        double valore;
    } casi[] = {
        {"pi", 3.141592653589793},
        {"pi/2", 1.5707963267948966},
        {"2*pi", 6.283185307179586},
        {"-pi", -3.141592653589793},
        {"e", 2.718281828459045},
        {"1/3", 0.3333333333333333},
        {"2*ln(2)-1", 0.38629436111989063},
        {"rad(2)", 1.4142135623730951},
        {"sen(pi/6)", 0.5},
        {"cos(0)", 1},
        {"ln(e)", 1},
        {"tan(pi/4)", 1},
        // Rounded once: 0.1 + 0.2 in doubles is 0.30000000000000004.
        {"0.1+0.2", 0.3},
        {"1+2*3", 7},
        {" 1 + 2 * 3 ", 7},
        {"(1+2)*3", 9},
        {"2^3^2", 512},
        {"-2^2", -4},
        {"2^-1", 0.5},
        {"2*-3", -6},
        {"-(1+2)*3", -9},
        {"10/4/5", 0.5},
        {"(0-8)^3", -512},
        {"0^0", 1},
        // A lone number as the dialog reads it.
        {"0.1", 0.1},
        {"+3", 3},
        {"5.", 5},
        {"-0.000001", -0.000001},
    };
    for (const auto& c : casi) {
        // A value no row expects, so a constant that is accepted without writing v fails the
        // comparison.
        double v = -1234;
        const EsitoCostante esito = leggiCostante(c.testo, v);
        EXPECT_TRUE(esito.accettata) << c.testo << ": " << esito.perche;
        EXPECT_EQ(v, c.valore) << c.testo;
    }
}

TEST(ConstantExpression, RefusedAtTheFault) {
    // Positions count from 0, blanks included. A value missing at the end is reported at the
    // text's length (2 for "2*"), an unclosed parenthesis where it opens, a failed operation at
    // its operator (5 for the ^ of "(0-8)^(1/3)") and a failed function at the start of its name.
    const struct {
        const char* testo;
        int16_t posizione;
        const char* perche;  // the start of the reason
    } casi[] = {
        {"2*", 2, "manca un valore alla fine"},
        {"", 0, "manca un valore alla fine"},
        {"2pi", 1, "manca un'operazione"},
        {"1e-3", 1, "manca un'operazione"},
        {"2 3", 2, "manca un'operazione"},
        {"(1+2", 0, "questa parentesi non \x8A chiusa"},
        {"1+2)", 3, "parentesi chiusa senza una aperta"},
        {"()", 1, "manca un valore prima della parentesi chiusa"},
        {"2+*3", 2, "manca un valore prima di questa operazione"},
        {"1/0", 1, "divisione per 0"},
        {"1/(pi-pi)", 1, "divisione per 0"},
        {"ln(0)", 0, "il logaritmo di 0"},
        {"2+ln(0-1)", 2, "il logaritmo di un numero negativo"},
        {"rad(0-1)", 0, "la radice di un numero negativo"},
        {"(0-8)^(1/3)", 5, "un numero negativo elevato a un esponente non intero"},
        {"0^(0-1)", 1, "0 elevato a un esponente negativo"},
        {"10^400", 2, "un valore oltre il pi\x97 grande numero dei double"},
        {"sin(1)", 0, "nome sconosciuto"},
        {"sen 1", 3, "dopo il nome di una funzione"},
        {"1,5", 1, "manca un'operazione"},
        {"1..2", 0, "un numero ha al massimo un punto"},
        {".", 0, "un punto senza cifre"},
        {"#", 0, "simbolo sconosciuto"},
    };
    for (const auto& c : casi) {
        double v = 7;
        const EsitoCostante esito = leggiCostante(c.testo, v);
        EXPECT_FALSE(esito.accettata) << c.testo;
        EXPECT_EQ(esito.posizione, c.posizione) << c.testo;
        // Compares only as many characters as the row gives, so the reason may continue after
        // them.
        EXPECT_EQ(std::strncmp(esito.perche, c.perche, std::strlen(c.perche)), 0) << c.testo << ": " << esito.perche;
        EXPECT_EQ(v, 7) << "a refused constant leaves the value alone";
    }
    // One character over the limit, and nothing but digits, so there is no misplaced symbol to
    // refuse. Only the refusal is checked here, not its position or reason.
    const std::string lunga(kLongestConstant + 1, '1');
    double v = 0;
    EXPECT_FALSE(leggiCostante(lunga.c_str(), v).accettata);
}

}  // namespace
