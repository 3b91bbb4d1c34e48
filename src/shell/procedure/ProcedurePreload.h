#pragma once
// Loads the configuration, four sprite atlases, the 28 data tables, the dictionary and
// the font, and moves on once every one of them has succeeded. A failure leaves its flag
// down, so the game stays here.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedurePreload : public ProcedureBase {
public:
    static constexpr std::array<std::string_view, 28> DataTableNames = {
        "Scene", "Entity", "Materail", "Burger", "Customer", "Param", "PlayerLevel", "CustomerUpgrade",
        "PriceUpgrade", "SpeedUpgrade", "UIForm", "BurgerPrefab", "Parts", "Earning", "Coin", "Diamond",
        "VipLevel", "SuperBurgerLevel", "IAP", "Sound", "Music", "Task", "Acheive", "Map", "Treasure",
        "Challenge", "ChallengeTask", "ChallengeItem",
    };

    bool UseNativeDialog() const override { return true; }

    // Load flags by key ("Config.DefaultConfig", "UI", "DataTable.Scene", ...).
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(std::string_view configName);
    void LoadSpriteAtlas(std::string_view atlasName);
    void LoadDataTable(std::string_view dataTableName);
    void LoadDictionary(std::string_view dictionaryName);
    void LoadFont(std::string_view fontName);
    void Subscribe(int id, void (ProcedurePreload::*handler)(const Framework::GameEventArgs&));

    void OnLoadConfigSuccess(const Framework::GameEventArgs& e);
    void OnLoadConfigFailure(const Framework::GameEventArgs& e);
    void OnLoadDataTableSuccess(const Framework::GameEventArgs& e);
    void OnLoadDataTableFailure(const Framework::GameEventArgs& e);
    void OnLoadDictionarySuccess(const Framework::GameEventArgs& e);
    void OnLoadDictionaryFailure(const Framework::GameEventArgs& e);

    std::map<std::string, bool> m_LoadedFlag;
    std::map<int, Framework::EventToken> m_Subscriptions;
};

} // namespace Tovaro
