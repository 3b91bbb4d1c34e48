/*
 * Shows one burger at a time and sells its next level for coins. OnInit finds the views and OnOpen
 * takes the burger and its station index. After that UpdateUI redraws the screen from the stored
 * level and coins, whether the cause is opening, stepping to a neighbour, a purchase or a
 * BurgerOutEvent. Pictures, sprites and unlock effects arrive later through callbacks and
 * routines, so these hold object references and test them before touching a view. OnClose gives
 * the labels their format texts back, which the next OnOpen reads again.
 */
#include "ui/BurgerForm.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRBurgerPrefab.h"
#include "data/DRMaterail.h"
#include "data/ItemResourceHelper.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "platform/numeric/FixedFormat.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/GuideInstance.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/Pair.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/ProgressionEvents.h"
#include "ui/UIExtension.h"

namespace Tovaro {

namespace {

// The list has no layout of its own: item j (from 1) sits below the ones before it, from the top.
void StackInList(Engine::SceneObject& item, int j) {
    auto* rt = item.transform().rectTransform();
    if (!rt) return;
    constexpr float kGap = 8;
    // Anchor and pivot both sit at the top centre, so the offset is counted down from the panel's
    // top edge. With rows 100 high and the gap of 8, item 1 is at 0, item 2 at -108 and item 3 at
    // -216.
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->SetAnchoredPosition({0, -static_cast<float>(j - 1) * (rt->sizeDelta.y + kGap)});
}

using UIExtension::SetText;
using UIExtension::Show;
Engine::Text* LabelOf(Engine::SceneObject* o) { return o ? o->GetComponentInChildren<Engine::Text>(true) : nullptr; }
// A null item, an unknown path and an object without the component all give null, so callers need
// one test on the result.
Engine::Text* TextAt(Engine::SceneObject* item, std::string_view path) {
    auto* o = item ? item->Find(path) : nullptr;
    return o ? o->GetComponent<Engine::Text>() : nullptr;
}
Engine::Image* ImageAt(Engine::SceneObject* item, std::string_view path) {
    auto* o = item ? item->Find(path) : nullptr;
    return o ? o->GetComponent<Engine::Image>() : nullptr;
}
// Fixed to one decimal, so 2.5 becomes "2.5s". Current and next time go through here and can be
// compared at a glance.
std::string Seconds(float s) { return Numeric::FormatFixed(s, 1) + "s"; }

// Dereferences without a test, so persistent data must exist. OnOpen and UpdateUI check that
// before they call it.
PersistentDataComponent& Data() { return *GameEntry::PersistentData(); }

const Engine::Color kNameUnlocked{0.16f, 0.16f, 0.16f, 1};
const Engine::Color kLockedGrey{0.89f, 0.89f, 0.89f, 1};
const Engine::Color kValueUnlocked{0.5137255f, 0.8392158f, 0.1960784f, 1};
// Byte values divided by 255 give channels from 0 to 1; 0xac is 172, so red is about 0.67.
const Engine::Color kMaxColour{0xac / 255.0f, 0x53 / 255.0f, 0x20 / 255.0f, 1};
const Engine::Color kBlack{0, 0, 0, 1};

} // namespace

void BurgerForm::ReadFields(const Engine::FieldReader& fields) {
    UGuiForm::ReadFields(fields);
    fields.Read("BurgerStarEnableImages", BurgerStarEnableImages);
    fields.Read("BurgerStarDisableImages", BurgerStarDisableImages);
    // The starting star comes from the stored fields too. A value of -1 means no star has been
    // shown yet, and UpdateUI then does not treat the first star as a change.
    fields.Read("LevelCurrStar", _LevelCurrStar);
}

void BurgerForm::OnInit(const Framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    BurgerNameText = FindView<Engine::Text>("BurgerNameText");
    BurgerLockedImage = FindChild("BurgerLockedImage");
    LevelSlider = FindView<Engine::Slider>("LevelSlider");
    LevelText = FindView<Engine::Text>("LevelText");
    PriceText = FindView<Engine::Text>("PriceText");
    TimeText = FindView<Engine::Text>("TimeText");
    ResourceListPanel = FindChild("ResourceListPanel");
    CloseButton = FindView<Engine::Button>("CloseButton");
    MatItem = FindChild("MatItem");
    LevelButtonCont = FindChild(kLevelButtonContPath);
    // Looked up by the tutorial's own path constant, so the guide and this form address the same
    // button.
    ButtonLevelUp = FindView<Engine::Button>(GuideInstance::kBurgerLevelUpPath);
    DisabledButton = FindChild("DisabledButton");
    NoCoinButton = FindChild("NoCoinButton");
    MaxPanel = FindChild("MaxPanel");
    BurgerCont = FindChild("BurgerCont");
    DisableButtonCont = FindChild("DisableButtonCont");
    LevelCurrStarImage = FindView<Engine::Image>("LevelCurrStarImage");
    LevelNextStarImage = FindView<Engine::Image>("LevelNextStarImage");
    LevelNextRemainText = FindView<Engine::Text>("LevelNextRemainText");
    LevelNextPriceText = FindView<Engine::Text>("LevelNextPriceText");
    LevelNextPriceArrowImage = FindChild("LevelNextPriceArrowImage");
    LevelNextCDText = FindView<Engine::Text>("LevelNextCDText");
    LevelNextCDArrowImage = FindChild("LevelNextCDArrowImage");
    LevelNextInfoText = FindView<Engine::Text>("LevelNextInfoText");
    PrevBurgerButton = FindView<Engine::Button>("PrevBurgerButton");
    NextBurgerButton = FindView<Engine::Button>("NextBurgerButton");
    // Derived from DisabledButton, so it has to follow that lookup.
    disableButtonText = LabelOf(DisabledButton);
}

// The type is passed as a plain int, which keeps the event enums out of the header; the cast back
// happens here.
void BurgerForm::FireCommon(int type) {
    auto* events = GameEntry::Event();
    if (!events) return;
    auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
    e->EventType = static_cast<CommonEventType>(type);
    // Pooled events can be reused, so a field this sender does not fill is cleared or it could
    // carry a value from an earlier event.
    e->ExtraData.reset();
    events->Fire(this, e);
}

void BurgerForm::FireGuide(int type, bool withForm) {
    auto* events = GameEntry::Event();
    if (!events) return;
    auto* e = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
    e->Type = static_cast<GuideEventType>(type);
    // Sent as the base pointer, so a receiver needs to know UGuiForm but not this class.
    if (withForm) e->Data = static_cast<UGuiForm*>(this);
    else e->Data.reset();
    events->Fire(this, e);
}

// A purchase that also changes the picture sends this twice: once from OnLevelUpClicked and again
// from LoadPicture when the new picture is in place. Listeners have to cope with both.
void BurgerForm::FireBurgerUpgrade() {
    auto* events = GameEntry::Event();
    if (!events || !mBurger) return;
    auto* e = Framework::ReferencePool::Acquire<BurgerUpgradeEvent>();
    e->BurgerId = mBurger->Id();
    events->Fire(this, e);
}

void BurgerForm::OnOpen(const Framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    Global::BurgerFormOpened = true;
    materials.clear();
    prevDynBurgerPrefabId = 0;
    dynamicBurgerList.clear();
    dynamicBurgerList.reserve(4);
    // The label's own text serves as the format. It must be read before UpdateUI writes a number
    // into it, and OnClose puts it back for the next opening.
    if (LevelText) levelFormat = LevelText->text;
    if (disableButtonText) unlockBurgerLevelFormat = disableButtonText->text;

    // Without this argument the burger and station of the previous opening stay in use.
    if (auto* arg = userData.Value<Pair<const DRBurger*, int>>()) {
        mBurger = arg->First;
        workStationIndex = arg->Second;
    }
    burgerUnlocked = GameEntry::PersistentData() && Data().WorkStationIsUnlock(workStationIndex);

    if (auto* shadow = Engine::Tweens::First(gameObject(), "Shadow_In", true)) shadow->DORestart();
    if (auto* frameIn = Engine::Tweens::First(gameObject(), "Frame_In", true)) {
        // Registered before the restart so that this run's completion is caught. The object
        // reference is tested first, since the form may be gone by the time the tween ends.
        frameIn->OnNextComplete([this, self = Engine::ObjectRef(gameObject())] {
            if (self.Get() && Available()) FireGuide(static_cast<int>(GuideEventType::BurgerFormOpen), true);
        });
        frameIn->DORestart();
    }

    Bind(CloseButton, [this] { OnCloseClicked(); });
    if (auto* events = GameEntry::Event())
        m_BurgerOutToken = events->Subscribe(BurgerOutEvent::EventId(), [this](void*, const Framework::GameEventArgs&) {
            // Coins came in: the buy button may have become affordable.
            if (Available()) UpdateUI(false, false);
        });

    TitleAndNavigation();
    UpdateUI(true, false);
    // Has to come after TitleAndNavigation, which shows the button whenever there is a next
    // burger. Until the tutorial step is passed it stays hidden here; a click on the buy button
    // brings it back.
    if (!GuideInstance::Instance().HasPassGuide(GuideStepEnum::BurgerLevelUp)) Show(NextBurgerButton, false);
    Bind(PrevBurgerButton, [this] {
        if (!mBurger) return;
        // Station index and burger move together. The index goes first because ChangeBurger reads
        // the lock state of the new station through it.
        --workStationIndex;
        ChangeBurger(mBurger->PreviousBurger());
    });
    Bind(NextBurgerButton, [this] {
        if (!mBurger) return;
        ++workStationIndex;
        ChangeBurger(mBurger->NextBurger());
    });
}

void BurgerForm::TitleAndNavigation() {
    if (!mBurger) return;
    SetText(BurgerNameText, LocalizeFormatHelper::GetLocalizedString(mBurger->Name()));
    // At either end of the chain the neighbour is null and its arrow disappears.
    Show(PrevBurgerButton, mBurger->PreviousBurger() != nullptr);
    Show(NextBurgerButton, mBurger->NextBurger() != nullptr);
}

// Swaps the burger without reopening the form. Null is ignored, which leaves the current burger on
// screen.
void BurgerForm::ChangeBurger(const DRBurger* burger) {
    if (!burger) return;
    mBurger = burger;
    // Also resets the remembered prefab id, so UpdateUI loads a picture for the new burger, and
    // outdates a load still running for the old one.
    DestroyPicture();
    burgerUnlocked = Data().WorkStationIsUnlock(workStationIndex);
    TitleAndNavigation();
    // The rows belong to the old burger. They go before UpdateUI runs with isInit set, which
    // creates a fresh set and appends it to this list.
    for (auto& ref : materials)
        if (auto* o = ref.Get()) o->Destroy();
    materials.clear();
    UpdateUI(true, false);
}

// Gives the index of the last ingredient whose level has been reached, or 0 if none has. With
// ingredient levels 0, 5 and 10, level 7 gives 1 and level 10 gives 2.
int BurgerForm::StarIndex(int level) const {
    const auto mats = mBurger->GetInnerMaterials();
    int s = 0;
    for (int k = 0; k < static_cast<int>(mats.size()); ++k)
        if (mats[k]->Level() <= level) s = k;
    return s;
}

// An index outside the list takes the nearest end: with three sprites, 5 uses the last and -1 the
// first. The empty list is handled first because clamp needs a valid range.
std::string BurgerForm::StarSprite(const std::vector<std::string>& sprites, int index) const {
    if (sprites.empty()) return {};
    return sprites[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sprites.size()) - 1))];
}

