// Fuzz target: the whole dialog, driven by an arbitrary input stream.
//
// The dialog runs in-process as it does behind a pipe: the input is not a terminal, so
// key waits take nothing, and the output and standard error go to /dev/null. Whatever the
// bytes, the dialog must end (at the end of the input at the latest) without touching
// memory outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/words.h"
#include "menu/main_menu.h"

namespace {

// An integration samples about one abscissa a part; a word that reads as more than 10^4
// could become the number of parts and make a single run take minutes. Words are split
// as the dialog splits them, and read as the number conversion reads them (up to a NUL).
bool haNumeroEnorme(const uint8_t* data, size_t size) {
    std::string word;
    for (size_t k = 0; k <= size; ++k) {
        if (k < size && !isSpazio(data[k])) {
            word += static_cast<char>(data[k]);
            continue;
        }
        if (!word.empty() && std::strtod(word.c_str(), nullptr) > 1e4) return true;
        word.clear();
    }
    return false;
}

std::FILE* sink() {
    static std::FILE* devNull = std::fopen("/dev/null", "w");
    if (devNull == nullptr) std::abort();
    return devNull;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (haNumeroEnorme(data, size)) return -1;  // not added to the corpus
    // fmemopen takes a writable buffer, and no buffer at all for an empty input.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.push_back('\0');
    std::FILE* in = fmemopen(bytes.data(), size == 0 ? 1 : size, "r");
    if (in == nullptr) std::abort();
    if (size == 0) std::fgetc(in);  // the one byte given to fmemopen is not input
    runDialog(ConsoleStreams{in, sink(), sink(), false, false, false});
    std::fclose(in);
    return 0;
}
