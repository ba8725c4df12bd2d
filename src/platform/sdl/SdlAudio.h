#pragma once
// AudioBackend on SDL_mixer: effect clips on mixer channels (each source's clips overlap and can
// all be stopped together) and one music stream. Without a sound device it opens SDL's dummy
// driver, so the game runs the same.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ougon {

class SdlAudio final : public AudioBackend {
public:
    // Throws std::runtime_error when not even the dummy driver opens.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playEffect(int source, const std::string& clip_path, float volume) override;
    void stopEffects(int source) override;
    void setEffectVolume(int source, float volume) override;
    void playMusic(const std::string& clip_path, float volume, bool loop) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;

    // The app in the background: everything holds, and goes on on return.
    void pause();
    void resume();
    // Where the music is, in seconds of its clip; -1 when none plays.
    double musicSeconds() const;
    // The audio driver in use ("dummy" without a sound device).
    const std::string& driver() const { return driver_; }

private:
    Mix_Chunk* chunk(const std::string& clip_path);
    static std::string fileOf(const std::string& clip_path);

    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<int> channel_source_;  // which source each mixer channel last played for
};

}  // namespace ougon
