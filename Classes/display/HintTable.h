#pragma once
// Where the tutorial overlay points for each activity code, and what it says there. The table does not
// depend on the play area: every code is matched in any phase.
#include <optional>

#include "engine/core/Vec2.h"

struct HintStep {
  // Centre of the circle, design units.
  engine::Vec2 centre;
  // Scale of the circle per axis (an ellipse when they differ).
  engine::Vec2 scale;
  // A key of the language dictionary.
  const char* text;
  // Outside level 1 the step is still taken and recorded, but shown hidden with touches let through.
  bool levelOneOnly;
};

// The step of `code`; none for a code the tutorial has no place for.
std::optional<HintStep> hintStepFor(int code);

// The customer the first step of a tutorial points at, by play area (the ticket hall's for any other).
HintStep firstCustomerStep(int phase);
