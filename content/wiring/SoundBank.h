#pragma once
// The game's sounds, made on first use and kept for the run, and the music
// that loops softly under the game. Their samples are synthesized only when a
// sound device first plays them.
namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace content {

class SoundBank {
public:
    static const engine::AudioClip& Coin();
    static const engine::AudioClip& Pop();
    static const engine::AudioClip& Music();
    // A rising chime as something built pops up.
    static const engine::AudioClip& Build();
    // A swell of soft noise: water and brushes at work, a space swept clean.
    static const engine::AudioClip& Whoosh();
    // The send sound of a piece of this kind: a coin for money, a pop for goods.
    static const engine::AudioClip& PieceSound(bool money);
    // A source of `clip` on `object`, played by whatever the object's owner wires to it.
    static engine::AudioSource& AddSound(engine::SceneObject& object,
                                         const engine::AudioClip& clip);
    // A "Music" object with the music loop, not yet playing: the settings start it.
    static engine::AudioSource& AddMusic();
};

}  // namespace content
