#pragma once
// Form ids: each value is the Id of the form's row in the UIForm table.
#include <cstdint>

namespace Tovaro {

enum class UIFormId : std::int32_t {
    Undefined = 0,
    GameForm = 1,
    BurgerForm = 2,
    LevelUpForm = 3,
    TipMessageForm = 4,
    OfflineEarning = 5,
    SwitchScene = 6,
    ShopForm = 7,
    SettingForm = 8,
    ReviewForm = 9,
    TaskForm = 10,
    AdEarningForm = 11,
    LoadingForm = 12,
    NewGiftForm = 13,
    AchievementForm = 14,
    BossForm = 15,
    PauseForm = 16,
    BossShowForm = 17,
    CollectionForm = 18,
};

} // namespace Tovaro
