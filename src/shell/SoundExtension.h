#pragma once
// The game's layer over the sound component: music and sounds by table id, and group
// mute/volume that are also kept in the settings.
#include <optional>
#include <string_view>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class Entity;
class SoundComponent;
} // namespace Tovaro::Framework

namespace Tovaro {

class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;

    // Stops the current music, then plays music row `musicId` in group "Music", looping.
    // None (and the old music stays stopped) when the row does not exist.
    static std::optional<int> PlayMusic(Framework::SoundComponent& soundComponent, int musicId,
                                        Framework::UserData userData = {});
    static void StopMusic(Framework::SoundComponent& soundComponent);
    // Plays sound row `soundId` in group "Sound"; it follows `bindingEntity` when given.
    static std::optional<int> PlaySound(Framework::SoundComponent& soundComponent, int soundId,
                                        Framework::Entity* bindingEntity = nullptr, Framework::UserData userData = {});

    // An empty or unknown group is logged: IsMuted answers true, GetVolume 0, and the
    // setters change nothing. The setters store "Setting.{group}Muted" / "Setting.{group}Volume"
    // and save the settings.
    static bool IsMuted(Framework::SoundComponent& soundComponent, std::string_view soundGroupName);
    static void Mute(Framework::SoundComponent& soundComponent, std::string_view soundGroupName, bool mute);
    static float GetVolume(Framework::SoundComponent& soundComponent, std::string_view soundGroupName);
    static void SetVolume(Framework::SoundComponent& soundComponent, std::string_view soundGroupName, float volume);

    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

private:
    static inline std::optional<int> s_MusicSerialId;
};

} // namespace Tovaro
