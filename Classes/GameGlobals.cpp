#include "GameGlobals.h"
