// Why a call of the system failed, told to the user in the user's language. Each platform
// fills it: the C library's own texts under the user's locale on POSIX, texts of our own
// in Italian on Windows, whose C runtime has English ones only.
#pragma once

// The reason for the errno value error, in the character set of the user's locale (the
// ANSI code page on Windows), for writeNative or for a stream that takes such text as it
// is. The text lasts until the next call from the same thread.
const char* errorReason(int error);
