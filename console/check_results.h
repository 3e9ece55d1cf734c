// The results of the checks: ctrl, toGive, ctrlIRT and the rules they are made of give
// small integers, and their callers compare them with these.
#pragma once

#include <cstdint>

constexpr int16_t kAccettato = 0;
constexpr int16_t kRifiutato = 1;
// toGive alone: the finish token passed the finish checks.
constexpr int16_t kFineAccettata = 2;
