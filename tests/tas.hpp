// The heap as the tests see it: the test program replaces the global operator new and delete
// with ones that count the bytes in use and can refuse, on every system and under the
// sanitizers alike.
#pragma once

#include <cstddef>

// Bytes allocated with operator new and not yet released, in the whole test program.
std::size_t OctetsEnUsage();

// From now on, grants n more allocations and refuses every one after them, as a heap that has
// run out does, until NePlusRefuser.
void RefuserApres(long n);
void NePlusRefuser();
