#pragma once
// The entry of the client, run once by the program at start:
//   1. install the error trace: an error that a callback boundary of the engine caught is
//      printed as a block of its own (40 dashes, "ERROR: " and the error with an empty line,
//      the trace of where it was caught, 40 dashes); the failing call is dropped and the client
//      goes on. The block goes through the engine's log line, to wherever its sink points;
//   2. set the module search path to "src/" (the application prints it once it is set up);
//   3. create the application object, keep it as MyAppInstance and run it.
#include <string>
#include <string_view>
#include <vector>

namespace app {

class MyApp;

// Step 1 alone.
void installErrorTrace();
// The lines the error trace prints for an error caught at the boundary named `context`.
std::vector<std::string> errorTraceLines(std::string_view context, std::string_view what);

// Steps 1 to 3; returns the application object, which lives until releaseClient.
MyApp& startClient();
// The application object, or null before startClient.
MyApp* MyAppInstance();
// Drops the application object (the end of the program, and tests).
void releaseClient();

}  // namespace app
