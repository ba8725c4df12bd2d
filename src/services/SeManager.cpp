/*
 * Plays effects by their number in the audio source's clip list and keeps its volume in step with
 * UserData. init() must come first, as it finds the source and copies the clip list that playSe()
 * checks against.
 */
#include "services/SeManager.h"

#include "base/DevLog.h"
#include "core/Enums.h"
#include "data/UserData.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace ougon {

void SeManager::init() {
    _audio_source = node().audio.get();
    if (!_audio_source) throw ResourceError(node().path() + ": needs an audio source");
    _se = _audio_source->clips;
    _audio_source->setVolume(UserData::se_volume);
}

void SeManager::playSe(SE no) {
    // A negative value would turn into a huge index and fail the range check too.
    const auto index = static_cast<size_t>(toInt(no));
    if (index >= _se.size()) {
        DevLog::error("効果音がありません: " + std::string(name(no)));
        return;
    }
    _audio_source->playOneShot(index);
}

void SeManager::updateVolume(float volume) {
    _audio_source->stop();
    _audio_source->setVolume(volume);
    UserData::se_volume = volume;
    playSe(SE::SE0);
}

}  // namespace ougon