void BurgerForm::DestroyPicture() {
    for (auto& ref : dynamicBurgerList)
        if (auto* o = ref.Get()) o->Destroy();
    dynamicBurgerList.clear();
    prevDynBurgerPrefabId = 0;
    // Raising the counter outdates loads already under way, so a late answer cannot put a picture
    // back.
    ++m_PictureRequest;
}

void BurgerForm::LoadPicture(int prefabId, std::string prefab, bool clicked) {
    // The callback keeps this number and compares it on arrival. If request 3 is still loading
    // when request 4 starts, the answer to 3 finds the counter at 4 and is dropped.
    const int request = ++m_PictureRequest;
    ItemResourceHelper::SharedInstance().LoadPrefab(
        AssetUtility::GetUIBurgerAssets(prefab),
        [this, request, prefabId, clicked, self = Engine::ObjectRef(gameObject()),
         cont = Engine::ObjectRef(BurgerCont)](ItemResourceHelper::Prefab t) {
            // Dropped when the form or its picture holder is gone, or a newer picture was asked.
            if (!t || !self.Get() || !cont.Get() || request != m_PictureRequest) return;
            // The old picture goes only now that its successor is loaded, so the holder is not
            // empty while waiting.
            for (auto& ref : dynamicBurgerList)
                if (auto* o = ref.Get()) o->Destroy();
            dynamicBurgerList.clear();
            dynamicBurgerList.emplace_back(Engine::Instantiate(*t, cont.Get()));
            prevDynBurgerPrefabId = prefabId;
            if (clicked) FireBurgerUpgrade();
        });
}

