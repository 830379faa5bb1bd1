// SIGTERM and SIGINT end a run as a quit does: the handler only notes the signal, and the loop that runs the
// frames, seeing it before its next frame, raises "applicationExit" (the saves made at exit) and quits.
#pragma once

namespace engine {

class Runtime;

// Installs the handlers for SIGTERM and SIGINT, in place of any (SDL's own are turned off, so they must be
// installed before SDL starts a subsystem).
void catchStopSignals();
// The signal that asked the run to stop, or 0 (any thread may ask).
int stopSignal();
// A descriptor that becomes readable when a stop signal comes (and stays so), for a thread that waits on
// descriptors to wake at once; -1 before catchStopSignals.
int stopSignalWakeFd();
// When a stop signal has come: raises "applicationExit" and quits the runtime, once; returns whether it did.
bool endRunOnStopSignal(Runtime& rt);

}  // namespace engine
