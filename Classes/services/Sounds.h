#pragma once
#include <string>

// Sound effects: each plays its file once on the effect channel (no loop, pitch 1, centre pan, gain 1)
// and returns at once. None tests the `effects` switch: switched-off effects play at volume 0.

void playSFX(const std::string& file);
// "TapSound.mp3": a tap accepted by a play scene or a mini-game.
void PlayareaTapSound();
// "TapSound.mp3": taps on the title screen, the level map, the in-play display and several popups.
void TapSound();
// "uicommontap.mp3": a popup's button.
void TapButtonSound();
// "ui sup tap.mp3": a small confirmation popup's button.
void TapSubButtonSound();
// "ui popup.mp3" and "popup close (level complete).mp3": a popup opens, closes.
void PopupEntrySound();
void PopupExitSound();
// "coin go effect.mp3": currency icons fly to a counter.
void Sound_CoinGo();
void MaleAngry();
void FemaleAngry();
// Greeting voices of a selected customer: each stops the previous greeting (`TagExpression`) first, so
// at most one is heard. The male voice is one of three recordings, drawn at random.
void MaleHiii();
void FemaleHiii();
