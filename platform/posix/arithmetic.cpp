#include "platform/arithmetic.h"

// Linux starts every process and thread at the 64-bit significand and rounding to nearest.
void prepareArithmetic() {}
