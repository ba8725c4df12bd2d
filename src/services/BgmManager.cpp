/*
 * Brings the audio source to the stored music volume at init, and later writes each new volume to
 * both the source and UserData.
 */
#include "services/BgmManager.h"

#include "data/UserData.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace ougon {

void BgmManager::init() {
    _audio_source = node().audio.get();
    if (!_audio_source) throw ResourceError(node().path() + ": needs an audio source");
    _audio_source->setVolume(UserData::bgm_volume);
}

void BgmManager::updateVolume(float volume) {
    _audio_source->setVolume(volume);
    UserData::bgm_volume = volume;
}

}  // namespace ougon
