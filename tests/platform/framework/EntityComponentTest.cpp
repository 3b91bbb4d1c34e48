/*
 * Exercises the life of entities: asynchronous showing, pooling of hidden instances, attachment,
 * cancelled loads and destruction from outside. A show request goes through the resource load, so
 * the entity exists only after a later frame, and its success event arrives one frame after that.
 * The logic class writes its callbacks to a shared trace, which lets a test compare the exact
 * order of calls with an expected list. Negative ids name the entities throughout, and the same
 * prefab path is used so that instances can be reused.
 */
#include "platform/framework/EntityComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {
namespace {

// The entity component creates the logic objects itself, so they report through this global
// instead of a reference passed in. The fixture's constructor empties it before each test.
std::vector<std::string> g_Trace;

// Writes a line for its lifecycle and attachment callbacks, starting with the entity id. Updates
// are only counted, because their number depends on how many frames a test steps and would make
// the exact trace comparisons fragile.
class TestEntity : public EntityLogic {
public:
    void OnInit(const UserData& ud) override { Log("init", ud); }
    void OnShow(const UserData& ud) override {
        Log("show", ud);
        // Sampled inside the callback to prove that the object is already active in the hierarchy
        // when OnShow runs, not merely some time afterwards.
        shownActive = gameObject()->activeInHierarchy();
    }
    void OnHide(bool, const UserData&) override { g_Trace.push_back(Tag() + " hide"); }
    void OnAttachTo(EntityLogic* parent, Engine::Transform* where, const UserData&) override {
        g_Trace.push_back(Tag() + " attachTo " + std::to_string(parent->Id()) + " at " + where->gameObject().name());
    }
    void OnAttached(EntityLogic* child, Engine::Transform*, const UserData&) override {
        g_Trace.push_back(Tag() + " attached " + std::to_string(child->Id()));
    }
    void OnDetachFrom(EntityLogic* parent, const UserData&) override {
        g_Trace.push_back(Tag() + " detachFrom " + std::to_string(parent->Id()));
    }
    void OnDetached(EntityLogic* child, const UserData&) override {
        g_Trace.push_back(Tag() + " detached " + std::to_string(child->Id()));
    }
    void OnUpdate(float, float) override { ++updates; }

    int updates = 0;
    bool shownActive = false;

private:
    std::string Tag() const { return std::to_string(Id()); }
    void Log(const char* what, const UserData& ud) {
        // Value gives a null pointer when the user data holds no string, so a show without user
        // data is traced as "-1 show" and one with "first" as "-1 show first".
        auto* text = ud.Value<std::string>();
        g_Trace.push_back(Tag() + " " + what + (text ? " " + *text : ""));
    }
};

class OtherEntity : public EntityLogic {};

constexpr const char* kPlate = "Assets/Game/Entities/Item/Plate.tresol";

// The HostFixture base is constructed before the members, so host already exists when the entities
// reference is bound to it. Options is static because it is called to build that base, before this
// object is ready for use.
struct EntityFixture : ::testing::Test, Testing::HostFixture {
    EntityComponent& entities = host->Entity();
    EntityFixture() : HostFixture(Options()) {
        files->Add(kPlate, R"({"name":"Plate","children":[{"name":"Top"}]})");
        g_Trace.clear();
    }
    static FrameworkHostOptions Options() {
        FrameworkHostOptions o;
        o.entityGroups = {{"HamburgGroup", 4}};
        return o;
    }
};

TEST_F(EntityFixture, ShowsInALaterFrameThenReusesTheHiddenInstance) {
    std::vector<std::string> shown;
    host->Event().Subscribe(ShowEntitySuccessEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        auto& s = static_cast<const ShowEntitySuccessEventArgs&>(e);
        shown.push_back(std::to_string(s.Entity->Id()) + " " + *s.UserData.Value<std::string>());
    });
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup", 90, std::string("first"));
    // Between the request and the frame that completes it the id counts as loading but not as an
    // entity, so callers must not expect GetEntity to work straight after ShowEntity.
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    Frames();
    ASSERT_TRUE(entities.HasEntity(-1));
    Entity* entity = entities.GetEntity(-1);
    // The raw object pointer is kept so that it can be compared with the handle of the next entity
    // after this one is hidden.
    Engine::SceneObject* object = entity->Handle();
    auto* logic = entities.GetEntityLogic<TestEntity>(-1);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->shownActive);
    EXPECT_EQ(entity->GetEntityGroup()->Name(), "HamburgGroup");
    EXPECT_EQ(object->parent(), entity->GetEntityGroup()->Handle());
    // A second frame is needed because the success event is queued while the load completes and
    // delivered in the next frame. It also gives the logic at least one update.
    Frames();
    EXPECT_EQ(shown, (std::vector<std::string>{"-1 first"}));
    EXPECT_GE(logic->updates, 1);

    EXPECT_TRUE(entities.HideEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_FALSE(object->activeSelf());

    entities.ShowEntity<TestEntity>(-2, kPlate, "HamburgGroup", 90, std::string("second"));
    EXPECT_FALSE(entities.HasEntity(-2)) << "even a pooled instance shows in a later frame";
    Frames();
    ASSERT_TRUE(entities.HasEntity(-2));
    EXPECT_EQ(entities.GetEntity(-2)->Handle(), object) << "the hidden instance is reused";
    EXPECT_TRUE(object->activeSelf());
    // There is no "-2 init" entry: a reused instance with the same logic type keeps its logic
    // object and only gets OnShow. Setup that depends on the entity's id or user data therefore
    // belongs in OnShow.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"-1 init first", "-1 show first", "-1 hide", "-2 show second"}));
}

