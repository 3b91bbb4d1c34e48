/*
 * Plays music and sounds picked by data table row, and applies mute and volume to sound groups
 * while writing them to the settings. Row ids are resolved through FindRow and group names through
 * FindGroup, and a miss in either is logged and ends the call early. The serial id of the current
 * track is one static value, set by PlayMusic and cleared by StopMusic, so a single track is
 * remembered whichever sound component is passed in.
 */
#include "shell/SoundExtension.h"

#include <fmt/format.h>

#include <string>

#include "data/AssetUtility.h"
#include "data/DRMusic.h"
#include "data/DRSound.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace Tovaro {

namespace {

// Null covers a missing data table component as well as a missing table, so callers need just one
// check and report each case as a row that can not be loaded.
template <typename Row>
const Row* FindRow(int id) {
    auto* tables = GameEntry::DataTable();
    if (tables == nullptr) return nullptr;
    auto* table = tables->GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Returns null after logging, so callers must test the result but need not log again. An empty
// name is turned away before the lookup.
Framework::SoundGroup* FindGroup(Framework::SoundComponent& sound, std::string_view name) {
    if (name.empty()) {
        Framework::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    auto* group = sound.GetSoundGroup(std::string(name));
    if (group == nullptr) Framework::Log::Warning("Sound group '{0}' is invalid.", name);
    return group;
}

// The pattern is a run-time value, so fmt can not check it at compile time and a malformed one
// throws when formatted. For group "Music" the mute key comes out as "Setting.MusicMuted".
std::string SettingKey(std::string_view format, std::string_view group) {
    return fmt::format(fmt::runtime(format), group);
}

} // namespace

std::optional<int> SoundExtension::PlayMusic(Framework::SoundComponent& soundComponent, int musicId,
                                             Framework::UserData userData) {
    // Stopping first uses the old serial id before it is overwritten below; afterwards the old
    // track could no longer be stopped through StopMusic.
    StopMusic(soundComponent);
    const DRMusic* row = FindRow<DRMusic>(musicId);
    if (row == nullptr) {
        Framework::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = 64;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    // The same duration is used for the fade-out in StopMusic, so when tracks change the old one
    // fades out over the second in which the new one fades in.
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0.0f;
    s_MusicSerialId = soundComponent.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music",
                                               Constant::AssetPriority::MusicAsset, params, nullptr,
                                               std::move(userData));
    return s_MusicSerialId;
}

// Does nothing when no track is remembered. Resetting the id makes a second call harmless, as the
// same serial id is not stopped twice.
void SoundExtension::StopMusic(Framework::SoundComponent& soundComponent) {
    if (!s_MusicSerialId) return;
    soundComponent.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

// Unlike PlayMusic, this does not remember the serial id, so StopMusic does not reach these
// sounds; a caller that wants to stop one, such as a looping row, must keep the returned id.
std::optional<int> SoundExtension::PlaySound(Framework::SoundComponent& soundComponent, int soundId,
                                             Framework::Entity* bindingEntity, Framework::UserData userData) {
    const DRSound* row = FindRow<DRSound>(soundId);
    if (row == nullptr) {
        Framework::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = row->SpatialBlend();
    return soundComponent.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound",
                                    Constant::AssetPriority::SoundAsset, params, bindingEntity, std::move(userData));
}

bool SoundExtension::IsMuted(Framework::SoundComponent& soundComponent, std::string_view soundGroupName) {
    auto* group = FindGroup(soundComponent, soundGroupName);
    return group == nullptr || group->Mute();
}

void SoundExtension::Mute(Framework::SoundComponent& soundComponent, std::string_view soundGroupName, bool mute) {
    auto* group = FindGroup(soundComponent, soundGroupName);
    if (group == nullptr) return;
    group->SetMute(mute);
    if (auto* setting = GameEntry::Setting()) {
        setting->SetBool(SettingKey(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
        setting->Save();
    }
}

float SoundExtension::GetVolume(Framework::SoundComponent& soundComponent, std::string_view soundGroupName) {
    auto* group = FindGroup(soundComponent, soundGroupName);
    return group == nullptr ? 0.0f : group->Volume();
}

void SoundExtension::SetVolume(Framework::SoundComponent& soundComponent, std::string_view soundGroupName, float volume) {
    auto* group = FindGroup(soundComponent, soundGroupName);
    if (group == nullptr) return;
    group->SetVolume(volume);
    if (auto* setting = GameEntry::Setting()) {
        // Stores the volume read back from the group, not the argument, so the saved value matches
        // what the group really holds.
        setting->SetFloat(SettingKey(Constant::Setting::SoundGroupVolume, soundGroupName), group->Volume());
        setting->Save();
    }
}

} // namespace Tovaro
