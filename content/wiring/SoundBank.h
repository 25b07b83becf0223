#pragma once
// The game's sounds, made on first use and kept for the run, and the music
// that loops softly under the game. Their samples are synthesized only when a
// sound device first plays them.
namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace content {

class SoundBank {
public:
    static const engine::AudioClip& Coin();
    static const engine::AudioClip& Pop();
    static const engine::AudioClip& Music();
    // A rising chime as something built pops up.
    static const engine::AudioClip& Build();
    // The send sound of a piece of this kind: a coin for money, a pop for goods.
    static const engine::AudioClip& PieceSound(bool money);
    // A "Music" object with the music loop, not yet playing: the settings start it.
    static engine::AudioSource& AddMusic();
};

}  // namespace content
