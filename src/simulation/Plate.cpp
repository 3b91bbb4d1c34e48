/*
 * Builds a burger on a plate, finishes it with a flag and a press, and reports it done.
 * AddResource requests ingredient entities, and OnChildShown stacks them under Cont as they
 * appear. Once the top is in place OnUpdate asks for the flag and drives it down, then PressCo
 * squashes the stack and calls FireDone. Golden plates also get a glow when the flag appears, and
 * a particle effect. Plates are shown again after being hidden, so OnShow resets the state, and
 * m_Alive ties asynchronous loads to the showing that began them.
 */
#include "simulation/Plate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRScene.h"
#include "data/EntityExtension.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/LevelEvents.h"
#include "simulation/ConveyorBase.h"
#include "simulation/Flag.h"
#include "simulation/HamBurgResourceBase.h"
#include "simulation/HamburgBottom.h"
#include "simulation/HamburgTop.h"

namespace Tovaro {

namespace {

constexpr std::array<int, 8> kSceneTops = {101, 201, 301, 401, 501, 601, 701, 801};
constexpr std::array<int, 8> kAdvTops = {90001, 90011, 90021, 90031, 90041, 90051, 90061, 90071};
constexpr const char* kGlowStrength = "_GlowStrength";

Engine::SpriteRenderer* RendererOf(Engine::Component* c) {
    return c ? c->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// The glow material as loaded; every golden plate works on its own copy.
std::shared_ptr<const Engine::Material>& LoadedGlowMaterial() {
    static std::shared_ptr<const Engine::Material> material;
    return material;
}

} // namespace

// Covers the advertised tops as well, so a caller that must tell them apart has to ask
// IsAdvBurgerTop too.
bool Plate::IsBurgerTop(int typeId) {
    return std::find(kSceneTops.begin(), kSceneTops.end(), typeId) != kSceneTops.end() || IsAdvBurgerTop(typeId);
}

bool Plate::IsAdvBurgerTop(int typeId) { return std::find(kAdvTops.begin(), kAdvTops.end(), typeId) != kAdvTops.end(); }

// Makes sure Cont exists before the first OnShow. The stack hangs under it so that PressCo can
// squash the burger without distorting the plate.
void Plate::OnInit(const Framework::UserData& userData) {
    Entity::OnInit(userData);
    if (Cont == nullptr) Cont = gameObject()->Find("Cont");
    if (Cont == nullptr) {
        Cont = scene()->CreateObject("Cont", gameObject());
        Cont->transform().SetLocalPosition({0.0f, -0.2f, -1.0f});
    }
}

void Plate::OnShow(const Framework::UserData& userData) {
    Entity::OnShow(userData);
    // A fresh token per showing: load callbacks hold a weak reference to it, so one begun in an
    // earlier showing finds its token expired and leaves the present burger alone.
    m_Alive = std::make_shared<int>(0);
    std::weak_ptr<int> alive = m_Alive;
    releaseParticle = {};
    flagPlayAnim = false;
    pressCor = {};
    customerIndex = -1;
    m_MainConveyorFlag = false;
    m_Burger = nullptr;
    // A press cut short by an earlier hide must not leave the stack squashed.
    if (Cont) Cont->transform().SetLocalScale(Engine::Vector3::one());

    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    // Cleared before the load, so the picture of an earlier scene does not show while the new one
    // is on its way.
    if (renderer) renderer->sprite = Engine::SpriteRef();
    const DRScene* scene = nullptr;
    if (auto* tables = GameEntry::DataTable(); tables && GameEntry::PersistentData())
        if (auto* table = tables->GetDataTable<DRScene>()) scene = table->GetDataRow(GameEntry::PersistentData()->GetCurrentLevel());
    if (scene != nullptr) {
        ItemResourceHelper::SharedInstance().LoadSpriteFromBurger(scene->PlateImage(), [this, alive](ItemResourceHelper::Sprite sprite) {
            if (alive.expired() || !sprite) return;
            if (auto* r = GetComponent<Engine::SpriteRenderer>()) r->SetSprite(sprite);
        });
    }

    // Drops a subscription left from before, so that a child event is not handled twice.
    Unsubscribe();
    if (auto* events = GameEntry::Event()) {
        m_ChildToken = events->Subscribe(PlateChildShownArgs::EventId(),
                                         [this](void* sender, const Framework::GameEventArgs& e) { OnChildShown(sender, e); });
        m_Subscribed = true;
    }

    Engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y, -1.0f});

