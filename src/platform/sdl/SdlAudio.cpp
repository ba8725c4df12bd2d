/*
 * Plays sound effects and music through SDL_mixer, loading each clip at first use and keeping it
 * until destruction. Effects take any free channel, and channel_source_ remembers which source
 * started each one, so that a source's sounds can be stopped or changed in volume together. Music
 * has a single stream of its own. Without a sound device the dummy driver stands in, so callers
 * need no special case.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/DevLog.h"
#include "platform/Resources.h"

namespace ougon {
namespace {

constexpr int CHANNELS = 32;
// Marks a channel without a source, so a source with this number could not be told from a free
// channel.
constexpr int NO_SOURCE = 0;

// Values outside 0 to 1 are clamped; 0.5 gives 64 of 128.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoes the init above, so a failed try leaves no subsystem reference and the destructor's
    // single quit matches the one successful open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlAudio::SdlAudio() {
    Mix_Init(MIX_INIT_OGG);
    if (!openDevice()) {
        DevLog::info(std::string("サウンドデバイスなし、無音で続けます: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice())
            throw std::runtime_error(std::string("オーディオを開けません: ") + SDL_GetError());
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    Mix_AllocateChannels(CHANNELS);
    channel_source_.assign(CHANNELS, NO_SOURCE);
}

SdlAudio::~SdlAudio() {
    // Playback stops before the clips are freed, and they are freed before the device and the
    // mixer close.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::fileOf(const std::string& clip_path) {
    return Resources::file(clip_path, {".ogg", ".wav"});
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip_path) {
    auto it = chunks_.find(clip_path);
    if (it != chunks_.end()) return it->second;
    const std::string file = fileOf(clip_path);
    Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    // A clip that cannot be loaded is reported once and stays silent.
    if (!c) DevLog::error("効果音を読み込めません: " + clip_path + (file.empty() ? "" : std::string(" (") + Mix_GetError() + ")"));
    chunks_.emplace(clip_path, c);
    return c;
}

void SdlAudio::playEffect(int source, const std::string& clip_path, float volume) {
    Mix_Chunk* c = chunk(clip_path);
    if (!c) return;
    // The channel's volume is set before the clip starts, so no sample sounds at an old volume.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0) return;  // every channel busy: this clip is dropped
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, 0) < 0) return;
    if (ch >= int(channel_source_.size())) channel_source_.resize(ch + 1, NO_SOURCE);
    // The entry outlives the clip and is replaced when the channel is used again.
    channel_source_[ch] = source;
}

void SdlAudio::stopEffects(int source) {
    for (int ch = 0; ch < int(channel_source_.size()); ++ch)
        if (channel_source_[ch] == source) {
            Mix_HaltChannel(ch);
            channel_source_[ch] = NO_SOURCE;
        }
}

void SdlAudio::setEffectVolume(int source, float volume) {
    // Mix_Playing skips channels whose clip has ended but whose source is still noted.
    for (int ch = 0; ch < int(channel_source_.size()); ++ch)
        if (channel_source_[ch] == source && Mix_Playing(ch)) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::playMusic(const std::string& clip_path, float volume, bool loop) {
    auto it = music_.find(clip_path);
    if (it == music_.end()) {
        const std::string file = fileOf(clip_path);
        Mix_Music* m = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
        if (!m) DevLog::error("音楽を読み込めません: " + clip_path + (file.empty() ? "" : std::string(" (") + Mix_GetError() + ")"));
        it = music_.emplace(clip_path, m).first;
    }
    // A failed load is kept as null, so it is reported once; music already playing then goes on.
    if (!it->second) return;
    Mix_VolumeMusic(mixVolume(volume));
    // -1 repeats without end, 1 plays it once.
    Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void SdlAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

void SdlAudio::stopMusic() { Mix_HaltMusic(); }

// Gives -1 when no music plays. Paused music still counts as playing.
double SdlAudio::musicSeconds() const { return Mix_PlayingMusic() ? Mix_GetMusicPosition(nullptr) : -1.0; }

void SdlAudio::pause() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::resume() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace ougon
