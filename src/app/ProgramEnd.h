#pragma once

class AppContext;

// The program ends by many roads: Master > Exit or the main window's close, the end of the session
// (a termination or hang-up signal), the display going away (the toolkit ends the process at once).
// Each of them stops the private server when no other program uses it.
namespace ProgramEnd {

// From now on a termination or hang-up signal ends the event loop like a close (during start-up: the
// program ends once the start is done). Called first thing, and again once the application exists.
void CatchSignals();
// A signal asked the program to end.
bool Requested();
// A process that ends without returning from main() still looks after the server. Called once the
// connection is open, so that it runs before the connection's driver is torn down.
void WatchExit(AppContext& ctx);
// After the event loop: looks after the server.
void Finish(AppContext& ctx);

}  // namespace ProgramEnd
