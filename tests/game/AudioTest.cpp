// Music and effects at the player's saved volumes from the first frame.
#include "game/GameTestSupport.h"

#include <optional>
#include <string>
#include <vector>

#include "services/SeManager.h"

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
    static inline std::vector<std::string> calls;  // effects played and stopped, in order
    static inline std::string music;
    static inline bool music_loops = false;
    static inline std::optional<float> music_volume;
    static inline std::optional<float> music_start_volume;  // the volume the music started at

    void playEffect(int, const std::string& clip, float volume) override {
        effects.push_back({clip, volume});
        calls.push_back(clip);
    }
    void stopEffects(int) override { calls.push_back("stop"); }
    void setEffectVolume(int, float) override {}
    void playMusic(const std::string& clip, float volume, bool loop) override {
        music = clip;
        music_start_volume = volume;
        music_volume = volume;
        music_loops = loop;
    }
    void setMusicVolume(float volume) override { music_volume = volume; }
    void stopMusic() override {}

    static void install() {
        effects.clear();
        calls.clear();
        music_volume.reset();
        music_start_volume.reset();
        Audio::setBackend(std::make_unique<RecordingBackend>());
    }
};

using AudioTest = GameTest;

TEST_F(AudioTest, MusicAndEffectsPlayAtTheSavedVolumesFromTheFirstFrame) {
    prepareSave([] {
        UserData::play_time = 20;
        UserData::bgm_volume = 0.3f;
        UserData::se_volume = 0.6f;
    });
    start("GameScene");
    RecordingBackend::install();
    frames(1);
    EXPECT_EQ(RecordingBackend::music, "Sounds/BGM");
    EXPECT_TRUE(RecordingBackend::music_loops);
    EXPECT_EQ(RecordingBackend::music_start_volume, 0.3f);  // not full volume for a moment
    EXPECT_EQ(RecordingBackend::music_volume, 0.3f);

    run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\ntap 375 800\ntap 375 800");
    ASSERT_EQ(RecordingBackend::effects.size(), 3u);  // the title's chime and two digs
    EXPECT_EQ(RecordingBackend::effects[0].clip, "Sounds/SE0");
    for (const auto& e : RecordingBackend::effects) EXPECT_EQ(e.volume, 0.6f) << e.clip;
    EXPECT_EQ(RecordingBackend::effects[2].clip, "Sounds/SE1");

    // The dump reports what started since the last dump, with the volume it started at.
    const auto dumped = runner->dump()["sounds"];
    ASSERT_EQ(dumped.size(), 4u) << dumped.dump();
    EXPECT_EQ(dumped[0]["name"], "BGM");
    EXPECT_NEAR(dumped[0]["volume"].get<double>(), 0.3, 1e-4);
    EXPECT_EQ(dumped[1]["name"], "SE0");
    EXPECT_NEAR(dumped[3]["volume"].get<double>(), 0.6, 1e-4);
    run("tap 375 800");
    const auto next = runner->dump()["sounds"];
    ASSERT_EQ(next.size(), 1u) << next.dump();
    EXPECT_EQ(next[0]["name"], "SE1");
}


TEST_F(AudioTest, WithoutASaveBothVolumesAreFullAndANewEffectVolumeCutsOffWhatStillSounds) {
    start("GameScene");
    RecordingBackend::install();
    frames(1);
    EXPECT_EQ(RecordingBackend::music_volume, 1.f);
    run("wait-scene TITLE\ntap 375 700\nwait-scene GAME");
    RecordingBackend::calls.clear();
    RecordingBackend::effects.clear();

    // Two quick digs overlap; the volume sample stops them first and plays at the new volume.
    run("press 375 800\nrelease 375 800\npress 375 800");
    SeManager::instance->updateVolume(0.4f);
    EXPECT_EQ(RecordingBackend::calls, (std::vector<std::string>{"Sounds/SE1", "Sounds/SE1", "stop", "Sounds/SE0"}));
    ASSERT_EQ(RecordingBackend::effects.size(), 3u);
    EXPECT_EQ(RecordingBackend::effects[0].volume, 1.f);
    EXPECT_EQ(RecordingBackend::effects[2].volume, 0.4f);
    EXPECT_EQ(UserData::se_volume, 0.4f);
}

}  // namespace
}  // namespace ougon::test
