#pragma once
#include "app/AppOptions.h"

// `drivein play`: the game in a portrait window.
class PlayCommand {
public:
    static int Run(const AppOptions& options);
};
