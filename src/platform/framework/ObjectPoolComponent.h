#pragma once
// Named pools of reusable objects. An object is registered once, spawned (taken) and
// unspawned (given back); spawning looks for a free object with the wanted name (e.g. an
// asset path). Free objects beyond the capacity, and all free objects on
// ReleaseAllUnused(), are released through the pool's release function.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/framework/Fsm.h"

namespace Tovaro::Framework {

class ObjectPoolBase {
public:
    ObjectPoolBase(std::string name, std::type_index type) : m_Name(std::move(name)), m_Type(type) {}
    virtual ~ObjectPoolBase() = default;
    const std::string& Name() const { return m_Name; }
    std::type_index ObjectType() const { return m_Type; }
    // "<ObjectType>.<Name>", e.g. "UIFormInstance.UI Instance Pool".
    std::string FullName() const { return ShortTypeName(m_Type) + "." + m_Name; }
    virtual std::size_t Count() const = 0;
    virtual std::size_t CanReleaseCount() const = 0;
    virtual void ReleaseAllUnused() = 0;

private:
    std::string m_Name;
    std::type_index m_Type;
};

template <typename T>
class ObjectPool final : public ObjectPoolBase {
public:
    using ReleaseFn = std::function<void(T&)>;
    ObjectPool(std::string name, std::size_t capacity, ReleaseFn release)
        : ObjectPoolBase(std::move(name), typeid(T)), m_Capacity(capacity), m_Release(std::move(release)) {}
    ~ObjectPool() override {
        for (auto& e : m_Objects) Release(e);
    }

    // Adds an object; `spawned` = it is in use now.
    T* Register(std::unique_ptr<T> object, const std::string& name, bool spawned) {
        T* raw = object.get();
        m_Objects.push_back(Entry{std::move(object), name, spawned, m_Tick++});
        Trim();
        return raw;
    }
    bool CanSpawn(const std::string& name) const {
        return std::any_of(m_Objects.begin(), m_Objects.end(), [&](auto& e) { return !e.inUse && e.name == name; });
    }
    // A free object named `name`, now in use; null when none is free.
    T* Spawn(const std::string& name) {
        for (auto& e : m_Objects) {
            if (!e.inUse && e.name == name) {
                e.inUse = true;
                return e.object.get();
            }
        }
        return nullptr;
    }
    // Gives an object back; false when it is not from this pool.
    bool Unspawn(T* object) {
        for (auto& e : m_Objects) {
            if (e.object.get() == object) {
                e.inUse = false;
                e.tick = m_Tick++;
                Trim();
                return true;
            }
        }
        return false;
    }
    // Releases one object now (in use or not); false when not from this pool.
    bool ReleaseObject(T* object) {
        auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [&](auto& e) { return e.object.get() == object; });
        if (it == m_Objects.end()) return false;
        Entry e = std::move(*it);
        m_Objects.erase(it);
        Release(e);
        return true;
    }
    std::size_t Count() const override { return m_Objects.size(); }
    std::size_t CanReleaseCount() const override {
        return static_cast<std::size_t>(std::count_if(m_Objects.begin(), m_Objects.end(), [](auto& e) { return !e.inUse; }));
    }
    void ReleaseAllUnused() override {
        std::vector<Entry> freeOnes;
        for (auto it = m_Objects.begin(); it != m_Objects.end();) {
            if (!it->inUse) {
                freeOnes.push_back(std::move(*it));
                it = m_Objects.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& e : freeOnes) Release(e);
    }
    std::size_t Capacity() const { return m_Capacity; }
    void SetCapacity(std::size_t capacity) { m_Capacity = capacity; Trim(); }

private:
    struct Entry {
        std::unique_ptr<T> object;
        std::string name;
        bool inUse;
        std::uint64_t tick; // when it was last given back; the oldest free one goes first
    };
    void Release(Entry& e) {
        if (m_Release && e.object) m_Release(*e.object);
        e.object.reset();
    }
    void Trim() {
        while (CanReleaseCount() > m_Capacity) {
            auto oldest = m_Objects.end();
            for (auto it = m_Objects.begin(); it != m_Objects.end(); ++it) {
                if (!it->inUse && (oldest == m_Objects.end() || it->tick < oldest->tick)) oldest = it;
            }
            Entry e = std::move(*oldest);
            m_Objects.erase(oldest);
            Release(e);
        }
    }

    std::vector<Entry> m_Objects;
    std::size_t m_Capacity;
    ReleaseFn m_Release;
    std::uint64_t m_Tick = 0;
};

class ObjectPoolComponent {
public:
    template <typename T>
    ObjectPool<T>& CreateObjectPool(const std::string& name, std::size_t capacity = SIZE_MAX,
                                    typename ObjectPool<T>::ReleaseFn release = {}) {
        if (auto existing = GetObjectPool<T>(name)) return *existing;
        auto pool = std::make_unique<ObjectPool<T>>(name, capacity, std::move(release));
        auto& ref = *pool;
        m_Pools.push_back(std::move(pool));
        return ref;
    }
    template <typename T>
    ObjectPool<T>* GetObjectPool(const std::string& name) const {
        for (auto& p : m_Pools) {
            if (p->ObjectType() == std::type_index(typeid(T)) && p->Name() == name) return static_cast<ObjectPool<T>*>(p.get());
        }
        return nullptr;
    }
    template <typename T>
    bool HasObjectPool(const std::string& name) const { return GetObjectPool<T>(name) != nullptr; }
    template <typename T>
    bool DestroyObjectPool(const std::string& name) {
        auto it = std::find_if(m_Pools.begin(), m_Pools.end(), [&](auto& p) {
            return p->ObjectType() == std::type_index(typeid(T)) && p->Name() == name;
        });
        if (it == m_Pools.end()) return false;
        m_Pools.erase(it);
        return true;
    }
    // Every pool, in creation order.
    std::vector<ObjectPoolBase*> GetAllObjectPools() const {
        std::vector<ObjectPoolBase*> out;
        for (auto& p : m_Pools) out.push_back(p.get());
        return out;
    }
    std::size_t Count() const { return m_Pools.size(); }
    void ReleaseAllUnused() { for (auto& p : m_Pools) p->ReleaseAllUnused(); }
    void Shutdown() { m_Pools.clear(); }

private:
    std::vector<std::unique_ptr<ObjectPoolBase>> m_Pools;
};

} // namespace Tovaro::Framework
