// One reduction step of the evaluator.
#pragma once

#include <cstdint>

#include "evaluator/math_functions.h"
#include "evaluator/primitives.h"

// The functions a formula names, a row per contrArg code: how many characters the name
// takes in front of the group's "(" (the splice replaces them with the group), and the
// function applied to the group's value; code 0 names none.
struct FunzioneNominata {
    int16_t lunghezza;
    double (*applica)(double, Segnalazioni&);
};
constexpr int16_t kFunctionCodes = 6;
constexpr FunzioneNominata kFunzioni[kFunctionCodes] = {
    {0, nullptr}, {2, logaritmo}, {3, tangente}, {3, seno}, {3, coseno}, {3, radice},
};

// accum <op> operand, for the five operators, computed in extended precision and rounded
// to a double when stored.
inline double applica(char op, double accum, double operand, Segnalazioni& s) {
    const long double a = accum;
    switch (op) {
    case '+': return static_cast<double>(a + operand);
    case '-': return static_cast<double>(a - operand);
    case '*': return static_cast<double>(a * operand);
    case '/': return static_cast<double>(a / operand);
    default: return potenza(accum, operand, s);
    }
}

// Evaluates the leftmost innermost group of funz (or, with no parenthesis left, the whole
// text) from left to right without precedence, applies the function named in front of it
// and writes the value back as a number field in place of the group and the name.
//
// The result is the nesting depth of the new text, except that the first step to leave
// no parenthesis returns 1 and raises ok to 1, so that one more step evaluates the top
// level. 0: funz holds the value as a nine-character field and lung is 9.
//
// A calculation error (rad of a value not above 0, a result that is not finite, a value
// that a field cannot carry) sets err to 1 and leaves funz and lung as they were; the
// step reports no calculation error. err is never cleared. The mathematical functions
// report to s.
int16_t newton(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok, Segnalazioni& s);

// The same step with the depth carried from one step to the next, so that no step has to
// find it again from the start of the text: LVL is detLVL(funz, lung) on entry and the
// depth of the text after the step on return (0 once the text has no parenthesis, even
// where the result is the 1 of the extra pass).
int16_t newtonLVL(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok, int16_t& LVL,
                  Segnalazioni& s);
