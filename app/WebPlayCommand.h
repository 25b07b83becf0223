#pragma once
// `drivein play` in a browser page: the game on the page's canvas, with sound, vibration and
// the page's life (hidden, shown, back) through the web backend.
//
// For the page's own checks, drivein_web_state() (exported) returns the game's state as one
// line of JSON: the world summary `drivein sim --json` prints, with the positions of the avatar
// and of the start money's spot ("avatar", "startMoney": [x, y, z], null before the game scene
// is up), and whether the game's loading screen is still up ("loadingScreen"). The page mounts the game's data folder on IndexedDB before main runs.
class WebPlayCommand {
public:
    // Starts the frames and never returns, unless the page has no WebGL 2 (1).
    static int Run();
};
