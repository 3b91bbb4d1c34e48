/*
 * Holds the state of the burger screen: the shown burger, its station index and the objects
 * created for it. OnInit must have filled the view pointers before OnOpen runs, and OnClose takes
 * back what OnOpen set up. In between, clicks and events change the stored data or the burger and
 * then call UpdateUI. Created rows and pictures are kept as references because they can be
 * destroyed while a load or a routine is still waiting.
 */
#pragma once
// The upgrade screen of one burger: picture for its level, name, level, star rank, price,
// assembly time and ingredients; buys the next level with coins and steps through the
// scene's burgers.
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "ui/UGuiForm.h"

namespace Tovaro::Engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class DRBurger;

class BurgerForm : public UGuiForm {
public:
    // The buy button sits at the tutorial's path below this holder.
    static constexpr const char* kLevelButtonContPath = "Panel_Frame/Image_Button_Levelup";

    BurgerForm() = default;
    // Copies the values that ReadFields supplies and nothing else. View pointers, burger and event
    // token start empty, so a copy does not act on the source's views and needs its own OnInit.
    BurgerForm(const BurgerForm& other)
        : UGuiForm(other), BurgerStarEnableImages(other.BurgerStarEnableImages),
          BurgerStarDisableImages(other.BurgerStarDisableImages), _LevelCurrStar(other._LevelCurrStar) {}

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void ReadFields(const Engine::FieldReader& fields) override;

    // The station index must be set before the call, since the lock state is read through it. Null
    // changes nothing.
    void ChangeBurger(const DRBurger* burger);
    void UpdateUI(bool isInit, bool buttonClicked);
    void OnLevelUpClicked();
    void OnCloseClicked();
    // The back key closes the form as its close button does.
    void AndroidBackButtonClicked() override { OnCloseClicked(); }

    const DRBurger* Burger() const { return mBurger; }
    int WorkStationIndex() const { return workStationIndex; }

    // The view pointers are null until OnInit and refer to objects of the form's own hierarchy.
    Engine::Text* BurgerNameText = nullptr;
    Engine::SceneObject* BurgerLockedImage = nullptr;
    Engine::Slider* LevelSlider = nullptr;
    Engine::Text* LevelText = nullptr;
    Engine::Text* PriceText = nullptr;
    Engine::Text* TimeText = nullptr;
    Engine::SceneObject* ResourceListPanel = nullptr;
    Engine::Button* CloseButton = nullptr;
    Engine::SceneObject* MatItem = nullptr;
    Engine::SceneObject* LevelButtonCont = nullptr;
    Engine::Button* ButtonLevelUp = nullptr;
    Engine::SceneObject* DisabledButton = nullptr;
    Engine::SceneObject* NoCoinButton = nullptr;
    Engine::SceneObject* MaxPanel = nullptr;
    Engine::SceneObject* BurgerCont = nullptr;
    Engine::SceneObject* DisableButtonCont = nullptr;
    // Sprite names ("UI/Icon_Star"), indexed by star.
    std::vector<std::string> BurgerStarEnableImages;
    std::vector<std::string> BurgerStarDisableImages;
    Engine::Image* LevelCurrStarImage = nullptr;
    Engine::Image* LevelNextStarImage = nullptr;
    Engine::Text* LevelNextRemainText = nullptr;
    Engine::Text* LevelNextPriceText = nullptr;
    Engine::SceneObject* LevelNextPriceArrowImage = nullptr;
    Engine::Text* LevelNextCDText = nullptr;
    Engine::SceneObject* LevelNextCDArrowImage = nullptr;
    Engine::Text* LevelNextInfoText = nullptr;
    Engine::Button* PrevBurgerButton = nullptr;
    Engine::Button* NextBurgerButton = nullptr;

private:
    int StarIndex(int level) const;
    void TitleAndNavigation();
    void SetMaterial(Engine::SceneObject* item, int position, const class DRMaterail& mat, bool locked);
    void DestroyPicture();
    void LoadPicture(int prefabId, std::string prefab, bool clicked);
    void FireBurgerUpgrade();
    void FireCommon(int type);
    void FireGuide(int type, bool withForm);
    Engine::Routine DelayedLoad(int prefabId, std::string prefab);
    Engine::Routine UnlockLater(Engine::ObjectRef item, int position, const DRMaterail* mat);
    Engine::Routine StarRoutine(int n);
    std::string StarSprite(const std::vector<std::string>& sprites, int index) const;

    // Not owned. Null until an opening supplies a burger; UpdateUI does nothing until then.
    const DRBurger* mBurger = nullptr;
    // Moves in step with mBurger, one station per burger.
    int workStationIndex = 0;
    bool burgerUnlocked = false;
    // Star of the last draw with an unlocked burger; -1 if none was drawn.
    int _LevelCurrStar = 0;
    bool _PlayAnimation = false;
    // Label texts as they were before any number was filled in.
    std::string levelFormat;
    std::string unlockBurgerLevelFormat;
    Engine::Text* disableButtonText = nullptr;
    // The row of ingredient j, counted from 1, is at index j - 1.
    std::vector<Engine::ObjectRef> materials;
    std::vector<Engine::ObjectRef> dynamicBurgerList;
    // Row id of the picture on screen, 0 for none. An equal id saves a reload.
    int prevDynBurgerPrefabId = 0;
    int m_PictureRequest = 0; // newer loads win over older ones
    Framework::EventToken m_BurgerOutToken = 0;
};

} // namespace Tovaro
