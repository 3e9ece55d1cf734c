// Italian texts of our own for the errno values that creating, writing, closing and
// renaming a file, and writing a standard stream, can meet: msvcrt.dll's strerror has only
// English ones. They are plain ASCII, so that they read the same in every code page, on the
// console, in a file and through a pipe.
#include <cerrno>
#include <cstdio>

#include "platform/error_reasons.h"

namespace {

struct Reason {
    int error;
    const char* text;
};

// The C runtime's own mapping of Windows' errors decides which errno a failure gives: a
// protected or locked file is EACCES, a missing folder ENOENT, a full disk ENOSPC, a pipe
// whose reader has gone EPIPE, a closed standard stream EBADF, and most other failures,
// such as a name with characters Windows refuses, EINVAL.
constexpr Reason kReasons[] = {
    {EACCES, "Accesso negato"},
    {ENOENT, "File o cartella inesistente"},
    {ENOSPC, "Spazio esaurito sul disco"},
    {EPIPE, "Pipe interrotta"},
    {EBADF, "Descrittore di file non valido"},
    {EINVAL, "Nome o argomento non valido"},
    {EIO, "Errore di lettura o scrittura sul dispositivo"},
    {EEXIST, "Un file con questo nome esiste"},
    {EMFILE, "Troppi file aperti"},
    {ENOMEM, "Memoria insufficiente"},
};

}  // namespace

const char* errorReason(int error) {
    for (const Reason& r : kReasons)
        if (r.error == error) return r.text;
    thread_local char unknown[40];
    std::snprintf(unknown, sizeof unknown, "Errore di sistema n. %d", error);
    return unknown;
}
