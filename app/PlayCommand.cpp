#include "app/PlayCommand.h"

#include <cstdio>

int PlayCommand::Run(const AppOptions& /*options*/) {
    std::printf("drivein play: the game window is not built yet; try `drivein sim`.\n");
    return 0;
}
