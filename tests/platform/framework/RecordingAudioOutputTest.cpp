/*
 * Plays one looping voice and then many one-shots to check that the recorder forgets old one-shots
 * but keeps the loop, so its memory stays bounded.
 */
#include "platform/framework/AudioOutput.h"

#include <gtest/gtest.h>

namespace Tovaro::Framework {
namespace {

TEST(RecordingAudioOutput, ALongRunKeepsTheLoopAndOnlyTheLatestOneShots) {
    RecordingAudioOutput audio;
    AudioPlay music;
    music.loop = true;
    const int musicVoice = audio.Play(music);
    int first = 0, last = 0;
    const int plays = static_cast<int>(3 * RecordingAudioOutput::kKeptVoices);
    for (int i = 0; i < plays; ++i) {
        last = audio.Play(AudioPlay{});
        if (i == 0) first = last;
    }
    // Three times kKeptVoices one-shots were played, so staying below twice that number proves
    // that old entries were dropped.
    EXPECT_LT(audio.PlayOrder().size(), 2 * RecordingAudioOutput::kKeptVoices);
    EXPECT_TRUE(audio.IsPlaying(musicVoice));
    EXPECT_EQ(audio.PlayOrder().front(), musicVoice);
    EXPECT_TRUE(audio.IsPlaying(last));
    EXPECT_FALSE(audio.IsPlaying(first)); // counts as played out
    EXPECT_EQ(audio.GetVoice(first), nullptr);
}

} // namespace
} // namespace Tovaro::Framework
