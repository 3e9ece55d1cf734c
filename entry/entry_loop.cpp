// Placeholder until the entry loop lands.
#include "entry/entry_loop.h"

void inserisciFunzione(char (&)[kFormulaSize], int16_t&, int16_t&, int16_t&, int16_t&, char (&)[kInputSize]) {}
