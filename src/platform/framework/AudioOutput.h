#pragma once
// The seam between the sound component and a device. The SDL back end plays through
// SDL2_mixer; RecordingAudioOutput plays nothing and remembers what it was asked (headless
// runs and tests).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

struct AudioPlay {
    std::string groupName;                    // "Music" is a stream, other groups are effects
    std::shared_ptr<const BinaryAsset> clip;  // file bytes and path
    bool loop = false;
    float volume = 1;                         // effective 0..1 (group volume x sound volume, 0 when muted)
    float fadeInSeconds = 0;
    float time = 0;                           // start offset, seconds
    float spatialBlend = 0;
    int priority = 0;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // A voice handle (> 0), or 0 when the clip cannot be played.
    virtual int Play(const AudioPlay& play) = 0;
    virtual void Stop(int voice, float fadeOutSeconds) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    // False once the voice has ended (played out, or stopped and faded).
    virtual bool IsPlaying(int voice) const = 0;
};

class RecordingAudioOutput final : public IAudioOutput {
public:
    struct Voice {
        AudioPlay play;
        bool playing = true;
        bool paused = false;
        float stopFade = -1; // fade-out given to Stop, -1 while not stopped
    };

    // Only the latest kKeptVoices one-shot sounds are remembered (older ones count as played
    // out), so a long headless run does not grow without bound; looping voices are kept.
    static constexpr std::size_t kKeptVoices = 4096;

    int Play(const AudioPlay& play) override {
        int id = ++m_Next;
        m_Voices[id] = Voice{play};
        m_Order.push_back(id);
        if (m_Order.size() >= 2 * kKeptVoices) Forget(m_Order.size() - kKeptVoices);
        return id;
    }
    void Stop(int voice, float fadeOutSeconds) override {
        if (auto v = Find(voice)) { v->playing = false; v->stopFade = fadeOutSeconds; }
    }
    void SetVolume(int voice, float volume) override {
        if (auto v = Find(voice)) v->play.volume = volume;
    }
    void Pause(int voice) override { if (auto v = Find(voice)) v->paused = true; }
    void Resume(int voice) override { if (auto v = Find(voice)) v->paused = false; }
    bool IsPlaying(int voice) const override {
        auto it = m_Voices.find(voice);
        return it != m_Voices.end() && it->second.playing;
    }

    // Ends a voice as if its clip had played out.
    void Finish(int voice) { if (auto v = Find(voice)) v->playing = false; }
    const Voice* GetVoice(int voice) const {
        auto it = m_Voices.find(voice);
        return it == m_Voices.end() ? nullptr : &it->second;
    }
    // Voice handles in the order they were played.
    const std::vector<int>& PlayOrder() const { return m_Order; }

private:
    // Drops the records of the oldest `count` one-shot voices.
    void Forget(std::size_t count) {
        std::vector<int> kept;
        kept.reserve(m_Order.size());
        for (int id : m_Order) {
            auto it = m_Voices.find(id);
            if (it == m_Voices.end()) continue;
            if (count > 0 && !it->second.play.loop) {
                m_Voices.erase(it);
                --count;
                continue;
            }
            kept.push_back(id);
        }
        m_Order.swap(kept);
    }
    Voice* Find(int voice) {
        auto it = m_Voices.find(voice);
        return it == m_Voices.end() ? nullptr : &it->second;
    }
    std::unordered_map<int, Voice> m_Voices;
    std::vector<int> m_Order;
    int m_Next = 0;
};

} // namespace Tovaro::Framework
