// State that the signal handlers read: kept in lock-free atomic words, the objects whose
// value a handler may read whatever thread it interrupts and wherever.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// N bytes, written while no handler reads them and then published by the release store of
// a flag of the owner's (read by the handler with acquire before it loads the bytes).
template <std::size_t N>
class HandlerBytes {
public:
    void store(const void* from, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(from);
        for (std::size_t w = 0; w * kWordBytes < n && w < kWords; ++w) {
            uint64_t word = 0;
            for (std::size_t k = 0; k < kWordBytes && w * kWordBytes + k < n; ++k)
                word |= static_cast<uint64_t>(bytes[w * kWordBytes + k]) << (8 * k);
            words_[w].store(word, std::memory_order_relaxed);
        }
    }

    // Byte by byte, with no library function: a handler may call this.
    void load(void* to, std::size_t n) const {
        auto* bytes = static_cast<unsigned char*>(to);
        for (std::size_t i = 0; i < n && i < N; ++i)
            bytes[i] = static_cast<unsigned char>(words_[i / kWordBytes].load(std::memory_order_relaxed) >>
                                                  (8 * (i % kWordBytes)));
    }

private:
    static constexpr std::size_t kWordBytes = sizeof(uint64_t);
    static constexpr std::size_t kWords = (N + kWordBytes - 1) / kWordBytes;
    static_assert(std::atomic<uint64_t>::is_always_lock_free);
    std::atomic<uint64_t> words_[kWords] = {};
};
