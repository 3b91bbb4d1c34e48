#pragma once
// Sounds in named groups ("Music", "Sound", "UISound"). A group has a mute flag, a volume
// and a number of agents (sounds it plays at once); a new sound takes a free agent or
// replaces the playing sound of lowest priority when its own priority is higher (or equal,
// unless the group avoids that). PlaySound returns a serial id at once; the clip loads
// asynchronously and starts when it arrives, reported by PlaySoundSuccess/FailureEventArgs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/AudioOutput.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class Entity;
class EventComponent;
class ResourceComponent;
class SoundComponent;

struct PlaySoundParams {
    int Priority = 0;
    bool Loop = false;
    float VolumeInSoundGroup = 1;
    float FadeInSeconds = 0;
    float SpatialBlend = 0;
    float Time = 0;
};

class SoundGroup {
public:
    SoundGroup(SoundComponent& owner, std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
               int agentCount)
        : m_Owner(owner), m_Name(std::move(name)), m_AvoidSamePriority(avoidBeingReplacedBySamePriority),
          m_Mute(mute), m_Volume(volume), m_AgentCount(agentCount) {}

    const std::string& Name() const { return m_Name; }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidSamePriority; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume); // clamped to 0..1
    int AgentCount() const { return m_AgentCount; }
    // Effective volume of a sound of this group.
    float EffectiveVolume(float volumeInGroup) const { return m_Mute ? 0.0f : m_Volume * volumeInGroup; }

private:
    SoundComponent& m_Owner;
    std::string m_Name;
    bool m_AvoidSamePriority;
    bool m_Mute;
    float m_Volume;
    int m_AgentCount;
};

class SoundComponent {
public:
    struct GroupConfig {
        std::string name;
        bool avoidBeingReplacedBySamePriority = false;
        bool mute = false;
        float volume = 1;
        int agentCount = 1;
    };
    // The game's groups: one music agent, several for effects.
    static std::vector<GroupConfig> DefaultGroups();

    SoundComponent(ResourceComponent& resource, EventComponent& events, std::shared_ptr<IAudioOutput> output = nullptr);

    IAudioOutput& Output() const { return *m_Output; }
    void SetOutput(std::shared_ptr<IAudioOutput> output);

    bool AddSoundGroup(const GroupConfig& config);
    void AddSoundGroups(const std::vector<GroupConfig>& configs) { for (auto& c : configs) AddSoundGroup(c); }
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) const;
    std::size_t SoundGroupCount() const { return m_Groups.size(); }

    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  const PlaySoundParams& params = {}, Entity* bindingEntity = nullptr, UserData userData = {});
    // True when the sound was loading or playing.
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();
    bool PauseSound(int serialId);
    bool ResumeSound(int serialId);

    bool IsLoadingSound(int serialId) const;
    bool IsPlayingSound(int serialId) const;
    std::vector<int> GetAllLoadingSoundSerialIds() const;
    std::vector<int> GetAllPlayingSoundSerialIds() const;

    // Tells whether an entity id is still shown; a sound bound to an entity stops when
    // the entity is hidden. Set by the host.
    void SetEntityCheck(std::function<bool(int entityId)> isShown) { m_IsEntityShown = std::move(isShown); }

    // Drops sounds that have ended and stops those whose entity was hidden.
    void Update();
    void Shutdown();

private:
    friend class SoundGroup;
    struct Loading {
        int serialId;
        std::string assetName, groupName;
        PlaySoundParams params;
        int bindingId; // 0 = not bound
        bool cancelled = false;
    };
    struct Playing {
        int serialId;
        std::string assetName, groupName;
        PlaySoundParams params;
        int bindingId;
        int voice;
    };
    void OnLoaded(int serialId, const Asset& asset, float duration, const UserData& userData);
    void Fail(int serialId, const std::string& asset, const std::string& group, const std::string& message,
              const UserData& userData);
    void RefreshVolumes(const SoundGroup& group);

    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    std::shared_ptr<IAudioOutput> m_Output;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::vector<Loading> m_Loading;
    std::vector<Playing> m_Playing;
    std::function<bool(int)> m_IsEntityShown;
    int m_Serial = 0;
};

} // namespace Tovaro::Framework
