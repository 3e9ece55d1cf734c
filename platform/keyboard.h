// The terminal's own settings around the single-key wait, and the signals that must find
// them restored.
#pragma once

// Reads one key press from the terminal fd, without echo and without waiting for Enter.
// Every byte of a multi-byte key (an arrow, a function key, a UTF-8 character) belongs to
// the one key. The terminal's settings are restored before it returns. Returns false when
// the terminal has hung up.
bool readKey(int fd);

// Puts back the settings that readKey changed, if it is waiting now. Safe to call twice
// and from a signal handler.
void restoreTerminal();

// Signals that end the program (INT, TERM, HUP, QUIT) restore the terminal first and then
// end it as they would have; Ctrl-Z during a key wait leaves the terminal sane and the
// wait goes on after `fg`. A signal ignored at start stays ignored.
void installSignalHandlers();
