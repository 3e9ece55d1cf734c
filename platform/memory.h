// The memory the program needs before it starts: what the C++ runtime and the C library
// take for themselves at the start, with no word when they cannot have it.
#pragma once

// Whether the process has room to start: the C++ runtime's reserve for exceptions (made
// before main; without it the first exception that is thrown ends the program in an abort,
// even one that would be caught), the buffers of the standard streams and the tables of the
// locale's character set. Asked first thing in main: without that room the program ends at
// once with a message.
bool roomToStart();
