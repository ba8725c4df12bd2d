// Audio sources and the silent backend used when no sound device is opened.

#include "platform/Audio.h"

#include <utility>

#include "platform/EngineContext.h"

namespace ougon {

namespace {

// Plays nothing; Audio::history records what would have played.
class SilentBackend : public AudioBackend {
public:
    void playEffect(int, const std::string&, float) override {}
    void stopEffects(int) override {}
    void setEffectVolume(int, float) override {}
    void playMusic(const std::string&, float, bool) override {}
    void setMusicVolume(float) override {}
    void stopMusic() override {}
};

// Throws std::logic_error while no engine context lives, and so does every function here that goes
// through it.
AudioState& state() { return EngineContext::state().audio; }

}  // namespace

AudioState::AudioState() : backend(std::make_unique<SilentBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    // nullptr becomes a silent backend, so backend() can dereference without a check. The previous
    // backend is destroyed by the assignment.
    state().backend = b ? std::move(b) : std::make_unique<SilentBackend>();
}

AudioBackend& Audio::backend() { return *state().backend; }

const std::deque<std::string>& Audio::history() { return state().history; }

void Audio::record(const std::string& clip, float volume) {
    auto& h = state().history;
    h.push_back(clip);
    while (h.size() > kHistoryLimit) h.pop_front();
    auto& p = state().played;
    if (p.size() >= kHistoryLimit) p.erase(p.begin());
    const size_t slash = clip.rfind('/');
    // Only the part after the last slash is kept: "Sounds/SE5" becomes "SE5", and a clip without a
    // slash stays whole.
    p.push_back({slash == std::string::npos ? clip : clip.substr(slash + 1), volume});
}

void Audio::clearHistory() {
    state().history.clear();
    state().played.clear();
}

// Leaves an empty list behind, so each sound is handed out once.
std::vector<PlayedSound> Audio::takePlayed() { return std::exchange(state().played, {}); }

int Audio::newSourceId() { return state().next_source_id++; }

void AudioSource::playOneShot(size_t clip_index) {
    if (clip_index >= clips.size()) return;
    Audio::record(clips[clip_index], volume);
    Audio::backend().playEffect(id_, clips[clip_index], volume);
}

void AudioSource::play() {
    if (clip.empty()) return;
    Audio::record(clip, volume);
    // Taking the ownership means that a stop() or setVolume() on the source that played before no
    // longer touches this music.
    state().music_owner = id_;
    Audio::backend().playMusic(clip, volume, loop);
}

void AudioSource::stop() {
    Audio::backend().stopEffects(id_);
    // Another source may have started its own music since; only the current owner may silence it.
    if (state().music_owner == id_) {
        Audio::backend().stopMusic();
        state().music_owner = 0;
    }
}

void AudioSource::setVolume(float v) {
    volume = v < 0.f ? 0.f : v > 1.f ? 1.f : v;
    Audio::backend().setEffectVolume(id_, volume);
    if (state().music_owner == id_) Audio::backend().setMusicVolume(volume);
}

void AudioSource::startIfPlayOnStart() {
    if (started_) return;
    // Set even when play_on_start is off, so switching that on after the first call starts
    // nothing.
    started_ = true;
    if (play_on_start) play();
}

// A source that outlives every run (a template kept for copying) has nothing left to stop.
AudioSource::~AudioSource() {
    // stop() goes through state(), which throws without a context, and an exception leaving a
    // destructor would end the program.
    if (EngineContext::live()) stop();
}

}  // namespace ougon
