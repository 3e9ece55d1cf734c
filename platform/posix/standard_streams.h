// The process's standard output and error as prepareStandardStreams (terminal.h) leaves
// them: streams of our own over descriptors 1 and 2.
#pragma once

#include <cstdio>

// The descriptor under stream: fileno, which has none to give for the streams of our own.
// -1 for a stream on no descriptor, such as one in memory.
int streamDescriptor(std::FILE* stream);
