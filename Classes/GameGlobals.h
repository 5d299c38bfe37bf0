#pragma once
// The game's global state lives here (level state, settings); see the services that own each value.
