/*
 * Plays generated tones through SdlAudioOutput on SDL's dummy driver and checks the ids and
 * playing states it reports. Tone builds a WAV file in memory, the fixture opens the output with
 * logging silenced, and the tests follow sounds by the positive id that Play returns; 0 means the
 * clip was refused.
 */
#ifdef TOVARO_HAVE_SDL
#include "platform/backend/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/framework/Log.h"

namespace Tovaro::Backend {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::shared_ptr<const Framework::BinaryAsset> Tone(const std::string& path, double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    // 44 header bytes, then two bytes per sample. Two seconds make 44100 samples, 88200 data bytes
    // and a file of 88244 bytes; the size field at offset 4 leaves out the first 8 bytes and holds
    // 88236.
    std::string wav(44 + samples * 2, '\0');
    // Copies the value in host byte order, which gives the little-endian fields of a WAV on a
    // little-endian host.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(36 + samples * 2));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16); put16(20, 1); put16(22, 1); put32(24, rate); put32(28, rate * 2); put16(32, 2); put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, static_cast<std::uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) put16(44 + i * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
    auto asset = std::make_shared<Framework::BinaryAsset>();
    asset->path = path;
    asset->bytes = std::move(wav);
    return asset;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A device that plays into nothing, so the test runs on machines without sound.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        previous = Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
        audio = std::make_unique<SdlAudioOutput>();
        if (!audio->HasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    void TearDown() override {
        // The output goes before the sink is put back, so anything it logs while closing stays
        // silent too.
        audio.reset();
        Framework::Log::SetSink(previous);
    }
    std::unique_ptr<SdlAudioOutput> audio;
    Framework::Log::Sink previous;
};

TEST_F(AudioFixture, EffectsPlayOnChannelsWithTheirVolumeAndStop) {
    Framework::AudioPlay play;
    play.groupName = "Sound";
    // Two seconds of sound outlast the checks, so a sound reported as stopped was stopped by the
    // call and did not run out.
    play.clip = Tone("Assets/Game/Sounds/tone.wav", 2.0);
    play.volume = 0.5f;
    const int a = audio->Play(play);
    const int b = audio->Play(play);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));

    audio->SetVolume(b, 0.25f);
    audio->Stop(a, 0);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Pause(b);
    audio->Resume(b);
    EXPECT_TRUE(audio->IsPlaying(b));
    // An id that Play did not hand out here counts as not playing.
    EXPECT_FALSE(audio->IsPlaying(12345));
}

TEST_F(AudioFixture, OneMusicAtATimeAndBadClipsAreRefused) {
    Framework::AudioPlay music;
    music.groupName = "Music";
    // Looping keeps the one-second clip going, so the first music can only end by being replaced.
    music.loop = true;
    music.clip = Tone("Assets/Game/Musics/a.wav", 1.0);
    const int first = audio->Play(music);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(audio->IsPlaying(first));
    music.clip = Tone("Assets/Game/Musics/b.wav", 1.0);
    const int second = audio->Play(music);
    ASSERT_GT(second, 0);
    EXPECT_FALSE(audio->IsPlaying(first)); // replaced
    EXPECT_TRUE(audio->IsPlaying(second));

    Framework::AudioPlay broken;
    broken.groupName = "Sound";
    auto junk = std::make_shared<Framework::BinaryAsset>();
    junk->path = "Assets/Game/Sounds/junk.mp3";
    // These bytes are no audio format, so decoding fails; the null clip below covers the case with
    // nothing to decode.
    junk->bytes = "not a sound";
    broken.clip = junk;
    EXPECT_EQ(audio->Play(broken), 0);
    broken.clip = nullptr;
    EXPECT_EQ(audio->Play(broken), 0);
}

} // namespace
} // namespace Tovaro::Backend
#endif