// The prefab name is taken by value, because the routine goes on after the caller's variables are
// gone.
Engine::Routine BurgerForm::DelayedLoad(int prefabId, std::string prefab) {
    co_await Engine::WaitForSeconds(0.8);
    LoadPicture(prefabId, std::move(prefab), true);
}

// With isInit the ingredient rows are created and the picture is loaded at once. With
// buttonClicked the rows are reused, and picture, star and unlock effects are left to delayed
// routines. With neither, as after a BurgerOutEvent, the values are redrawn and the picture stays.
void BurgerForm::UpdateUI(bool isInit, bool buttonClicked) {
    if (!mBurger || !GameEntry::PersistentData()) return;
    const int L = Data().GetBurgerLevel(mBurger->Id());
    const int M = mBurger->MaxLevel();
    const auto mats = mBurger->GetInnerMaterials();
    const int s = StarIndex(L);
    // Level at which star k begins. Past the last ingredient it is the maximum level, so the last
    // stretch of the slider runs up to M.
    auto star = [&](int k) { return k >= 0 && k < static_cast<int>(mats.size()) ? mats[k]->Level() : M; };

    // 1. Picture.
    if ((isInit || buttonClicked) && burgerUnlocked) {
        const DRBurgerPrefab* best = nullptr;
        if (auto* tables = GameEntry::DataTable())
            if (auto* table = tables->GetDataTable<DRBurgerPrefab>())
                for (const DRBurgerPrefab* r : table->GetAllDataRows())
                    if (r->BurgerId() == mBurger->Id() && r->Level() <= L && (!best || r->Level() > best->Level())) best = r;
        // Many levels share a picture; nothing is loaded while the row stays the same.
        if (best && best->Id() != prevDynBurgerPrefabId) {
            if (buttonClicked) StartRoutine(DelayedLoad(best->Id(), best->Prefab()));
            else LoadPicture(best->Id(), best->Prefab(), false);
        }
    }

    // 2. Star.
    if (burgerUnlocked) {
        // Compares with the star of the previous draw, so it must run before the new one is
        // stored. The ingredient step below reads the result.
        _PlayAnimation = _LevelCurrStar != -1 && _LevelCurrStar != s;
        _LevelCurrStar = s;
        // After a click the old star stays up for now; StarRoutine swaps it once the zoom has had
        // its time.
        if (!buttonClicked && LevelCurrStarImage) LevelCurrStarImage->SetSprite(StarSprite(BurgerStarEnableImages, s));
    }
    Show(LevelCurrStarImage, burgerUnlocked);

    const float time = mBurger->GetMakingTimeByBurgerLevel(L);
    SetText(TimeText, Seconds(time));
    if (L < M) {
        // 3. Below the maximum.
        if (LevelNextInfoText) {
            LevelNextInfoText->text = LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Star_Rank"), star(s + 1));
            LevelNextInfoText->color = kBlack;
        }
        Show(LevelNextStarImage, true);
        Show(MaxPanel, false);
        SetText(LevelText, LocalizeFormatHelper::FormatValue(levelFormat, L));
        // The bar covers the stretch between two stars. If star s begins at level 1 and the next
        // at 10, level 4 gives 3 / 9, about a third. A span of zero would divide by zero, hence
        // the test.
        const int span = star(s + 1) - star(s);
        if (LevelSlider) LevelSlider->SetValue(span > 0 ? static_cast<float>(L - star(s)) / static_cast<float>(span) : 0.0f);
        const float nextTime = mBurger->GetMakingTimeByBurgerLevel(L + 1);
        const bool timeChanges = nextTime != time;
        Show(LevelNextCDText, timeChanges);
        Show(LevelNextCDArrowImage, timeChanges);
        if (timeChanges) SetText(LevelNextCDText, Seconds(nextTime));
        if (burgerUnlocked) {
            Show(BurgerLockedImage, false);
            const BigInteger cost = mBurger->UpgradeCost(L);
            // The cost goes on both buttons, since which of the two is visible depends on the
            // coins.
            if (ButtonLevelUp) SetText(LabelOf(ButtonLevelUp->gameObject()), cost.CustomString());
            SetText(LabelOf(NoCoinButton), cost.CustomString());
            if (isInit) Bind(ButtonLevelUp, [this] { OnLevelUpClicked(); });
            // Exactly enough coins counts as affordable, the same limit OnLevelUpClicked applies.
            if (cost <= Data().GetCoinCount()) {
                Show(DisableButtonCont, false);
                Show(MaxPanel, false);
            } else {
                Show(DisableButtonCont, true);
                Show(MaxPanel, false);
                Show(DisabledButton, false);
                Show(NoCoinButton, true);
            }
        } else {
            Show(DisableButtonCont, true);
            Show(BurgerLockedImage, true);
            Show(DisabledButton, true);
            Show(NoCoinButton, false);
            // Replaces the level and slider value written further up: a locked burger shows level
            // 0 and an empty bar, and its button names the player level it needs.
            SetText(LevelText, LocalizeFormatHelper::FormatValue(levelFormat, 0));
            if (LevelSlider) LevelSlider->SetValue(0);
            SetText(disableButtonText, LocalizeFormatHelper::FormatValue(unlockBurgerLevelFormat, mBurger->NeedPlayerLevel()));
        }
    } else {
        // 4. At the maximum.
        if (buttonClicked) PlaySound(3);
        if (LevelSlider) LevelSlider->SetValue(1);
        SetText(LevelText, LocalizeFormatHelper::FormatValue(levelFormat, L));
        Show(LevelNextCDText, false);
        Show(LevelNextCDArrowImage, false);
        if (LevelNextInfoText) {
            LevelNextInfoText->text = LocalizeFormatHelper::GetLocalizedString("Burger_Max");
            LevelNextInfoText->color = kMaxColour;
        }
        Show(MaxPanel, true);
        Show(DisableButtonCont, false);
        Show(BurgerLockedImage, false);
        // After a click the next star is left alone, because StarRoutine hides it when the level
        // brings a star.
        if (!buttonClicked) Show(LevelNextStarImage, false);
    }

    // 5. Ingredients.
    BigInteger counted;
    // Counts the listed ingredients from 1. Ingredients below level 1 get no row and are skipped
    // in each pass, so j - 1 stays the right index into materials. The same number selects the
    // star sprite in SetMaterial.
    int j = 1;
    for (const DRMaterail* mat : mats) {
        if (mat->Level() < 1) continue;
        Engine::SceneObject* item = nullptr;
        if (isInit) {
            if (MatItem && ResourceListPanel) {
                item = Engine::Instantiate(*MatItem, ResourceListPanel);
                item->SetActive(true);
                StackInList(*item, j);
                materials.emplace_back(item);
                // The sprite arrives later, when the row may already be destroyed. The reference
                // then yields null, which ImageAt accepts.
                Engine::ObjectRef ref(item);
                ItemResourceHelper::SharedInstance().LoadSpriteFromBurger(mat->Image(), [ref](ItemResourceHelper::Sprite sprite) {
                    if (auto* img = ImageAt(ref.Get(), "Image_adds_background/Image_Materail"); img && sprite) img->SetSprite(sprite);
                });
            }
        } else if (j - 1 < static_cast<int>(materials.size())) {
            item = materials[static_cast<std::size_t>(j - 1)].Get();
        }
        if (item) {
            auto* lockStar = item->Find("Image_star_lock");
            // A visible lock star means this row has not been opened yet, so rows unlocked earlier
            // do not replay the effect. Other rows are simply set to their state.
            if (buttonClicked && lockStar && lockStar->activeSelf() && L >= mat->Level() && _PlayAnimation)
                StartRoutine(UnlockLater(Engine::ObjectRef(item), j, mat));
            else
                SetMaterial(item, j, *mat, L < mat->Level());
        }
        if (L >= mat->Level()) counted += mat->Price();
        ++j;
    }

    // 6. Prices (without the price-upgrade factor).
    const BigInteger shown = mBurger->Price(L) + counted;
    SetText(PriceText, shown.CustomString());
    if (L < M) {
        SetText(LevelNextPriceText, (shown + (mBurger->Price(L + 1) - mBurger->Price(L))).CustomString());
        Show(LevelNextPriceText, true);
        Show(LevelNextPriceArrowImage, true);
    } else {
        Show(LevelNextPriceText, false);
        Show(LevelNextPriceArrowImage, false);
    }
}

