#pragma once
// The game's sounds, synthesized so no sound files ship: each clip knows its
// length at once and makes its samples when a device first plays it. Each clip
// is deterministic: the same samples on every run and platform.
#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
public:
    static AudioClip Coin();       // two bright notes
    static AudioClip Pop();        // a short falling blip
    static AudioClip Whoosh();     // a swell of soft noise
    static AudioClip Footstep();   // a dull thump
    static AudioClip Success();    // a rising major arpeggio
    static AudioClip MusicLoop();  // eight bars of soft chords that loop seamlessly
};

}  // namespace engine
