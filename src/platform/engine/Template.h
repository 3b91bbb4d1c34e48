#pragma once
// Object templates (".tresol" objects, entities, forms, list items; ".vanta" engine scenes):
// JSON trees of named objects, read by ONE loader into objects and components made by ONE
// component factory. The format is described in README.md next to this file.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Component;
class Scene;
class SceneObject;

// A template that cannot be read. The message names the file and the field:
// "Assets/Game/Entities/Item/Plate.tresol: children[0].components[1] (SpriteRenderer).sortingOrder: expected an integer".
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed access to one JSON object of a template, with error messages that carry the
// position in the file. Missing keys leave the target unchanged.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string source, std::string path = {});

    bool Has(std::string_view key) const;
    const nlohmann::json* Raw(std::string_view key) const;
    // "file: children[0].components[1] (SpriteRenderer)"
    std::string Context() const { return m_Path.empty() ? m_Source : m_Source + ": " + m_Path; }

    bool Read(std::string_view key, bool& out) const;
    bool Read(std::string_view key, int& out) const;
    bool Read(std::string_view key, float& out) const;
    bool Read(std::string_view key, double& out) const;
    bool Read(std::string_view key, std::string& out) const;
    bool Read(std::string_view key, Vector2& out) const;
    bool Read(std::string_view key, Vector3& out) const;
    bool Read(std::string_view key, Color& out) const;  // [r,g,b] / [r,g,b,a] in 0..1, or "#RRGGBB[AA]"
    bool Read(std::string_view key, Rect& out) const;   // [x, y, width, height]
    bool Read(std::string_view key, std::vector<std::string>& out) const;
    // An enumeration by its names, e.g. ReadEnum(key, ease, {{"Linear", Ease::Linear}, ...}).
    template <typename E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string s;
        if (!Read(key, s)) return false;
        for (auto& [n, v] : names)
            if (s == n) { out = v; return true; }
        Fail(key, "unknown value \"" + s + "\"");
    }
    // A nested object or each element of an array of objects.
    FieldReader Object(std::string_view key) const;
    std::vector<FieldReader> Objects(std::string_view key) const;
    const nlohmann::json& Json() const { return m_Json; }

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    const nlohmann::json& m_Json;
    std::string m_Source;
    std::string m_Path;
};

// Type name -> component maker. Engine types are registered on first use of the registry;
// game code registers its own with Register<T>("Name") (typically once at start-up).
class ComponentRegistry {
public:
    using Maker = std::function<std::unique_ptr<Component>()>;
    using Copier = std::function<std::unique_ptr<Component>(const Component&)>;

    template <typename T> static void Register(const std::string& name) {
        Copier copier;
        if constexpr (std::is_copy_constructible_v<T>)
            copier = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
        Add(name, typeid(T), [] { return std::make_unique<T>(); }, std::move(copier));
    }
    static void Add(const std::string& name, std::type_index type, Maker maker, Copier copier);
    static bool IsRegistered(std::string_view name);
    static std::unique_ptr<Component> Create(std::string_view name);
    // Copy of a registered, copyable component; nullptr otherwise.
    static std::unique_ptr<Component> Clone(const Component& c);
    static std::string NameOf(const Component& c);
};

class ObjectTemplate {
public:
    // Reads and checks a template; every component is built once to validate its fields.
    // Throws TemplateError naming `sourceName` and the offending field.
    static std::shared_ptr<const ObjectTemplate> LoadFile(const std::filesystem::path& file, std::string sourceName = {});
    static std::shared_ptr<const ObjectTemplate> LoadText(std::string_view jsonText, std::string sourceName);
    static std::shared_ptr<const ObjectTemplate> FromJson(nlohmann::json root, std::string sourceName);

    const std::string& sourceName() const { return m_Source; }
    const std::string& name() const;
    const nlohmann::json& Json() const { return m_Root; }

    // A new object tree under `parent` (nullptr = a root) of `scene`. Awake/OnEnable run once
    // the whole tree exists. The root keeps the template's name plus `rootSuffix`; the free
    // Instantiate(template, parent) of Scene.h names it "<name>(Clone)" as game code expects.
    SceneObject* Instantiate(Scene& scene, SceneObject* parent = nullptr, std::string_view rootSuffix = {}) const;
    // Builds the children of the top node as roots (engine scenes); returns them.
    std::vector<SceneObject*> InstantiateChildrenAsRoots(Scene& scene) const;

private:
    ObjectTemplate(nlohmann::json root, std::string source) : m_Root(std::move(root)), m_Source(std::move(source)) {}
    nlohmann::json m_Root;
    std::string m_Source;
};

} // namespace Tovaro::Engine