// Writes both star images but shows just one of them, so a row can switch between locked and open
// by calling this again.
void BurgerForm::SetMaterial(Engine::SceneObject* item, int position, const DRMaterail& mat, bool locked) {
    if (auto* name = TextAt(item, "Text_Name")) {
        name->text = LocalizeFormatHelper::GetLocalizedString(mat.Name());
        name->color = locked ? kLockedGrey : kNameUnlocked;
    }
    if (auto* value = TextAt(item, "Text_Value")) {
        value->text = "+" + mat.Price().CustomString();
        value->color = locked ? kLockedGrey : kValueUnlocked;
    }
    Show(item->Find("Image_adds_background/Image_locked"), locked);
    if (auto* img = ImageAt(item, "Image_star")) {
        img->SetSprite(StarSprite(BurgerStarEnableImages, position));
        Show(img, !locked);
    }
    if (auto* img = ImageAt(item, "Image_star_lock")) {
        img->SetSprite(StarSprite(BurgerStarDisableImages, position));
        Show(img, locked);
    }
}

// Waits as long as DelayedLoad does, so the row opens about when the new picture is asked for. If
// ChangeBurger or OnClose destroyed the row meanwhile, it ends quietly.
Engine::Routine BurgerForm::UnlockLater(Engine::ObjectRef item, int position, const DRMaterail* mat) {
    co_await Engine::WaitForSeconds(0.8);
    auto* o = item.Get();
    if (!o) co_return;
    SetMaterial(o, position, *mat, false);
    PlaySound(4);
    Engine::Tweens::RestartById(o, "Unlock", true);
    if (BurgerCont)
        if (auto* flash = BurgerCont->Find("Image_Flash")) Engine::Tweens::RestartById(flash, "Flash_In");
}

