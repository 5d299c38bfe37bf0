#pragma once
#include "engine/core/Color.h"

namespace engine {

class Renderer;

// What a scene transition lays over the frame, drawn after (above) every scene draw.
// A fade goes to black in the first half and back in the second; a round fade closes an iris over the
// old scene in the first half and opens it over the new one in the second.
struct TransitionOverlay {
  enum class Kind { Fade, RoundFade };

  // Which scene a transition at `progress` (0..1 of its duration) shows: the outgoing one in the first
  // half, the incoming one from the midpoint on.
  static bool showsIncomingScene(float progress) { return progress >= 0.5f; }
  // A fade's black opacity at `progress`: 0 -> 1 over the first half, 1 -> 0 over the second.
  static float fadeOpacity(float progress);
  // A round fade's opening at `progress`: 1 (open) -> 0 (closed) over the first half, 0 -> 1 after.
  static float irisOpening(float progress);

  // Draws the overlay of `kind` at `progress` for the renderer's design area.
  static void draw(Renderer& renderer, Kind kind, float progress, const Color4B& color = Color4B::BLACK);
  // The design area in `color` at `opacity` (0..1).
  static void drawFade(Renderer& renderer, float opacity, const Color4B& color = Color4B::BLACK);
  // `color` everywhere outside a circle at the design area's centre whose radius is `opening` (0..1)
  // times the distance from the centre to a corner: 0 covers everything, 1 nothing.
  static void drawIris(Renderer& renderer, float opening, const Color4B& color = Color4B::BLACK);
};

}  // namespace engine
