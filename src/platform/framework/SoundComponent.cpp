/*
 * Plays sound assets in named groups, each with a limit on how many sounds run at once. PlaySound
 * hands out a serial id and files a loading entry; when the resource component answers in a later
 * frame, OnLoaded turns that entry into a playing one tied to a voice of the audio output, or
 * reports a failure event. The serial id links the caller, both lists and the events. Update has
 * to run regularly, since it is what drops finished sounds and so frees their places in the group.
 */
#include "platform/framework/SoundComponent.h"

#include <algorithm>

#include "platform/framework/Entity.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

void SoundGroup::SetMute(bool mute) {
    m_Mute = mute;
    m_Owner.RefreshVolumes(*this);
}

// Values outside 0 to 1 are clamped, and the new level is pushed to sounds of the group that are
// already playing.
void SoundGroup::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    m_Owner.RefreshVolumes(*this);
}

std::vector<SoundComponent::GroupConfig> SoundComponent::DefaultGroups() {
    return {
        {"Music", false, false, 1.0f, 1},
        {"Sound", false, false, 1.0f, 8},
        {"UISound", false, false, 1.0f, 4},
    };
}

// A null output is replaced by a RecordingAudioOutput, so the other methods can use m_Output
// without a null check.
SoundComponent::SoundComponent(ResourceComponent& resource, EventComponent& events, std::shared_ptr<IAudioOutput> output)
    : m_Resource(resource), m_Events(events), m_Output(output ? std::move(output) : std::make_shared<RecordingAudioOutput>()) {}

// The old sounds must be stopped before m_Output is replaced, as their voice numbers mean nothing
// to the new output. Sounds still loading are left alone and will start on the new one.
void SoundComponent::SetOutput(std::shared_ptr<IAudioOutput> output) {
    // Voices belong to the old device.
    StopAllLoadedSounds(0);
    m_Playing.clear();
    m_Output = output ? std::move(output) : std::make_shared<RecordingAudioOutput>();
}

// Returns false for an empty or duplicate name, since groups are found by name. The agent count is
// raised to at least 1: with 0, OnLoaded would treat an empty group as full and look for a weakest
// sound among none.
bool SoundComponent::AddSoundGroup(const GroupConfig& config) {
    if (config.name.empty() || HasSoundGroup(config.name)) return false;
    m_Groups.push_back(std::make_unique<SoundGroup>(*this, config.name, config.avoidBeingReplacedBySamePriority, config.mute,
                                                    std::clamp(config.volume, 0.0f, 1.0f), std::max(1, config.agentCount)));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& name) const {
    for (auto& g : m_Groups) {
        if (g->Name() == name) return g.get();
    }
    return nullptr;
}

// The priority argument orders the loading request, while params.Priority decides later who keeps
// a place in a full group. The returned id is valid even when the group is unknown; the failure
// event carries the same id.
int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                              const PlaySoundParams& params, Entity* bindingEntity, UserData userData) {
    int serialId = ++m_Serial;
    if (!HasSoundGroup(soundGroupName)) {
        Fail(serialId, soundAssetName, soundGroupName, "Sound group '" + soundGroupName + "' is not exist.", userData);
        return serialId;
    }
    // The entity is remembered by id rather than by pointer, so nothing dangles if it goes away
    // during the load. An id of 0 means the sound is bound to no entity.
    m_Loading.push_back(Loading{serialId, soundAssetName, soundGroupName, params, bindingEntity ? bindingEntity->Id() : 0});
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, serialId](const std::string&, const Asset& asset, float duration, const UserData& ud) {
        OnLoaded(serialId, asset, duration, ud);
    };
    callbacks.failure = [this, serialId, soundGroupName](const std::string& asset, LoadResourceStatus,
                                                        const std::string& message, const UserData& ud) {
        auto it = std::find_if(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.serialId == serialId; });
        if (it == m_Loading.end()) return;
        // Read before the erase, which destroys the entry. A sound stopped while loading ends
        // silently, without a failure event.
        bool cancelled = it->cancelled;
        m_Loading.erase(it);
        if (!cancelled) Fail(serialId, asset, soundGroupName, message, ud);
    };
    m_Resource.LoadAsset(soundAssetName, AssetKind::Sound, priority, std::move(callbacks), std::move(userData));
    return serialId;
}

