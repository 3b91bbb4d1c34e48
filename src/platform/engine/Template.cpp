/*
 * Reads JSON object templates, checks them, and builds or clones trees of scene objects. Text is
 * parsed and then walked by Validate, which test-builds the components; only a tree that passes
 * becomes an ObjectTemplate, and Build walks it again for each instance. Both walks get components
 * by name from one mutex-guarded registry, which also finds the copier when live objects are
 * cloned. Scene lifecycle is suspended while a tree grows and resumed once its objects are in
 * place. A FieldReader carries the source name and the path within the tree, so a failure can name
 * the exact field.
 */
#include "platform/engine/Template.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"

namespace Tovaro::Engine {

using nlohmann::json;

// ---- FieldReader ----

FieldReader::FieldReader(const json& object, std::string source, std::string path)
    : m_Json(object), m_Source(std::move(source)), m_Path(std::move(path)) {}

// Joins path and key with a dot: source "a.tresol", path "children[0]" and key "tag" give
// "a.tresol: children[0].tag: ...". An empty key reports the node at the path itself.
void FieldReader::Fail(std::string_view key, const std::string& what) const {
    std::string where = m_Path.empty() ? std::string(key) : (key.empty() ? m_Path : m_Path + "." + std::string(key));
    throw TemplateError(m_Source + ": " + where + ": " + what);
}

// The pointer leads into the caller's document, which has to outlive both the reader and the
// result. A key whose value is JSON null counts as present, so the typed reads refuse it instead
// of keeping the default.
const json* FieldReader::Raw(std::string_view key) const {
    if (!m_Json.is_object()) return nullptr;
    auto it = m_Json.find(key);
    return it == m_Json.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view key) const { return Raw(key) != nullptr; }

bool FieldReader::Read(std::string_view key, bool& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(key, "expected true or false");
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    // Tested before the signed case because is_number_integer() is also true for unsigned values.
    // The parser stores non-negative integers as unsigned, so negative ones reach the branch
    // below.
    if (v->is_number_unsigned()) {
        // Read as unsigned: above INT64_MAX a signed read would wrap into range.
        auto x = v->get<std::uint64_t>();
        if (x > static_cast<std::uint64_t>(INT32_MAX)) Fail(key, "integer out of range");
        out = static_cast<int>(x);
        return true;
    }
    if (v->is_number_integer()) {
        auto x = v->get<std::int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) Fail(key, "integer out of range");
        out = static_cast<int>(x);
        return true;
    }
    // Whole numbers written as floats are accepted: 3.0 reads as 3, while 3.5 and 1e12 drop
    // through to the failure at the end.
    if (v->is_number_float()) {
        double d = v->get<double>();
        // Range first: casting a double beyond the target's range is undefined.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d)) {
            out = static_cast<int>(d);
            return true;
        }
    }
    Fail(key, "expected an integer");
}

bool FieldReader::Read(std::string_view key, double& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) Fail(key, "expected a number");
    out = v->get<double>();
    return true;
}

