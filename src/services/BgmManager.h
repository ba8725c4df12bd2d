#pragma once
// The background music: the looping audio source of the manager's object (set up in the scene)
// and the music volume of the player record.

#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class AudioSource;

class BgmManager : public Controller, public SingleInstance<BgmManager> {
public:
    void init();
    void updateVolume(float volume);

private:
    AudioSource* _audio_source = nullptr;
};

}  // namespace ougon
