#pragma once
// Plays one clip at a time. Play restarts the clip; the voice is made when the
// source is created and freed with the component.
#include "engine/scene/Component.h"

namespace engine {

class AudioBackend;
class AudioClip;

class AudioSource : public Component {
public:
    // Scene data.
    const AudioClip* Clip = nullptr;
    float Volume = 1.0f;
    bool Loop = false;
    bool PlayOnAwake = false;

    void OnCreate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Play();
    void Stop();
    bool IsPlaying() const;
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

private:
    uint32_t Voice();

    AudioBackend* backend_ = nullptr;
    uint32_t voice_ = 0;
    float pitch_ = 1.0f;
};

}  // namespace engine
