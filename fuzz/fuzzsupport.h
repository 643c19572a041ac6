#pragma once

#include <QString>

// What every fuzz target does once per process before its first input.
namespace FuzzSupport {

// Silences the log, points the settings store at a fresh temporary folder (so no user's settings
// are read or written) and creates the application object. Returns the settings folder.
QString setUp();

// Stops the run with a message libFuzzer shows next to the input that caused it.
[[noreturn]] void fail(const char* what);

} // namespace FuzzSupport
