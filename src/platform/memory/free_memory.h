#pragma once

// Gives the memory the program has freed back to the system: the C library
// keeps freed blocks for later use, so a window that has closed still
// counts in the program's resident memory until this is called. Takes well
// under a millisecond; meant for when a window has closed.
void returnFreedMemory();