bool FieldReader::Read(std::string_view key, float& out) const {
    // Being a double, this selects the double overload, which does the type check. The range check
    // then stops a value such as 1e39, which no finite float can hold, before the cast.
    double d;
    if (!Read(key, d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(key, "number out of range");
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) Fail(key, "expected a text");
    out = v->get<std::string>();
    return true;
}

// Fills out[0] up to the number of elements given and leaves the rest as the caller set them,
// which is how optional trailing values get their defaults. A bad element throws after earlier
// ones were written, so callers pass a local array and assign their real target only on success.
static bool ReadNumbers(const FieldReader& r, std::string_view key, float* out, std::size_t minCount, std::size_t maxCount,
                        const char* what) {
    const json* v = r.Raw(key);
    if (!v) return false;
    if (!v->is_array() || v->size() < minCount || v->size() > maxCount) r.Fail(key, what);
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) r.Fail(key, what);
        const double d = (*v)[i].get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) r.Fail(key, "number out of range");
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool FieldReader::Read(std::string_view key, Vector2& out) const {
    float f[2];
    if (!ReadNumbers(*this, key, f, 2, 2, "expected 2 numbers")) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out) const {
    // The third number is optional: [1, 2] gives (1, 2, 0). A z left out becomes 0; it does not
    // keep the old z of the target.
    float f[3] = {0, 0, 0};
    if (!ReadNumbers(*this, key, f, 2, 3, "expected 3 numbers")) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Read(std::string_view key, Rect& out) const {
    float f[4];
    if (!ReadNumbers(*this, key, f, 4, 4, "expected 4 numbers")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(std::string_view key, Color& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Seven characters are '#' and three hex pairs, nine add an alpha pair. "#FF8000" gives
        // 255/255, 128/255 and 0/255, about (1, 0.502, 0), and alpha keeps its preset 1. A wrong
        // length or a character that is not a hex digit ends in Fail.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) { ok = false; break; }
                c[i] = (hi * 16 + lo) / 255.0f;
            }
            if (ok) { out = {c[0], c[1], c[2], c[3]}; return true; }
        }
        Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // The array form is not clamped or scaled; the numbers are stored as given, with alpha 1 when
    // only three are present.
    float f[4] = {1, 1, 1, 1};
    if (!ReadNumbers(*this, key, f, 3, 4, "expected a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) const {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) Fail(key, "expected a list of texts");
    // Collected in a local list first, so a wrong element leaves the target as it was.
    std::vector<std::string> r;
    for (const auto& e : *v) {
        if (!e.is_string()) Fail(key, "expected a list of texts");
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return true;
}

FieldReader FieldReader::Object(std::string_view key) const {
    const json* v = Raw(key);
    // Static because a FieldReader keeps a reference to its object. With a missing key the caller
    // gets a reader over this empty object, whose reads all return false, so optional nested
    // objects need no special case.
    static const json empty = json::object();
    if (!v) return FieldReader(empty, m_Source, m_Path);
    if (!v->is_object()) Fail(key, "expected an object");
    return FieldReader(*v, m_Source, m_Path.empty() ? std::string(key) : m_Path + "." + std::string(key));
}

// Each reader gets an indexed path, such as "items[2]", so that errors point at the element. A
// missing key gives an empty list, while an element that is not an object fails at once.
std::vector<FieldReader> FieldReader::Objects(std::string_view key) const {
    std::vector<FieldReader> out;
    const json* v = Raw(key);
    if (!v) return out;
    if (!v->is_array()) Fail(key, "expected a list of objects");
    std::string base = m_Path.empty() ? std::string(key) : m_Path + "." + std::string(key);
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_object()) Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected an object");
        out.emplace_back((*v)[i], m_Source, base + "[" + std::to_string(i) + "]");
    }
    return out;
}

// ---- ComponentRegistry ----

namespace {
// What is known about one registered name. The copier is empty when the type has no copy
// constructor, and Clone then returns nullptr.
struct RegistryEntry {
    std::string name;
    ComponentRegistry::Maker maker;
    ComponentRegistry::Copier copier;
};
// Two-way lookup: names to makers and copiers, and C++ types back to names. A type may be
// registered under several names. Both maps are read and changed under the mutex once the registry
// has been set up.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, RegistryEntry> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};

// The caller holds the mutex, except during the first set-up, when no other thread can reach the
// registry yet. Registering a name again replaces its maker and copier.
void AddLocked(Registry& r, const std::string& name, std::type_index type, ComponentRegistry::Maker maker,
               ComponentRegistry::Copier copier) {
    r.byName[name] = {name, std::move(maker), std::move(copier)};
    r.nameOf.emplace(type, name); // the first name of a type is its own
}

template <typename T> void AddEngineType(Registry& r, const char* name) {
    ComponentRegistry::Copier copier;
    // Decided at compile time, so a type that can not be copied still registers and can be created
    // by name. The cast in the copier is unchecked: it relies on Clone choosing the copier by the
    // component's exact type.
    if constexpr (std::is_copy_constructible_v<T>)
        copier = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
    AddLocked(r, name, typeid(T), [] { return std::make_unique<T>(); }, std::move(copier));
}

Registry& GetRegistry() {
    // Initialised once, on first use, even if several threads arrive together. The registry is
    // allocated and not deleted, so it stays usable while other static objects are being destroyed
    // at exit.
    static Registry* r = [] {
        auto* reg = new Registry();
        AddEngineType<Camera>(*reg, "Camera");
        AddEngineType<SpriteRenderer>(*reg, "SpriteRenderer");
        AddEngineType<TextMesh>(*reg, "TextMesh");
        AddEngineType<RectTransform>(*reg, "RectTransform");
        AddEngineType<Canvas>(*reg, "Canvas");
        AddEngineType<CanvasGroup>(*reg, "CanvasGroup");
        AddEngineType<Image>(*reg, "Image");
        AddEngineType<Text>(*reg, "Text");
        AddEngineType<Button>(*reg, "Button");
        AddEngineType<Toggle>(*reg, "Toggle");
        AddEngineType<Slider>(*reg, "Slider");
        AddEngineType<ScrollRect>(*reg, "ScrollRect");
        AddEngineType<RectMask2D>(*reg, "RectMask2D");
        AddEngineType<GraphicRaycaster>(*reg, "GraphicRaycaster");
        AddEngineType<BoxCollider2D>(*reg, "BoxCollider2D");
        AddEngineType<TweenAnimation>(*reg, "TweenAnimation");
        AddEngineType<Animation>(*reg, "Animation");
        AddEngineType<ParticleSystem>(*reg, "ParticleSystem");
        return reg;
    }();
    return *r;
}
} // namespace

void ComponentRegistry::Add(const std::string& name, std::type_index type, Maker maker, Copier copier) {
    // Getting the registry first puts the engine types in before the caller's own type is added.
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    AddLocked(r, name, type, std::move(maker), std::move(copier));
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.byName.count(std::string(name)) > 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    Registry& r = GetRegistry();
    Maker maker;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.byName.find(std::string(name));
        if (it == r.byName.end()) return nullptr;
        // The maker is copied out and run after the lock is released. The mutex is not recursive,
        // so a component constructor that used the registry would otherwise deadlock.
        maker = it->second.maker;
    }
    return maker();
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    Registry& r = GetRegistry();
    Copier copier;
    {
        std::lock_guard lock(r.mutex);
        // typeid gives the dynamic type, so an object of an unregistered subclass is not found
        // here. It yields nullptr instead of being sliced to its registered base.
        auto n = r.nameOf.find(typeid(c));
        if (n == r.nameOf.end()) return nullptr;
        auto it = r.byName.find(n->second);
        if (it == r.byName.end()) return nullptr;
        copier = it->second.copier;
    }
    if (!copier) return nullptr;
    auto copy = copier(c);
    // Runs on the finished copy and outside the lock, so a component may use the registry from
    // OnCopied.
    if (copy) copy->OnCopied();
    return copy;
}

// Gives the first name registered for the component's exact type, or an empty string when the type
// is not registered.
std::string ComponentRegistry::NameOf(const Component& c) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.nameOf.find(typeid(c));
    return it == r.nameOf.end() ? std::string() : it->second;
}

