// Music and effects at the player's saved volumes from the first frame.
#include "game/GameTestSupport.h"

#include <optional>

namespace ougon::test {
namespace {

// Keeps what the game asked of the sound device.
class RecordingBackend : public AudioBackend {
public:
    struct Effect {
        std::string clip;
        float volume;
    };
    static inline std::vector<Effect> effects;
    static inline std::string music;
    static inline bool music_loops = false;
    static inline std::optional<float> music_volume;

    void playEffect(int, const std::string& clip, float volume) override { effects.push_back({clip, volume}); }
    void stopEffects(int) override {}
    void setEffectVolume(int, float) override {}
    void playMusic(const std::string& clip, float volume, bool loop) override {
        music = clip;
        music_volume = volume;
        music_loops = loop;
    }
    void setMusicVolume(float volume) override { music_volume = volume; }
    void stopMusic() override {}
};

using AudioTest = GameTest;

TEST_F(AudioTest, MusicAndEffectsPlayAtTheSavedVolumesFromTheFirstFrame) {
    prepareSave([] {
        UserData::play_time = 20;
        UserData::bgm_volume = 0.3f;
        UserData::se_volume = 0.6f;
    });
    start("GameScene");
    RecordingBackend::effects.clear();
    RecordingBackend::music_volume.reset();
    Audio::setBackend(std::make_unique<RecordingBackend>());
    frames(1);
    EXPECT_EQ(RecordingBackend::music, "Sounds/BGM");
    EXPECT_TRUE(RecordingBackend::music_loops);
    EXPECT_EQ(RecordingBackend::music_volume, 0.3f);

    run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\ntap 375 800\ntap 375 800");
    ASSERT_EQ(RecordingBackend::effects.size(), 3u);  // the title's chime and two digs
    EXPECT_EQ(RecordingBackend::effects[0].clip, "Sounds/SE0");
    for (const auto& e : RecordingBackend::effects) EXPECT_EQ(e.volume, 0.6f) << e.clip;
    EXPECT_EQ(RecordingBackend::effects[2].clip, "Sounds/SE1");
}

}  // namespace
}  // namespace ougon::test
