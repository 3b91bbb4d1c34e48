#pragma once
// The values that integer cells of the progression, shop and ingredient tables stand for.
namespace Tovaro {

enum class TaskType : int {
    PlayerLevelTask = 1,
    FunctionLevelTask = 2,
    BurgerLevelTask = 3,
    SpecialTask = 4,
};

enum class TaskConditionType : int {
    None = 0,
    Task = 1,
    Level = 2,
};

enum class TaskRewardType : int {
    Coin = 1,
    Diamond = 2,
};

enum class TreasureType : int {
    Copper = 1,
    Silver = 2,
    Golden = 3,
};

enum class RewardType : int {
    Coin = 1,
    Diamond = 2,
    Props = 3,
};

enum class ChallengeType : int {
    BurgerCount = 1,
    StarBurgerCount = 2,
    GoldenBurgerCount = 3,
};

enum class PropertyType : int {
    SpeedUpMaking = 1,
    GolderBuger = 2,
    VIPBurger = 3,
    SpeedUpConveyor = 4,
};

// Ingredient types of the ingredient table.
enum class MaterailType : int {
    HamburgTop = 0,
    Main = 1,
    Auxiliary = 2,
    Flavour = 3,
};

} // namespace Tovaro
