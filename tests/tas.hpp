// The heap as the tests see it: the test program replaces the global operator new and delete
// with ones that count the bytes in use, on every system and under the sanitizers alike.
#pragma once

#include <cstddef>

// Bytes allocated with operator new and not yet released, in the whole test program.
std::size_t OctetsEnUsage();
