// The dialog's CP437 texts as a UTF-8 terminal shows them.
#pragma once

#include <string>

#include "platform/cp437.h"

inline std::string inUtf8(const std::string& cp437) {
    std::string s;
    for (char c : cp437) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            s += c;
        else
            s += cp437ToUtf8(b);
    }
    return s;
}
