#pragma once

// Run once per launch, before the first scene. Every launch: a new daily-challenge set when the stored
// day of the month of the last reset is not today's; `LanguageID` from the store; the fly-to points of
// the currency bar. The first launch (until "isInitData" is set) also writes every default: currencies,
// the goal kinds of the 150 level indexes, progress, boosters, stock slots and the per-code
// configuration of the three play areas.
void InitializeDefaultConfig();
