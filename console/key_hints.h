// The hints beside the key waits whose page does not say that a key is awaited. waitKey
// shows one at the cursor on a terminal only, where it fits, and erases it once the key
// has come: through a pipe or into a file nothing of it is written.
#pragma once

constexpr char kPremiUnTasto[] = " (premi un tasto)";
constexpr char kTastoPerIlMenu[] = " (premi un tasto per tornare al men\x97)";
constexpr char kTastoPerUscire[] = " (premi un tasto per uscire)";
