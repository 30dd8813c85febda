#pragma once
// Ctrl+C, and the signals a logout or a service manager ends a program with: SIGTERM
// (kill, systemd, a time-out) and SIGHUP (the terminal closed). The handler
// only notes the first of them; board commands look at the note at their safe points
// (between exchanges, between the glyphs of a font download), so that a transfer under way
// is finished and the link is closed as usual, and the board is never left half-way through
// an image.

// Installs the handlers of SIGINT, SIGTERM and SIGHUP. The first signal is noted and told on
// the terminal; the program then ends at its next safe point with 128 + the signal's number
// (130, 143 or 129).
void InstallInterruptHandler();

bool Interrupted();
// The exit code after the signal that came: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
int InterruptedExitCode();
// What happened, for messages: "interrupted" (Ctrl+C), "terminated" or "hung up".
const char* InterruptedWord();
// Notes an interrupt as the handler does (tests; SIGINT unless another signal is given), or
// forgets it (false).
void SetInterrupted(bool interrupted, int signal = 0);
