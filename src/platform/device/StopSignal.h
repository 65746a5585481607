#pragma once

#include <string>

namespace engine {

// SIGINT and SIGTERM ask the app's main loop to stop. The handler only notes the signal;
// the loop sees it between two frames and ends through the game's quit path. A second
// signal ends the process at once, as it would without the handler.
void InstallStopSignalHandlers();
// The signal that asked to stop, or 0.
int StopSignalReceived();
// Forgets a signal that was noted (tests raise their own).
void ClearStopSignal();
// "SIGINT", "SIGTERM", or "signal N".
std::string StopSignalName(int signal);

}  // namespace engine
