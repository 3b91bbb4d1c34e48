/*
 * Plays sounds through a SoundComponent backed by in-memory files and an audio output that records
 * voices, so volumes, fades and order can be read back without a device. PlaySound returns a
 * serial id at once while the clip is still loading; a later Frame finishes the load and starts
 * the voice. Failures come back as events, which the fixture gathers as text.
 */
#include "platform/framework/SoundComponent.h"

#include <gtest/gtest.h>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {
namespace {

// Member order matters: resource is built from files and events, and sound from resource, events
// and audio, so each must be declared after what it uses. Destruction then runs the other way
// round.
struct SoundFixture : ::testing::Test {
    std::shared_ptr<MemoryAssetFileSystem> files = std::make_shared<MemoryAssetFileSystem>();
    std::shared_ptr<RecordingAudioOutput> audio = std::make_shared<RecordingAudioOutput>();
    EventComponent events;
    ResourceComponent resource{files, &events};
    SoundComponent sound{resource, events, audio};
    std::vector<std::string> failures;

    SoundFixture() {
        files->Add("Assets/Game/Musics/bgm.mp3", "ID3music");
        files->Add("Assets/Game/Sounds/coin.mp3", "ID3coin");
        sound.AddSoundGroups(SoundComponent::DefaultGroups());
        events.Subscribe(PlaySoundFailureEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            failures.push_back(static_cast<const PlaySoundFailureEventArgs&>(e).ErrorMessage);
        });
    }
    // Events are delivered before resources are updated, so an event queued during the resource or
    // sound step waits for the next Frame. That is why tests expecting a failure from a load run
    // two.
    void Frame() {
        resource.BeginFrame();
        events.Update();
        resource.Update();
        sound.Update();
    }
    // Gives the voice started last, or null while nothing has played.
    const RecordingAudioOutput::Voice* LastVoice() const {
        return audio->PlayOrder().empty() ? nullptr : audio->GetVoice(audio->PlayOrder().back());
    }
};

TEST_F(SoundFixture, GroupMuteAndVolumeScaleWhatPlays) {
    ASSERT_TRUE(sound.HasSoundGroup("Music"));
    ASSERT_TRUE(sound.HasSoundGroup("UISound"));
    EXPECT_FALSE(sound.HasSoundGroup(""));
    SoundGroup* music = sound.GetSoundGroup("Music");
    music->SetVolume(0.3f);

    PlaySoundParams params;
    params.Loop = true;
    params.VolumeInSoundGroup = 0.5f;
    params.FadeInSeconds = 1;
    int id = sound.PlaySound("Assets/Game/Musics/bgm.mp3", "Music", 20, params);
    EXPECT_TRUE(sound.IsLoadingSound(id));
    Frame();
    ASSERT_TRUE(sound.IsPlayingSound(id));
    const auto* voice = LastVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->play.clip->bytes, "ID3music");
    EXPECT_TRUE(voice->play.loop);
    // The voice gets group volume times its own volume: 0.3 * 0.5 = 0.15.
    EXPECT_FLOAT_EQ(voice->play.volume, 0.15f);
    EXPECT_FLOAT_EQ(voice->play.fadeInSeconds, 1.0f);

    music->SetMute(true);
    EXPECT_FLOAT_EQ(LastVoice()->play.volume, 0.0f);
    music->SetMute(false);
    // The group clamps 2.0 to 1.0, and the voice already playing follows at once: 1.0 * 0.5 = 0.5.
    music->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(LastVoice()->play.volume, 0.5f);

    EXPECT_TRUE(sound.StopSound(id, 1.0f));
    EXPECT_FLOAT_EQ(LastVoice()->stopFade, 1.0f);
    // A fading sound counts as stopped from the moment of the call, so stopping it again returns
    // false.
    EXPECT_FALSE(sound.IsPlayingSound(id));
    EXPECT_FALSE(sound.StopSound(id));
}

TEST_F(SoundFixture, StoppingALoadingSoundMeansItNeverPlays) {
    int a = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Sound");
    int b = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Sound");
    EXPECT_EQ(sound.GetAllLoadingSoundSerialIds(), (std::vector<int>{a, b}));
    // One request is cancelled by id and the other by the sweep, both before the Frame that would
    // have started them.
    sound.StopSound(a);
    sound.StopAllLoadingSounds();
    Frame();
    EXPECT_TRUE(audio->PlayOrder().empty());
    EXPECT_TRUE(sound.GetAllLoadingSoundSerialIds().empty());
}

TEST_F(SoundFixture, AFullGroupReplacesItsWeakestSoundOnlyForEqualOrHigherPriority) {
    // Solo has room for one sound, so a further request must either replace the current one or
    // fail. Priority 1 loses against the playing 5, and 9 later takes its place.
    ASSERT_TRUE(sound.AddSoundGroup({"Solo", true, false, 1, 1}));
    PlaySoundParams low, high;
    low.Priority = 1;
    high.Priority = 5;
    int first = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Solo", 0, high);
    Frame();
    int refused = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Solo", 0, low);
    Frame();
    Frame();
    EXPECT_TRUE(sound.IsPlayingSound(first));
    EXPECT_FALSE(sound.IsPlayingSound(refused));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no free agent"), std::string::npos);
    PlaySoundParams higher;
    higher.Priority = 9;
    int winner = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Solo", 0, higher);
    Frame();
    EXPECT_TRUE(sound.IsPlayingSound(winner));
    EXPECT_FALSE(sound.IsPlayingSound(first));
}

TEST_F(SoundFixture, MissingClipAndUnknownGroupReportFailures) {
    sound.PlaySound("Assets/Game/Sounds/none.mp3", "Sound");
    sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Voices");
    Frame();
    Frame();
    ASSERT_EQ(failures.size(), 2u);
    // The unknown group was asked for second but is reported first, because that refusal does not
    // wait for a clip to load.
    EXPECT_NE(failures[0].find("Voices"), std::string::npos);
    EXPECT_NE(failures[1].find("Assets/Game/Sounds/none.mp3"), std::string::npos);
}

TEST_F(SoundFixture, FinishedSoundsAreDropped) {
    int id = sound.PlaySound("Assets/Game/Sounds/coin.mp3", "Sound");
    Frame();
    ASSERT_TRUE(sound.IsPlayingSound(id));
    // Only marks the voice as ended in the output; the component drops the id during the next
    // Frame.
    audio->Finish(audio->PlayOrder().back());
    Frame();
    EXPECT_FALSE(sound.IsPlayingSound(id));
}

} // namespace
} // namespace Tovaro::Framework