    ChildResources.clear();
    ChildResources.reserve(10);
    flagShown = false;
    flag = nullptr;
    resourceAddedCount = 0;

    auto* data = DataAs<PlateData>();
    // Set before PlateShownEvent goes out, so a handler can already read the seat. Without plate
    // data it stays -1.
    if (data != nullptr) customerIndex = data->CustomerIndex;

    auto* shown = Framework::ReferencePool::Acquire<PlateShownEvent>();
    if (auto* events = GameEntry::Event()) events->Fire(this, shown);
    else Framework::ReferencePool::Release(shown);

    addedGlowMat = false;
    curGlowStrength = 0.0f;
    m_IsGolden = data != nullptr && data->IsGolden;

    const std::string effect = AssetUtility::GetEffectAssets("P_Release_Plate");
    ItemResourceHelper::SharedInstance().LoadPrefab(
        effect,
        [this, alive](ItemResourceHelper::Prefab prefab) {
            if (alive.expired() || !prefab) return;
            Engine::SceneObject* particle = Engine::Instantiate(*prefab, gameObject());
            particle->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            releaseParticle = particle;
        },
        [effect](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", effect, error); });

    if (GetComponent<Engine::TweenAnimation>() != nullptr) Engine::Tweens::RestartById(gameObject(), "Burger_Make");
}

// Requests one ingredient above those already added; the picture arrives later through
// OnChildShown. The third one starts at 2 * 0.05 + 0.06 = 0.16 above the plate, while type 100
// starts at 0.06 whatever the count. Adding a top sets flagPlayAnim, which lets OnUpdate begin the
// finish.
void Plate::AddResource(int typeId) {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return;
    auto data = std::make_shared<HamburgResourceDataBase>(EntityExtension::GenerateSerialId(entities), typeId, Id());
    data->ParentIsPlate = true;
    const Engine::Vector3 p = transform().position();
    const float y = typeId == 100 ? p.y + 0.06f : p.y + static_cast<float>(resourceAddedCount) * 0.05f + 0.06f;
    data->SetPosition({p.x, y, -1.0f});
    resourceAddedCount += 1;
    EntityExtension::ShowPlateHamburgRes(*entities, std::move(data));
    if (IsBurgerTop(typeId)) {
        // An advertised burger is never sold as golden.
        if (IsAdvBurgerTop(typeId)) m_IsGolden = false;
        flagPlayAnim = true;
    }
}

void Plate::OnChildShown(void* sender, const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const PlateChildShownArgs&>(e);
    // The subscription is by event id alone, so children of other plates come through here as
    // well; ParentId picks out this plate's own.
    if (!Available() || args.ParentId != Id() || sender == nullptr) return;
    auto* child = static_cast<Entity*>(sender);
    if (!child->Available() || Cont == nullptr) return;
    child->gameObject()->SetParent(Cont, true);
    if (auto* r = RendererOf(child)) {
        r->sortingLayerName = "Default";
        // Counts up with the stack, so later ingredients draw over earlier ones, and the flag,
        // which comes after the top, draws over them.
        r->sortingOrder = static_cast<int>(ChildResources.size()) + 1;
    }
    if (auto* pick = dynamic_cast<Flag*>(child)) {
        flag = pick;
        // The glow waits for the flag because that is the last piece to appear, so ApplyGlow finds
        // the full stack to dress.
        if (!m_IsGolden) return;
        std::weak_ptr<int> alive = m_Alive;
        if (auto loaded = LoadedGlowMaterial()) {
            // A copy per plate, since the strength is animated on the material and would otherwise
            // change on other golden plates too.
            ApplyGlow(std::make_shared<Engine::Material>(*loaded));
            return;
        }
        auto* resource = GameEntry::Resource();
        if (resource == nullptr) return;
        Framework::LoadAssetCallbacks callbacks;
        callbacks.success = [this, alive](const std::string& name, const Framework::Asset& asset, float, const Framework::UserData&) {
            std::shared_ptr<Engine::Material> material;
            try {
                material = Engine::Material::Parse(asset.Text(), name);
            } catch (const std::exception& error) {
                Framework::Log::Warning("Can not load material '{0}': {1}", name, error.what());
                return;
            }
            // Kept even if this plate has been hidden meanwhile, so the next golden plate can skip
            // the load.
            LoadedGlowMaterial() = material;
            if (!alive.expired()) ApplyGlow(std::make_shared<Engine::Material>(*material));
        };
        callbacks.failure = [](const std::string& name, Framework::LoadResourceStatus, const std::string& error, const Framework::UserData&) {
            Framework::Log::Warning("Can not load material '{0}': {1}", name, error);
        };
        resource->LoadAsset(kGlowMaterial, Framework::AssetKind::Text, Constant::AssetPriority::CommonAsset, std::move(callbacks));
        return;
    }
    auto* ingredient = dynamic_cast<HamBurgResourceBase*>(child);
    if (ingredient == nullptr) return;
    float y = 0.06f;
    // With the third ingredient as the latest one added, y is 0.06 + 2 * 0.09 = 0.24. The bottom
    // stays at 0.06.
    if (dynamic_cast<HamburgBottom*>(ingredient) == nullptr) y += static_cast<float>(resourceAddedCount - 1) * 0.09f;
    ingredient->transform().SetLocalPosition({0.0f, y, -1.0f});
    ChildResources.push_back(ingredient);
    if (dynamic_cast<HamburgTop*>(ingredient) == nullptr) Engine::Tweens::RestartById(ingredient->gameObject(), "Burger_Make");
}

// Runs the finish in two stages. First, when the top's picture has joined the stack, it requests
// the flag and fixes the point where it will land; then, once the flag entity has arrived, it
// lowers the flag a little per update until it lands. Nothing advances while the time scale is
// zero.
void Plate::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (Engine::Time::timeScale() == 0.0f) return;
    if (!flagPlayAnim || ChildResources.empty()) return;
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return;

    if (!flagShown) {
        HamBurgResourceBase* top = ChildResources.back();
        // flagPlayAnim is set when the top is requested, but its picture may come later. Until
        // then the last child is an ordinary ingredient, whose position would give the flag a
        // wrong target.
        if (!IsBurgerTop(top->ResourceTypeId())) return;
        const Engine::Vector3 topPos = top->transform().position();
        auto data = std::make_shared<FlagData>(EntityExtension::GenerateSerialId(entities), Flag::kTypeId, Id());
        data->SetPosition(topPos + Engine::Vector3(0.0f, 1.0f, 0.0f));
        EntityExtension::ShowFlag(*entities, std::move(data));
        float height = 0.0f;
        if (auto* r = RendererOf(top); r && r->sprite) height = r->sprite.get()->size().y;
        // A top sprite 0.5 high puts the flag 0.55 above the top's position. Without a sprite the
        // height counts as zero.
        flagTarget = topPos + Engine::Vector3(0.0f, 1.1f * height, 0.0f);
        flagShown = true;
        flagSpeed = 1.0f;
    }
    if (flag == nullptr || !flag->Available()) return;

    // Equals a growth of 15 percent per update: 1, 1.15, 1.3225. With 0.02 seconds elapsed the
    // first move is 1.15 * 0.02 * 5 = 0.115.
    flagSpeed = Engine::Mathf::Lerp(flagSpeed, 1.5f * flagSpeed, 0.3f);
    Engine::Transform& t = flag->transform();
    const Engine::Vector3 p = MoveTowards(t.position(), flagTarget, flagSpeed * elapseSeconds * 5.0f);
    t.SetPosition(p);
    if (std::fabs(p.y - flagTarget.y) >= 0.001f) return;
    // Cleared before the press starts, so that later updates do not start it again.
    flagPlayAnim = false;
    pressCor = StartRoutine(PressCo(0.1f, 0.1f));
    if (m_IsGolden) LoadGoldenParticle();
}

// The effect is placed at the flag but has no parent, so hiding the plate does not take it along;
// OnHide destroys it through goldenParticle. If the flag has gone by the time the prefab arrives,
// nothing is created.
void Plate::LoadGoldenParticle() {
    std::weak_ptr<int> alive = m_Alive;
    const std::string effect = AssetUtility::GetEffectAssets("P_Burger_Perfect");
    ItemResourceHelper::SharedInstance().LoadPrefab(
        effect,
        [this, alive](ItemResourceHelper::Prefab prefab) {
            if (alive.expired() || !prefab || flag == nullptr || !flag->Available()) return;
            Engine::SceneObject* particle = Engine::Instantiate(*prefab, nullptr);
            particle->transform().SetPosition(flag->transform().position());
            goldenParticle = particle;
            for (auto* system : particle->GetComponentsInChildren<Engine::ParticleSystem>(true)) system->Play();
        },
        [effect](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", effect, error); });
}

// Squashes Cont to 0.8 of its height over d1 seconds and lets it spring back over d2; halfway
// through d1 the scale is 0.9. FireDone comes last, so a plate hidden during the press, whose
// routine OnHide stops, does not report a finished burger.
Engine::Routine Plate::PressCo(float d1, float d2) {
    Engine::Transform& c = Cont->transform();
    float t = 0.0f;
    while (t < d1) {
        t += Engine::Time::deltaTime();
        c.SetLocalScale({1.0f, Engine::Mathf::Lerp(1.0f, 0.8f, std::min(t / d1, 1.0f)), 1.0f});
        co_await Engine::NextFrame();
    }
    c.SetLocalScale({1.0f, 0.8f, 1.0f});
    t = 0.0f;
    while (t < d2) {
        t += Engine::Time::deltaTime();
        c.SetLocalScale({1.0f, Engine::Mathf::Lerp(0.8f, 1.0f, std::min(t / d2, 1.0f)), 1.0f});
        co_await Engine::NextFrame();
    }
    c.SetLocalScale(Engine::Vector3::one());
    FireDone();
}

// Sends the event in any mode, but counts achievements just outside challenges and once they have
// started.
void Plate::FireDone() {
    auto* e = Framework::ReferencePool::Acquire<BurgerDoneEvent>();
    e->DRBurger = m_Burger;
    e->IsGolden = m_IsGolden;
    if (auto* events = GameEntry::Event()) events->Fire(this, e);
    else Framework::ReferencePool::Release(e);

    if (Global::InChallenge) return;
    AchievementInstance& achievements = AchievementInstance::Instance();
    if (!achievements.Started()) return;
    AchievementType type = m_IsGolden ? AchievementType::TotalGoldBurgerCount : AchievementType::TotalBurgerCount;
    // An advertised burger counts toward its own type in place of the general totals. An id
    // outside the table, or one mapped to None, adds to no achievement.
    if (m_Burger != nullptr && m_Burger->IsAdvBurger() == 1) {
        const int id = m_Burger->Id();
        const auto& superTypes = AchievementInstance::_SuperBurgerTypes;
        if (id < 0 || id >= static_cast<int>(superTypes.size()) || superTypes[static_cast<std::size_t>(id)] == AchievementType::None) return;
        type = superTypes[static_cast<std::size_t>(id)];
    }
    achievements._AddAchievementCount(type, BigInteger(1));
}

// Puts one shared material on the plate, its ingredients and the flag, then starts the ramp in
// GlowCo. Does nothing if the plate was hidden while the material was loading.
void Plate::ApplyGlow(const std::shared_ptr<Engine::Material>& material) {
    if (!Available() || !gameObject()->activeInHierarchy()) return;
    m_GlowMat = material;
    curGlowStrength = 0.05f;
    m_GlowMat->SetFloat(kGlowStrength, curGlowStrength);
    if (auto* r = GetComponent<Engine::SpriteRenderer>()) {
        // Remembered on the first glow and kept, since OnHide needs the plain material to undo the
        // change.
        if (!defaultMat) defaultMat = r->material.shared();
        r->material.Share(m_GlowMat);
    }
    for (auto* ingredient : ChildResources)
        if (auto* r = RendererOf(ingredient)) r->material.Share(m_GlowMat);
    if (auto* r = RendererOf(flag)) r->material.Share(m_GlowMat);
    addedGlowMat = true;
    // Two ramps at once would both write curGlowStrength, so the old one ends first.
    StopRoutine(m_GlowCor);
    m_GlowCor = StartRoutine(GlowCo());
}

Engine::Routine Plate::GlowCo() {
    float t = 0.0f;
    while (t < 0.5f) {
        t += Engine::Time::deltaTime();
        // Blends from the current value rather than the starting one, so the glow rises faster
        // than a straight line: a blend of 0.5 from 0.05 already gives 0.275.
        curGlowStrength = Engine::Mathf::Lerp(curGlowStrength, 0.5f, std::min(t / 0.5f, 1.0f));
        SetGlowStrength(curGlowStrength);
        co_await Engine::NextFrame();
    }
    curGlowStrength = 0.5f;
    SetGlowStrength(curGlowStrength);
}

void Plate::SetGlowStrength(float strength) {
    if (auto* r = GetComponent<Engine::SpriteRenderer>()) r->material->SetFloat(kGlowStrength, strength);
    for (auto* ingredient : ChildResources)
        if (auto* r = RendererOf(ingredient)) r->material->SetFloat(kGlowStrength, strength);
    if (auto* r = RendererOf(flag)) r->material->SetFloat(kGlowStrength, strength);
}

// The prefab loads asynchronously; until it is there, the call has no effect.
void Plate::PlayReleaseEffect() {
    if (Engine::SceneObject* particle = releaseParticle.Get())
        for (auto* system : particle->GetComponentsInChildren<Engine::ParticleSystem>(true)) system->Play();
}

void Plate::LoadVipBurger(const std::string& path) {
    std::weak_ptr<int> alive = m_Alive;
    const std::string asset = AssetUtility::GetVipBurgerAsset(path);
    ItemResourceHelper::SharedInstance().LoadPrefab(
        asset,
        [this, alive](ItemResourceHelper::Prefab prefab) {
            if (alive.expired() || !prefab) return;
            // Of several loads in one showing, the one that finishes last stays, and the model
            // before it is destroyed.
            if (auto* old = VipBurgerObject.Get()) old->Destroy();
            VipBurgerObject = Engine::Instantiate(*prefab, gameObject());
        },
        [asset](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", asset, error); });
}

// Undoes what the showing built, in an order that matters: routines stop first so they no longer
// touch the stack, materials are restored while ChildResources and flag still point to their
// pieces, and those pointers are cleared after the entities have been hidden.
void Plate::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    StopRoutine(pressCor);
    StopRoutine(m_GlowCor);
    if (auto* vip = VipBurgerObject.Get()) vip->Destroy();
    VipBurgerObject = {};
    // Ingredients and flag are separate entities and must not carry the glow into a later use. The
    // plate takes back its own material; the others get a copy each.
    if (addedGlowMat && defaultMat) {
        auto restore = [this](Engine::SpriteRenderer* r) {
            if (r) r->material.Share(std::make_shared<Engine::Material>(*defaultMat));
        };
        if (auto* r = GetComponent<Engine::SpriteRenderer>()) r->material.Share(defaultMat);
        for (auto* ingredient : ChildResources) restore(RendererOf(ingredient));
        restore(RendererOf(flag));
        addedGlowMat = false;
    }
    if (auto* particle = goldenParticle.Get()) particle->Destroy();
    goldenParticle = {};

    auto* entities = GameEntry::Entity();
    if (entities != nullptr && Cont != nullptr) {
        // Ids are gathered first because hiding an entity may change the child list being walked.
        // The flag is left out here and hidden on its own below.
        std::vector<int> ids;
        for (const auto& child : Cont->children())
            if (auto* logic = child->GetComponent<Entity>(); logic && logic->Available() && dynamic_cast<Flag*>(logic) == nullptr)
                ids.push_back(logic->Id());
        for (int id : ids) entities->HideEntity(id);
        if (flag != nullptr && flag->Available()) entities->HideEntity(flag->Id());
    }
    if (auto* particle = releaseParticle.Get()) particle->Destroy();
    releaseParticle = {};
    Unsubscribe();
    // From here on, loads still under way find their token expired and drop their result.
    m_Alive.reset();
    ChildResources.clear();
    flag = nullptr;
    m_GlowMat.reset();
}

// The event handler captures this, so the subscription must end even when the plate is destroyed
// without being hidden.
void Plate::OnDestroy() {
    Unsubscribe();
    m_Alive.reset();
}

// The m_Subscribed guard lets OnShow, OnHide and OnDestroy call this in any order; a repeated call
// does nothing.
void Plate::Unsubscribe() {
    if (!m_Subscribed) return;
    if (auto* events = GameEntry::Event()) events->Unsubscribe(PlateChildShownArgs::EventId(), m_ChildToken);
    m_Subscribed = false;
}

} // namespace Tovaro