TEST_F(EntityFixture, AnotherLogicTypeOnAPooledInstanceIsCreatedAndInitialised) {
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup");
    Frames();
    Engine::SceneObject* object = entities.GetEntity(-1)->Handle();
    entities.HideEntity(-1);
    // The pooled object still carries a TestEntity from its first use. Asking for another logic
    // type keeps the object but replaces the logic, so looking up TestEntity on -2 must give null.
    entities.ShowEntity<OtherEntity>(-2, kPlate, "HamburgGroup");
    Frames();
    ASSERT_TRUE(entities.HasEntity(-2));
    EXPECT_EQ(entities.GetEntity(-2)->Handle(), object);
    EXPECT_NE(entities.GetEntityLogic<OtherEntity>(-2), nullptr);
    EXPECT_EQ(entities.GetEntityLogic<TestEntity>(-2), nullptr);
}

TEST_F(EntityFixture, AttachAndHideTheParentHidesTheChildFirst) {
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup");
    entities.ShowEntity<TestEntity>(-2, kPlate, "HamburgGroup");
    Frames();
    g_Trace.clear();
    // Plate has a child named Top but none named Nowhere, so the attach is refused. It also leaves
    // no callbacks behind, as the exact trace at the end of the test confirms.
    EXPECT_FALSE(entities.AttachEntity(-2, -1, "Nowhere"));
    ASSERT_TRUE(entities.AttachEntity(-2, -1, "Top"));
    // At this point -2 is already a child of -1, so putting -1 under -2 would close a loop in the
    // hierarchy.
    EXPECT_FALSE(entities.AttachEntity(-1, -2)) << "no cycles";
    Engine::SceneObject* top = entities.GetEntity(-1)->Handle()->Find("Top");
    EXPECT_EQ(entities.GetEntity(-2)->Handle()->parent(), top);
    EXPECT_EQ(entities.GetParentEntity(-2), entities.GetEntity(-1));
    EXPECT_EQ(entities.GetChildEntities(-1).size(), 1u);

    entities.HideEntity(-1);
    EXPECT_FALSE(entities.HasEntity(-2));
    // On attaching, the child is told before the parent. Hiding the parent first detaches the
    // child, again telling the child before the parent, then hides the child and finally the
    // parent, so the parent is still shown during its child's callbacks.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"-2 attachTo -1 at Top", "-1 attached -2", "-2 detachFrom -1",
                                                 "-1 detached -2", "-2 hide", "-1 hide"}));
}

