#pragma once
// A screen that pays a reward for a rewarded video. The bridge answers the screen that
// asked last, with the type it asked with.
#include <cstdint>

namespace Tovaro {

// The reward a video pays for.
enum class AdType : std::int32_t {
    GameFormRightAd = 0,
    LevelUp = 1,
    Offline = 2,
    FreeDiamond = 3,
    UnlockScene = 4,
    AdEarning = 5,
    ShopLobbyManager = 6,
    ShopDutyManager = 7,
};

class IAdSource;
// Tells every bridge that a screen is gone, so an answer arriving later is not sent to it.
void AdSourceDestroyed(const IAdSource* source);

class IAdSource {
public:
    IAdSource() = default;
    IAdSource(const IAdSource&) = default;
    IAdSource& operator=(const IAdSource&) = default;
    virtual ~IAdSource() { AdSourceDestroyed(this); }
    // `played`: watched to the end (false: it failed). A screen ignores a call whose type
    // is not its own or whose `played` is false.
    virtual void AdEvent(bool played, AdType adType) = 0;
};

} // namespace Tovaro