// Finishes the star change that UpdateUI left open after a click; n is the level just bought. The
// tweens are rewound so that the images are back at their start for the next star.
Engine::Routine BurgerForm::StarRoutine(int n) {
    co_await Engine::WaitForSeconds(0.9);
    if (!mBurger) co_return;
    if (n >= mBurger->MaxLevel()) Show(LevelNextStarImage, false);
    if (LevelCurrStarImage) LevelCurrStarImage->SetSprite(StarSprite(BurgerStarEnableImages, StarIndex(n)));
    if (LevelNextStarImage) Engine::Tweens::RewindAll(LevelNextStarImage->gameObject(), false);
    if (LevelCurrStarImage) Engine::Tweens::RewindAll(LevelCurrStarImage->gameObject(), false);
}

// Buys one level. Coins and level are stored before UpdateUI runs, because that method draws from
// the stored values and not from anything passed to it.
void BurgerForm::OnLevelUpClicked() {
    PlaySound(5);
    if (!mBurger) return;
    const int L = Data().GetBurgerLevel(mBurger->Id());
    const BigInteger coins = Data().GetCoinCount();
    const BigInteger cost = mBurger->UpgradeCost(L);
    if (!GuideInstance::Instance().HasPassGuide(GuideStepEnum::BurgerLevelUp)) Show(NextBurgerButton, true);
    // A maxed or locked burger has nothing to buy (the button is hidden then anyway).
    if (L >= mBurger->MaxLevel() || !burgerUnlocked) return;
    // Coins are compared again here because the button may have been drawn with another balance.
    // The screen then changes to the state without enough coins and nothing is stored.
    if (cost > coins) {
        Show(DisableButtonCont, true);
        Show(MaxPanel, false);
        Show(DisabledButton, false);
        Show(NoCoinButton, true);
        return;
    }
    Data().SetCoinCount(coins - cost);
    int n = L + 1;
    // A new star is due when an ingredient unlocks at exactly the bought level. The event goes out
    // before SetBurgerLevel, so a listener called at once still reads the old level.
    for (const DRMaterail* mat : mBurger->GetInnerMaterials())
        if (mat->Level() == n) {
            FireCommon(static_cast<int>(CommonEventType::GotNewStar));
            if (LevelNextStarImage) Engine::Tweens::RestartById(LevelNextStarImage->gameObject(), "Star_Zoom");
            StartRoutine(StarRoutine(n));
            break;
        }
    if (n >= mBurger->MaxLevel()) {
        FireCommon(static_cast<int>(CommonEventType::BurgerReachMaxLevel));
        n = mBurger->MaxLevel();
    }
    // Must precede CoinsSpent and UpdateUI, which would otherwise work with the old level.
    Data().SetBurgerLevel(mBurger->Id(), n);
    FireCommon(static_cast<int>(CommonEventType::CoinsSpent));
    UpdateUI(false, true);
    if (PriceText) Engine::Tweens::RestartById(PriceText->gameObject(), "Level_Up");
    FireBurgerUpgrade();
    if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_BugerLevelUp(n, Data().GetPlayerLevel(), mBurger->Id());
}

