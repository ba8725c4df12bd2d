// The SDL_mixer backend on the dummy driver: effects of a source overlap and stop together without
// touching another source's, music loops, and a missing clip stays silent.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <fstream>

#include "app/AppTestSupport.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlAudio.h"

namespace ougon {
namespace {

// A one-second 16-bit mono tone.
void writeWav(const std::string& path) {
    // At two bytes a sample the data takes 44100 bytes, and the RIFF size, which leaves out its
    // own first 8 bytes, is 36 + 44100 = 44136. The amplitude of 8000 stays well inside the 16-bit
    // range.
    constexpr int rate = 22050, samples = rate;
    std::ofstream f(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.05))));
}

TEST(SdlAudio, SourcesOverlapStopAndLoop) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("Sounds"));
    writeWav(dir.file("Sounds/Tone.wav"));
    // A copy, so the old root survives the change and can be put back for tests that run later in
    // this process.
    const std::string old_root = Resources::root();
    Resources::setRoot(dir.str());
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.driver().empty());
        audio.playEffect(1, "Sounds/Tone", 1.f);
        audio.playEffect(1, "Sounds/Tone", 0.5f);
        audio.playEffect(2, "Sounds/Tone", 1.f);
        // Channel -1 asks about all channels, so this counts the clips sounding now. The tone
        // lasts a second, long enough for the three to be still playing when they are counted.
        EXPECT_EQ(Mix_Playing(-1), 3) << "clips overlap";
        audio.stopEffects(1);
        EXPECT_EQ(Mix_Playing(-1), 1) << "only source 1 stopped";
        audio.stopEffects(2);
        EXPECT_EQ(Mix_Playing(-1), 0);

        audio.playEffect(1, "Sounds/Missing", 1.f);
        EXPECT_EQ(Mix_Playing(-1), 0) << "a missing clip plays nothing";

        audio.playMusic("Sounds/Tone", 0.3f, true);
        EXPECT_TRUE(Mix_PlayingMusic());
        // A volume of -1 queries without changing anything. With a maximum of 128, 0.3 gives 38.4,
        // rounded to 38; the 2.0 set next must come out as 128, not 256.
        EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(0.3 * MIX_MAX_VOLUME)));
        audio.setMusicVolume(2.f);
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "volumes are clamped to 0..1";
        audio.pause();
        EXPECT_TRUE(Mix_PausedMusic());
        audio.resume();
        EXPECT_FALSE(Mix_PausedMusic());
        audio.stopMusic();
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    Resources::setRoot(old_root);
}

}  // namespace
}  // namespace ougon
