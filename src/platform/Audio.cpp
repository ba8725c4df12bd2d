// Audio sources and the silent backend used when no sound device is opened.

#include "platform/Audio.h"

#include <utility>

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

// Never destroyed: audio sources may still stop their clips while the program exits.
std::unique_ptr<AudioBackend>& backendSlot() {
    static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<SilentBackend>());
    return *b;
}

std::deque<std::string>& historyList() {
    static std::deque<std::string> h;
    return h;
}

std::vector<PlayedSound>& playedList() {
    static std::vector<PlayedSound> p;
    return p;
}

}  // namespace

void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    backendSlot() = b ? std::move(b) : std::make_unique<SilentBackend>();
}

AudioBackend& Audio::backend() { return *backendSlot(); }

const std::deque<std::string>& Audio::history() { return historyList(); }

void Audio::record(std::string clip) {
    auto& h = historyList();
    h.push_back(std::move(clip));
    while (h.size() > kHistoryLimit) h.pop_front();
}

void Audio::clearHistory() {
    historyList().clear();
    playedList().clear();
}

std::vector<PlayedSound> Audio::takePlayed() { return std::exchange(playedList(), {}); }

void Audio::recordPlayed(const std::string& clip, float volume) {
    auto& p = playedList();
    if (p.size() >= kHistoryLimit) p.erase(p.begin());
    const size_t slash = clip.rfind('/');
    p.push_back({slash == std::string::npos ? clip : clip.substr(slash + 1), volume});
}

void AudioSource::playOneShot(size_t clip_index) {
    if (clip_index >= clips.size()) return;
    Audio::record(clips[clip_index]);
    Audio::recordPlayed(clips[clip_index], volume);
    Audio::backend().playEffect(id_, clips[clip_index], volume);
}

void AudioSource::play() {
    if (clip.empty()) return;
    Audio::record(clip);
    Audio::recordPlayed(clip, volume);
    music_owner_ = id_;
    Audio::backend().playMusic(clip, volume, loop);
}

void AudioSource::stop() {
    Audio::backend().stopEffects(id_);
    if (music_owner_ == id_) {
        Audio::backend().stopMusic();
        music_owner_ = 0;
    }
}

void AudioSource::setVolume(float v) {
    volume = v < 0.f ? 0.f : v > 1.f ? 1.f : v;
    Audio::backend().setEffectVolume(id_, volume);
    if (music_owner_ == id_) Audio::backend().setMusicVolume(volume);
}

void AudioSource::startIfPlayOnStart() {
    if (started_) return;
    started_ = true;
    if (play_on_start) play();
}

AudioSource::~AudioSource() { stop(); }

}  // namespace ougon