// ---- ObjectTemplate ----

namespace {

const std::vector<std::string_view> kNodeKeys = {"name", "active", "tag", "layer", "position", "rotation", "scale",
                                                 "components", "children"};

// Builds the location used in field errors: node path "children[0]", index 1 and type
// "SpriteRenderer" give "children[0].components[1] (SpriteRenderer)".
std::string ComponentPath(const std::string& nodePath, std::size_t index, const std::string& type) {
    std::string p = nodePath.empty() ? "" : nodePath + ".";
    return p + "components[" + std::to_string(index) + "] (" + type + ")";
}

// Checks one node and its subtree; builds (and drops) each component to check its fields.
void Validate(const json& node, const std::string& source, const std::string& path) {
    FieldReader r(node, source, path);
    if (!node.is_object()) r.Fail("", "expected an object");
    // Scratch targets: the reads below are made only for their type and range checks, and the
    // values are dropped.
    std::string s;
    bool b;
    int i;
    Vector3 v;
    r.Read("name", s);
    r.Read("active", b);
    r.Read("tag", s);
    r.Read("layer", i);
    r.Read("position", v);
    r.Read("rotation", v);
    r.Read("scale", v);
    if (const json* comps = r.Raw("components")) {
        if (!comps->is_array()) r.Fail("components", "expected a list of components");
        for (std::size_t k = 0; k < comps->size(); ++k) {
            const json& c = (*comps)[k];
            std::string at = (path.empty() ? "" : path + ".") + "components[" + std::to_string(k) + "]";
            // Until the type is known, errors can give only the index. Once it has been read, the
            // second reader adds the type name to the path.
            FieldReader cr(c, source, at);
            if (!c.is_object()) cr.Fail("", "expected an object");
            std::string type;
            if (!cr.Read("type", type)) cr.Fail("type", "missing component type");
            // The registry is asked while the template loads, so game components have to be
            // registered before a template that uses them is read.
            auto comp = ComponentRegistry::Create(type);
            if (!comp) cr.Fail("type", "unknown component type \"" + type + "\"");
            comp->ReadFields(FieldReader(c, source, ComponentPath(path, k, type)));
        }
    }
    if (const json* children = r.Raw("children")) {
        // Only the list itself is checked here; an element that is not an object is refused at the
        // start of its own Validate call.
        if (!children->is_array()) r.Fail("children", "expected a list of objects");
        for (std::size_t k = 0; k < children->size(); ++k)
            Validate((*children)[k], source, (path.empty() ? "" : path + ".") + "children[" + std::to_string(k) + "]");
    }
}

// Creates one node and then its subtree, relying on Validate for the shape of the JSON: lists and
// objects are used here without being checked again. Callers suspend the scene's lifecycle around
// it. Components come before the position, and the position before the children, because each
// later step looks at what the earlier ones attached.
SceneObject* Build(Scene& scene, const json& node, SceneObject* parent, const std::string& source, const std::string& path,
                   std::string_view suffix = {}) {
    FieldReader r(node, source, path);
    std::string name = "GameObject";
    r.Read("name", name);
    // Only the top node gets the suffix, as the recursive call for children does not pass it on.
    name += suffix;
    SceneObject* o = scene.CreateObject(name, parent);
    bool active = true;
    r.Read("active", active);
    r.Read("tag", o->tag);
    r.Read("layer", o->layer);
    Vector3 v;
    if (r.Read("rotation", v)) o->transform().SetLocalEulerAngles(v);
    if (r.Read("scale", v)) o->transform().SetLocalScale(v);
    if (const json* comps = r.Raw("components")) {
        for (std::size_t k = 0; k < comps->size(); ++k) {
            const json& c = (*comps)[k];
            std::string type = c.at("type").get<std::string>();
            auto comp = ComponentRegistry::Create(type);
            if (!comp) FieldReader(c, source, path).Fail("type", "unknown component type \"" + type + "\"");
            // The fields are read before the component is attached, so the object receives it
            // already configured.
            comp->ReadFields(FieldReader(c, source, ComponentPath(path, k, type)));
            o->AttachComponent(std::move(comp));
        }
    }
    // UI objects inside a UI parent take x/y from their anchored position; z from here.
    if (r.Read("position", v)) {
        // This test works only because the components are attached by now: a RectTransform among
        // them is what makes the object a UI object. With position [10, 20, 5] inside a UI parent,
        // 10 and 20 are ignored and only z becomes 5.
        if (o->transform().rectTransform() && parent && parent->transform().rectTransform()) {
            Vector3 lp = o->transform().localPosition();
            o->transform().SetLocalPosition({lp.x, lp.y, v.z});
        } else {
            o->transform().SetLocalPosition(v);
        }
    }
    // Set after the components so that Awake sees the final flag.
    o->SetActive(active);
    // Children come last so that the UI test in their own Build call sees this object's
    // RectTransform.
    if (const json* children = r.Raw("children"))
        for (std::size_t k = 0; k < children->size(); ++k)
            Build(scene, (*children)[k], o, source, (path.empty() ? "" : path + ".") + "children[" + std::to_string(k) + "]");
    return o;
}

} // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(json root, std::string sourceName) {
    // Throws before anything is constructed, so an ObjectTemplate always holds a checked tree,
    // which Build depends on.
    Validate(root, sourceName, "");
    // The constructor is private and out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<const ObjectTemplate>(new ObjectTemplate(std::move(root), std::move(sourceName)));
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::LoadText(std::string_view jsonText, std::string sourceName) {
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double ("9e999") is refused here as well.
        throw TemplateError(sourceName + ": not valid JSON (" + e.what() + ")");
    }
    return FromJson(std::move(root), std::move(sourceName));
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::LoadFile(const std::filesystem::path& file, std::string sourceName) {
    // Settled before the file is opened, so that the error for a file that can not be opened
    // already has a name to show.
    if (sourceName.empty()) sourceName = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TemplateError(sourceName + ": can not open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), std::move(sourceName));
}

// The reference points into this template's JSON, or to a static fallback, so it must not be kept
// longer than the template. The fallback is the same name that Build gives to an unnamed node.
const std::string& ObjectTemplate::name() const {
    static const std::string fallback = "GameObject";
    auto it = m_Root.find("name");
    if (it != m_Root.end() && it->is_string()) return it->get_ref<const std::string&>();
    return fallback;
}

SceneObject* ObjectTemplate::Instantiate(Scene& scene, SceneObject* parent, std::string_view rootSuffix) const {
    scene.SuspendLifecycle();
    // Remembers where the new object will land in its list. With 3 children already under the
    // parent, the new root gets index 3, and the clean-up below finds it there because new objects
    // are added at the end.
    const std::size_t before = parent ? parent->children().size() : scene.roots().size();
    SceneObject* root = nullptr;
    try {
        root = Build(scene, m_Root, parent, m_Source, "", rootSuffix);
    } catch (...) {
        // Take away the part that was built.
        scene.ResumeLifecycle(nullptr);
        const auto& list = parent ? parent->children() : scene.roots();
        // An unchanged size means that the failure came before the root was created, so there is
        // nothing to remove. Destroying the root takes the descendants built so far with it.
        if (list.size() > before) scene.DestroyImmediate(list[before].get());
        throw;
    }
    scene.ResumeLifecycle(root);
    return root;
}

// Only the "children" list of the top node is used; its own name, components and transform are
// ignored. Without that key the result is empty and the lifecycle is not touched.
std::vector<SceneObject*> ObjectTemplate::InstantiateChildrenAsRoots(Scene& scene) const {
    std::vector<SceneObject*> roots;
    auto it = m_Root.find("children");
    if (it == m_Root.end()) return roots;
    scene.SuspendLifecycle();
    for (std::size_t k = 0; k < it->size(); ++k)
        roots.push_back(Build(scene, (*it)[k], nullptr, m_Source, "children[" + std::to_string(k) + "]"));
    // Resumed once with the whole list, when all the roots exist, and not after each one.
    scene.ResumeLifecycle(roots);
    return roots;
}

// ---- cloning ----

static SceneObject* CloneTree(Scene& scene, const SceneObject& src, SceneObject* parent, bool top) {
    // Only the top object is renamed: "Plate" becomes "Plate(Clone)", while its descendants keep
    // their names.
    SceneObject* o = scene.CreateObject(top ? src.name() + "(Clone)" : src.name(), parent);
    o->tag = src.tag;
    o->layer = src.layer;
    o->transform().SetLocalEulerAngles(src.transform().localEulerAngles());
    o->transform().SetLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        if (c->IsDestroyed()) continue;
        auto copy = ComponentRegistry::Clone(*c);
        // A component that can not be copied is left out with a warning, and the rest of the
        // object is still cloned, so the result may have fewer components than the source.
        if (!copy) {
            Diagnostics::Warning("Can not copy component '" + std::string(typeid(*c).name()) + "' of '" + src.name() +
                                 "': its type is not registered or not copyable.");
            continue;
        }
        o->AttachComponent(std::move(copy));
    }
    // UI objects keep their anchored position (copied with the RectTransform), whatever
    // the size of their new parent.
    Vector3 lp = src.transform().localPosition();
    // The RectTransform arrives with the component copies, so this check has to follow the loop
    // above. For a UI object only z is taken from the source; x and y stay as the copied component
    // and the new parent determine them.
    if (o->transform().rectTransform()) {
        Vector3 now = o->transform().localPosition();
        o->transform().SetLocalPosition({now.x, now.y, lp.z});
    } else {
        o->transform().SetLocalPosition(lp);
    }
    o->SetActive(src.activeSelf());
    // Children follow once this object has its components, so a child that is placed against its
    // parent finds the RectTransform there. Those already marked as destroyed are skipped.
    for (const auto& child : src.children())
        if (!child->IsDestroyed()) CloneTree(scene, *child, o, false);
    return o;
}

// Clones a live object into the scene it belongs to; an original without a scene gives nullptr.
// Under a given parent the copy keeps the original's local values, so its place in the world
// follows the new parent.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    Scene* scene = original.scene();
    if (!scene) return nullptr;
    scene->SuspendLifecycle();
    SceneObject* o = CloneTree(*scene, original, parent, true);
    // As a root, the copy would misread local values that were relative to the original's parent,
    // so they are replaced by world values. An original at local x 1 under an unrotated, unscaled
    // parent at x 10 gives a copy at x 11.
    if (!parent) {
        o->transform().SetLocalScale(original.transform().lossyScale());
        o->transform().SetRotation(original.transform().rotation());
        o->transform().SetPosition(original.transform().position());
    }
    // Resumed only after the final placement, so Awake and OnEnable see the copy where it will
    // stay.
    scene->ResumeLifecycle(o);
    return o;
}

} // namespace Tovaro::Engine
