// One reduction step of the evaluator.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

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
// step writes no message. err is never cleared.
int16_t newton(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok);

}  // namespace reference
