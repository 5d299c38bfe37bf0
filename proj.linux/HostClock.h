#pragma once
// Lets the desktop's host classes wait in game time: HostLog.later asks for a wait of some game seconds
// and is answered on the main loop when they have passed, so a headless run (whose frames outrun the
// clock on the wall) sees a reward video pay at the same game time as a run in a window.

// Binds HostLog's native "waitGameSeconds" to the director's scheduler. False (logged) without a VM.
[[nodiscard]] bool bindHostClock();