void BurgerForm::OnCloseClicked() {
    FireGuide(static_cast<int>(GuideEventType::BurgerFormClose), false);
    PlaySound(5);
    if (auto* frameOut = Engine::Tweens::First(gameObject(), "Frame_Out", true)) frameOut->DORestart();
    // The form closes when this tween has finished, so the fade can be seen. Without the tween
    // nothing would ever call back, so it closes at once.
    auto* shadowOut = Engine::Tweens::First(gameObject(), "Shadow_Out");
    if (!shadowOut) {
        Close();
        return;
    }
    shadowOut->OnNextComplete([this, self = Engine::ObjectRef(gameObject())] {
        if (self.Get() && Available()) Close();
    });
    shadowOut->DORestart();
}

void BurgerForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Global::BurgerFormOpened = false;
    // Otherwise the next OnOpen would take a text that already contains a number as its format,
    // and later levels would not appear in it.
    if (LevelText) LevelText->text = levelFormat;
    if (disableButtonText) disableButtonText->text = unlockBurgerLevelFormat;
    Engine::Tweens::RewindAll(gameObject());
    if (ResourceListPanel)
        for (const auto& child : ResourceListPanel->children()) child->Destroy();
    materials.clear();
    FireCommon(static_cast<int>(CommonEventType::BurgerFormClosed));
    if (auto* events = GameEntry::Event(); events && m_BurgerOutToken) events->Unsubscribe(BurgerOutEvent::EventId(), m_BurgerOutToken);
    // Zero stands for no subscription, so a second close does not unsubscribe again.
    m_BurgerOutToken = 0;
    DestroyPicture();
}

} // namespace Tovaro
