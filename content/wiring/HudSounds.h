#pragma once
// The sounds of the HUD's shows, given to the HUD the game controller holds once it is built:
// a pop as each star of a reward show appears and a coin as it lands (rising in pitch along the
// show), and a chime as the level-up window opens.
namespace content {

class HudSounds {
public:
    static void Build();
};

}  // namespace content