// Moves the entry out of the loading list, then finds a place in the group, then starts the voice.
// A cancelled entry ends here without an event. The group is looked up by name again, because the
// request was made in an earlier frame.
void SoundComponent::OnLoaded(int serialId, const Asset& asset, float duration, const UserData& userData) {
    auto it = std::find_if(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.serialId == serialId; });
    if (it == m_Loading.end()) return;
    Loading loading = std::move(*it);
    m_Loading.erase(it);
    if (loading.cancelled) return;
    SoundGroup* group = GetSoundGroup(loading.groupName);
    if (group == nullptr) {
        Fail(serialId, loading.assetName, loading.groupName, "Sound group '" + loading.groupName + "' is not exist.", userData);
        return;
    }
    // Free agent, else the weakest sound of the group if it may be replaced.
    std::vector<Playing*> inGroup;
    for (auto& p : m_Playing) {
        if (p.groupName == loading.groupName) inGroup.push_back(&p);
    }
    if (static_cast<int>(inGroup.size()) >= group->AgentCount()) {
        // On equal priorities min_element picks the first, and m_Playing is in starting order, so
        // the oldest of the weakest sounds is chosen.
        auto weakest = std::min_element(inGroup.begin(), inGroup.end(),
                                        [](Playing* a, Playing* b) { return a->params.Priority < b->params.Priority; });
        int weak = (*weakest)->params.Priority;
        // In a full group whose weakest sound has priority 0, a new sound of priority 1 replaces
        // it and one of priority -1 fails. A new sound of priority 0 gets in only if the group
        // does not protect equal priorities.
        bool replace = weak < loading.params.Priority ||
                       (weak == loading.params.Priority && !group->AvoidBeingReplacedBySamePriority());
        if (!replace) {
            Fail(serialId, loading.assetName, loading.groupName,
                 "Sound group '" + loading.groupName + "' has no free agent.", userData);
            return;
        }
        // The id is copied first because StopSound erases from m_Playing, after which the pointers
        // in inGroup must not be used.
        int victim = (*weakest)->serialId;
        StopSound(victim, 0);
    }
    AudioPlay play;
    play.groupName = loading.groupName;
    // The clip is shared with the output, so its bytes outlive the asset reference passed to this
    // call.
    play.clip = asset.Shared<BinaryAsset>();
    play.loop = loading.params.Loop;
    play.volume = group->EffectiveVolume(loading.params.VolumeInSoundGroup);
    play.fadeInSeconds = loading.params.FadeInSeconds;
    play.time = loading.params.Time;
    play.spatialBlend = loading.params.SpatialBlend;
    play.priority = loading.params.Priority;
    int voice = m_Output->Play(play);
    // Voice numbers are positive; zero or less means the output did not start the sound, and no
    // playing entry is made.
    if (voice <= 0) {
        Fail(serialId, loading.assetName, loading.groupName, "Sound '" + loading.assetName + "' can not be played.", userData);
        return;
    }
    m_Playing.push_back(Playing{serialId, loading.assetName, loading.groupName, loading.params, loading.bindingId, voice});
    auto* e = AcquireEvent<PlaySoundSuccessEventArgs>();
    e->SerialId = serialId;
    e->SoundAssetName = loading.assetName;
    e->Duration = duration;
    e->UserData = userData;
    m_Events.Fire(this, e);
}

void SoundComponent::Fail(int serialId, const std::string& asset, const std::string& group, const std::string& message,
                          const UserData& userData) {
    auto* e = AcquireEvent<PlaySoundFailureEventArgs>();
    e->SerialId = serialId;
    e->SoundAssetName = asset;
    e->SoundGroupName = group;
    e->ErrorMessage = message;
    e->UserData = userData;
    m_Events.Fire(this, e);
}

// A sound still loading is only flagged, since its request keeps running; the entry goes when the
// answer arrives. The fade applies to playing sounds alone. Stopping the same id twice returns
// false the second time.
bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    for (auto& l : m_Loading) {
        if (l.serialId == serialId && !l.cancelled) {
            l.cancelled = true;
            return true;
        }
    }
    auto it = std::find_if(m_Playing.begin(), m_Playing.end(), [&](auto& p) { return p.serialId == serialId; });
    if (it == m_Playing.end()) return false;
    m_Output->Stop(it->voice, fadeOutSeconds);
    m_Playing.erase(it);
    return true;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& p : m_Playing) m_Output->Stop(p.voice, fadeOutSeconds);
    m_Playing.clear();
}

void SoundComponent::StopAllLoadingSounds() {
    for (auto& l : m_Loading) l.cancelled = true;
}

bool SoundComponent::PauseSound(int serialId) {
    for (auto& p : m_Playing) {
        if (p.serialId == serialId) { m_Output->Pause(p.voice); return true; }
    }
    return false;
}

bool SoundComponent::ResumeSound(int serialId) {
    for (auto& p : m_Playing) {
        if (p.serialId == serialId) { m_Output->Resume(p.voice); return true; }
    }
    return false;
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.serialId == serialId && !l.cancelled; });
}

bool SoundComponent::IsPlayingSound(int serialId) const {
    return std::any_of(m_Playing.begin(), m_Playing.end(), [&](auto& p) { return p.serialId == serialId; });
}

std::vector<int> SoundComponent::GetAllLoadingSoundSerialIds() const {
    std::vector<int> ids;
    for (auto& l : m_Loading) {
        if (!l.cancelled) ids.push_back(l.serialId);
    }
    return ids;
}

std::vector<int> SoundComponent::GetAllPlayingSoundSerialIds() const {
    std::vector<int> ids;
    for (auto& p : m_Playing) ids.push_back(p.serialId);
    return ids;
}

// Recomputes each level from the sound's own stored volume and the group's current state, so
// repeated changes do not build on each other.
void SoundComponent::RefreshVolumes(const SoundGroup& group) {
    for (auto& p : m_Playing) {
        if (p.groupName == group.Name()) m_Output->SetVolume(p.voice, group.EffectiveVolume(p.params.VolumeInSoundGroup));
    }
}

void SoundComponent::Update() {
    // Without this callback, sounds bound to an entity keep playing whether or not the entity is
    // shown.
    if (m_IsEntityShown) {
        for (auto& p : m_Playing) {
            if (p.bindingId != 0 && !m_IsEntityShown(p.bindingId)) m_Output->Stop(p.voice, 0);
        }
    }
    // Removes entries whose voice the output no longer reports as playing. The loop above only
    // stops voices and leaves the erasing to this step, so m_Playing does not change while it is
    // being walked.
    m_Playing.erase(std::remove_if(m_Playing.begin(), m_Playing.end(), [&](auto& p) { return !m_Output->IsPlaying(p.voice); }),
                    m_Playing.end());
}

// Loading entries are flagged rather than cleared, so a late answer finds its entry cancelled and
// ends without playing or firing an event.
void SoundComponent::Shutdown() {
    StopAllLoadingSounds();
    StopAllLoadedSounds(0);
}

} // namespace Tovaro::Framework
