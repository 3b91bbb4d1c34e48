#pragma once
// Every game event type, for code that handles several.
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "shell/events/PlatformEvents.h"
#include "shell/events/ProgressionEvents.h"
