// The SDL2_mixer sound player on SDL's "dummy" audio driver, which mixes in real time without a
// sound card.

#include "platform/desktop/SdlMixerAudio.h"

#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::SdlMixerAudio;

namespace {

// A mono 16-bit tone of `seconds` as a WAV file.
void writeTone(const fs::path& path, double seconds)
{
    const uint32_t rate = 22050;
    const uint32_t samples = uint32_t(seconds * rate);
    // The integers go out as their in-memory bytes. RIFF fields are little-endian, so this relies
    // on a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size covers what follows this field: 36 more header bytes plus two bytes a sample.
    // For 5 seconds that is 110250 samples, so 36 + 220500 = 220536.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM (1), one channel, the rate, bytes a second (44100), bytes
    // a sample frame (2) and bits a sample (16).
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    // A step of 0.05 radians a sample is a tone of about 175 Hz. The cast goes through int16_t
    // first, because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(o, uint16_t(int16_t(8000 * std::sin(i * 0.05))));
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its audio starts, so it must be set before a test
        // constructs its player. The last argument overwrites an existing value, including the one
        // left by the test without a device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("littlepie-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The long tone outlasts the quick checks made while it plays; the 20 ms one is there to
        // end by itself.
        writeTone(dir / "long.wav", 5.0);
        writeTone(dir / "blip.wav", 0.02);
        engine::Director::getInstance()->getFileUtils().setAssetRoot(dir.string());
    }
    // Each player is a local of its test body, so it is destroyed before its sound files are
    // removed here.
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// An id stands for one playing of a sound, while channels are reused. A caller holding an old id
// must not be able to silence whatever plays on that channel now.
TEST_F(SdlMixerAudioTest, StoppingAnOldIdNeverStopsANewerSoundOnItsChannel)
{
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    uint32_t first = audio.playEffect("long.wav");
    int channel = audio.channelOf(first);
    // This has to be an ASSERT: given -1, Mix_Playing below would count the sounds on all channels
    // instead of asking about one.
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    uint32_t second = audio.playEffect("long.wav");
    EXPECT_NE(second, first);
    ASSERT_EQ(audio.channelOf(second), channel); // the freed channel is taken again
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
    // Asking SDL_mixer directly shows that the sound really goes on, not just that the player's
    // own records say so.
    EXPECT_EQ(Mix_Playing(channel), 1);
    audio.stopEffect(second);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SdlMixerAudioTest, ManyEffectsAtOnceAllPlayAtTheEffectVolume)
{
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    // A quarter of MIX_MAX_VOLUME (128) is 32. The checks pass -1 to Mix_Volume, which reads the
    // volume without changing it.
    audio.setEffectsVolume(0.25f);
    int before = audio.channelCount();
    std::set<uint32_t> ids;
    std::set<int> channels;
    // Eight more sounds than there are channels force the player to add channels rather than
    // refuse a sound or cut one off.
    for (int i = 0; i < before + 8; ++i) {
        uint32_t id = audio.playEffect("long.wav", i % 2 == 0);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
        ASSERT_TRUE(audio.isEffectPlaying(id)) << "effect " << i << " was dropped";
        int ch = audio.channelOf(id);
        channels.insert(ch);
        // Channels made on the way get the volume too.
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4);
    }
    EXPECT_GT(audio.channelCount(), before);
    // Equal counts mean that no two effects shared a channel.
    EXPECT_EQ(channels.size(), ids.size());

    audio.pauseAllEffects();
    for (int ch : channels) EXPECT_EQ(Mix_Paused(ch), 1);
    audio.resumeAllEffects();
    for (int ch : channels) EXPECT_EQ(Mix_Paused(ch), 0);

    // The new volume must reach channels that are already playing, not just sounds started later.
    audio.setEffectsVolume(1.f);
    for (int ch : channels) EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
    audio.stopAllEffects();
    for (uint32_t id : ids) EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(SdlMixerAudioTest, AFinishedEffectIsNoLongerPlaying)
{
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    uint32_t id = audio.playEffect("blip.wav");
    ASSERT_GE(audio.channelOf(id), 0);
    // The mixer's finished call-back comes from the audio thread; give it up to five seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polling ends at the finish or the deadline, whichever is first; the check after the loop
    // tells which it was.
    while (audio.isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.isEffectPlaying(id));

    // A later sound takes the channel; stopping the finished one's id (a sound cue ending late)
    // leaves it alone.
    int channel = audio.channelOf(id);
    uint32_t later = audio.playEffect("long.wav");
    // This comparison needs channelOf to go on naming the channel of an effect that has finished.
    ASSERT_EQ(audio.channelOf(later), channel);
    audio.stopEffect(id);
    EXPECT_TRUE(audio.isEffectPlaying(later));
    EXPECT_EQ(Mix_Playing(channel), 1);

    // A missing file plays nothing and still gets an id of its own.
    uint32_t missing = audio.playEffect("no-such-sound.mp3");
    // Ids keep rising even when nothing could be played, so stopping this one cannot hit another
    // sound.
    EXPECT_GT(missing, later);
    EXPECT_FALSE(audio.isEffectPlaying(missing));
}

TEST_F(SdlMixerAudioTest, MusicPausesResumesAndKeepsItsVolume)
{
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    std::vector<std::string> lines;
    audio.setListener([&](const std::string& line) { lines.push_back(line); });
    audio.setBackgroundMusicVolume(0.2f);
    audio.playBackgroundMusic("long.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The exact product is 25.6, so the player has to round to the nearest step; cutting off the
    // fraction would give 25.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26); // 0.2 of 128
    audio.pauseBackgroundMusic();
    // SDL_mixer counts paused music as still playing, so the pause needs this query of its own.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    uint32_t id = audio.playEffect("blip.wav");
    audio.stopEffect(id);
    audio.stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Worded as the headless runner's trace words them.
    EXPECT_EQ(lines, (std::vector<std::string>{"music volume 0.2", "music play long.wav loop", "music pause",
                                               "music resume", "effect play blip.wav",
                                               "effect stop " + std::to_string(id), "music stop"}));
}

TEST_F(SdlMixerAudioTest, WithoutAnAudioDeviceItStaysSilentButKeepsCounting)
{
    // This replaces the driver chosen in SetUp before the player is built, so that opening the
    // audio fails. SetUp puts "dummy" back for the next test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudio audio;
    EXPECT_FALSE(audio.isOpen());
    uint32_t a = audio.playEffect("long.wav");
    uint32_t b = audio.playEffect("long.wav", true);
    // Callers store and compare ids, so these stay non-zero and rising even with no device.
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    audio.playBackgroundMusic("long.wav", true);
    audio.setBackgroundMusicVolume(0.2f);
    // With no device open, the value has to come from what the player remembers.
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.2f);
    audio.stopEffect(a);
    audio.stopAllEffects();
}

} // namespace
