#pragma once
// The sound component's device through SDL2_mixer: the "Music" group streams one music at a
// time, every other group plays decoded clips on mixer channels. Volumes arrive already
// combined with the group's volume and mute. Without an audio device it stays silent and
// behaves like a device that plays every clip instantly (loops until stopped).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Tovaro::Backend {

class SdlAudioOutput final : public Framework::IAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool HasDevice() const { return m_Open; }

    int Play(const Framework::AudioPlay& play) override;
    void Stop(int voice, float fadeOutSeconds) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;

    static constexpr int kChannels = 24;

private:
    struct Voice {
        bool music = false;
        int channel = -1;
        bool loop = false;
        bool stopped = false;
        std::shared_ptr<const Framework::BinaryAsset> clip; // keeps streamed bytes alive
    };
    Mix_Chunk* Chunk(const std::shared_ptr<const Framework::BinaryAsset>& clip);
    void ReleaseMusic();

    bool m_Open = false;
    bool m_StartedSubsystem = false;
    int m_Next = 0;
    std::unordered_map<int, Voice> m_Voices;
    std::vector<int> m_ChannelOwner;
    std::map<std::string, Mix_Chunk*> m_Chunks; // decoded clips by asset path
    Mix_Music* m_Music = nullptr;
    std::shared_ptr<const Framework::BinaryAsset> m_MusicClip; // the stream reads from it
    int m_MusicVoice = 0;
};

} // namespace Tovaro::Backend
