#pragma once
// Audio sources on nodes: one effect source whose clips overlap and can all be stopped, and a
// looping music source. The backend is SDL_mixer, or a silent one that only records.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ougon {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a clip once on channel group `source`; clips of a source overlap.
    virtual void playEffect(int source, const std::string& clip_path, float volume) = 0;
    virtual void stopEffects(int source) = 0;
    virtual void setEffectVolume(int source, float volume) = 0;
    virtual void playMusic(const std::string& clip_path, float volume, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic() = 0;
};

// A sound as it started: the clip's name ("SE5", "BGM") and the volume it started at.
struct PlayedSound {
    std::string name;
    float volume = 1.f;
};

// What the facade below keeps, one per engine context: the backend, what was played, and the
// sources' ids.
struct AudioState {
    AudioState();  // the silent backend
    std::unique_ptr<AudioBackend> backend;
    std::deque<std::string> history;
    std::vector<PlayedSound> played;
    int next_source_id = 1;
    int music_owner = 0;  // the source whose music plays; 0: none
};

// The current engine context's sound: its backend and what was played.
class Audio {
public:
    // nullptr restores the silent backend (shutdown, tests).
    static void setBackend(std::unique_ptr<AudioBackend> b);
    static AudioBackend& backend();
    // What was played, latest last (bounded): clip resource paths such as "Sounds/SE5".
    static const std::deque<std::string>& history();
    // A clip started at `volume`: into the history and into what takePlayed() hands out next.
    static void record(const std::string& clip, float volume = 1.f);
    static void clearHistory();
    static constexpr size_t kHistoryLimit = 256;
    // The sounds started since the last call (bounded like the history), oldest first; the
    // headless dump reports them.
    static std::vector<PlayedSound> takePlayed();
    // A new source's id, its channel group in the backend.
    static int newSourceId();
};

class AudioSource {
public:
    std::vector<std::string> clips;  // resource paths ("Sounds/SE0", ...)
    std::string clip;                // music clip
    bool loop = false;
    bool play_on_start = false;
    float volume = 1.f;

    // Every play goes into Audio::history as well as to the backend.
    void playOneShot(size_t clip_index);
    void play();  // `clip` as music (looping when `loop`)
    void stop();  // stops every clip this source plays
    void setVolume(float v);
    // Plays the music clip once per source when play_on_start is set (the scene's first frame).
    void startIfPlayOnStart();
    ~AudioSource();

private:
    int id_ = Audio::newSourceId();
    bool started_ = false;
};

}  // namespace ougon
