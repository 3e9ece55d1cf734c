// The 128-bit unsigned integer of the exact decimal conversions: GCC and Clang on 64-bit
// targets, __extension__ keeping -Wpedantic quiet about it.
#pragma once

__extension__ typedef unsigned __int128 u128;
