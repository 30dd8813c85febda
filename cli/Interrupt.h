#pragma once
// Ctrl+C. The handler only notes it; board commands look at the note at their safe points
// (between exchanges, between the glyphs of a font download), so that a transfer under way
// is finished and the link is closed as usual.

// Installs the SIGINT handler. A first Ctrl+C is noted and told on the terminal; the
// program then ends at its next safe point with exit code 130.
void InstallInterruptHandler();

bool Interrupted();
// Notes an interrupt as the handler does (tests), or forgets it (false).
void SetInterrupted(bool interrupted);
