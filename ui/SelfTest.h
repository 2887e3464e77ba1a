#pragma once

#include "FileFolders.h"

// Starts the window as the program does, with nobody to look at it: prints
// where the two files are and how many entries the register gave, then
// closes the window, which stores the position. An error that would have
// shown its box goes to the standard error instead. Returns the exit code:
// 0, or 1 after an error.
int RunSelfTest(const TFileFolders &folders);
