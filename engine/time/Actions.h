#pragma once
// Every action and ease in one include.
#include "engine/time/Action.h"
#include "engine/time/ActionComposites.h"
#include "engine/time/ActionEase.h"
#include "engine/time/ActionInstant.h"
#include "engine/time/ActionInstants.h"
#include "engine/time/ActionInterval.h"
#include "engine/time/ActionIntervalColors.h"
#include "engine/time/ActionIntervalMoves.h"
#include "engine/time/ActionIntervalTransforms.h"
