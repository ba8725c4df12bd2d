#pragma once
// Sound effects: one audio source whose clips (SE0 to SE10, assigned in the scene) overlap, and
// the effect volume of the player record.

#include <string>
#include <vector>

#include "core/EnumTypes.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class AudioSource;

class SeManager : public Controller, public SingleInstance<SeManager> {
public:
    void init();
    // Plays effect `no` once, over whatever is still sounding.
    void playSe(SE no);
    // Cuts every effect off, applies the volume and plays SE0 as a sample of it.
    void updateVolume(float volume);

private:
    AudioSource* _audio_source = nullptr;
    std::vector<std::string> _se;  // indexed by the value of SE
};

}  // namespace ougon
