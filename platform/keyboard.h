// The terminal's own settings around the single-key wait and the listening of a long
// computation, and the signals that must find them restored.
#pragma once

// Reads one key press from the terminal fd, without echo and without waiting for Enter.
// Every byte of a multi-byte key (an arrow, a function key, a UTF-8 character) belongs to
// the one key. The terminal's settings are restored before it returns. Returns false when
// the terminal has hung up. A terminal left non-blocking is waited on all the same.
// escape tells whether the key was a lone Esc (an arrow or a function key is not one).
bool readKey(int fd, bool& escape);

// While the program computes: the first call puts the terminal fd in single-key mode
// without echo, so that typing leaves no mark on the screen, and every call takes the
// keys typed since and throws them away. True when a lone Esc was among them; an arrow
// or a function key, which also begins with Esc, is not one. Never waits for a key.
bool pollEscape(int fd);

// Ends what pollEscape began, if it did: the keys typed up to now are thrown away, none
// is left for the next word or key wait, and the settings are put back.
void stopListening();

// Puts back the terminal as the program found it, if readKey or pollEscape has changed
// it now: its settings, and the progress text if one shows. Safe to call twice and from
// a signal handler.
void restoreTerminal();

// Signals that end the program (INT, TERM, HUP, QUIT, and ABRT, as from abort) restore the
// terminal first and then end it as they would have; Ctrl-Z during a key wait or a
// computation leaves the terminal sane and the program goes on after `fg`; a resize of the
// terminal is noted for the next progress text. A signal ignored at start stays ignored.
// std::terminate restores the terminal too (installTerminateHandler).
void installSignalHandlers();

// std::terminate puts back the terminal, then does what it did before. Called by
// installSignalHandlers; safe to call again.
void installTerminateHandler();