TEST_F(EntityFixture, FailuresAndCancelledLoads) {
    auto failures = Failures<ShowEntityFailureEventArgs>();
    entities.ShowEntity<TestEntity>(-1, "Assets/Game/Entities/Missing.tresol", "HamburgGroup");
    entities.ShowEntity<TestEntity>(-2, kPlate, "NoGroup");
    entities.ShowEntity<TestEntity>(-3, kPlate, "HamburgGroup");
    // The id -3 is already loading, so this second request is refused with its own failure event
    // while the first load stays pending for HideEntity to cancel.
    entities.ShowEntity<TestEntity>(-3, kPlate, "HamburgGroup");
    EXPECT_TRUE(entities.HideEntity(-3)) << "cancels the load";
    EXPECT_FALSE(entities.IsLoadingEntity(-3));
    Frames(2);
    EXPECT_FALSE(entities.HasEntity(-3));
    EXPECT_TRUE(g_Trace.empty());
    // Four requests give three failures, because the cancelled load reports none. The bad group
    // and the duplicate id come first although the missing file was requested earlier, since that
    // one fails only when its load is processed in a later frame.
    ASSERT_EQ(failures->size(), 3u);
    EXPECT_NE((*failures)[0].find("NoGroup"), std::string::npos);
    EXPECT_NE((*failures)[1].find("already exist"), std::string::npos);
    EXPECT_NE((*failures)[2].find("Assets/Game/Entities/Missing.tresol"), std::string::npos);
}

TEST_F(EntityFixture, HideAllLoadedAndLoading) {
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup");
    Frames();
    entities.ShowEntity<TestEntity>(-2, kPlate, "HamburgGroup"); // from the pool? no: -1 is still shown
    entities.HideAllLoadingEntities();
    entities.HideAllLoadedEntities();
    // Frames are stepped before counting so that a cancelled load which still completed would show
    // up as an entity here.
    Frames(2);
    EXPECT_EQ(entities.EntityCount(), 0u);
    EXPECT_TRUE(entities.GetAllLoadingEntityIds().empty());
}

} // namespace
} // namespace Tovaro::Framework

namespace Tovaro::Framework {
namespace {

TEST_F(EntityFixture, ASoundBoundToAnEntityStopsWhenItHides) {
    files->Add("Assets/Game/Sounds/sizzle.mp3", "ID3");
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup");
    Frames();
    SoundComponent& sound = host->Sound();
    int bound = sound.PlaySound("Assets/Game/Sounds/sizzle.mp3", "Sound", 30, {}, entities.GetEntity(-1));
    // The same sound is played in the same group without an entity. It is the control: it must
    // survive the hide, which shows that only the bound sound is stopped and not the whole group.
    int free = sound.PlaySound("Assets/Game/Sounds/sizzle.mp3", "Sound", 30);
    Frames();
    ASSERT_TRUE(sound.IsPlayingSound(bound));
    entities.HideEntity(-1);
    Frames();
    EXPECT_FALSE(sound.IsPlayingSound(bound));
    EXPECT_TRUE(sound.IsPlayingSound(free));
}

} // namespace
} // namespace Tovaro::Framework

namespace Tovaro::Framework {
namespace {

TEST_F(EntityFixture, ObjectsDestroyedFromOutsideAreForgottenNotReused) {
    entities.ShowEntity<TestEntity>(-1, kPlate, "HamburgGroup");
    entities.ShowEntity<TestEntity>(-2, kPlate, "HamburgGroup");
    Frames();
    Engine::Destroy(entities.GetEntity(-1)->Handle()); // shown
    // One object was destroyed while shown and this one goes to the pool, so the component has to
    // tell a dead shown entity from a healthy hidden one.
    entities.HideEntity(-2);
    Frames(2);
    EXPECT_FALSE(entities.HasEntity(-1));

    // Destroy the pooled instance of -2 as well, then show again: a fresh instance loads.
    entities.ShowEntity<TestEntity>(-3, kPlate, "HamburgGroup");
    Frames();
    ASSERT_TRUE(entities.HasEntity(-3));
    Engine::SceneObject* reused = entities.GetEntity(-3)->Handle();
    entities.HideEntity(-3);
    Engine::Destroy(reused);
    Frames();
    entities.ShowEntity<TestEntity>(-4, kPlate, "HamburgGroup");
    Frames(2);
    ASSERT_TRUE(entities.HasEntity(-4));
    EXPECT_NE(entities.GetEntity(-4)->Handle(), nullptr);
    // The new handle is checked for being active and not compared with the destroyed pointer,
    // because an allocator may place a new object at the old address.
    EXPECT_TRUE(entities.GetEntity(-4)->Handle()->activeSelf());
}

} // namespace
} // namespace Tovaro::Framework
