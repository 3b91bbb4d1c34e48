#pragma once
// Pool of reusable objects (event arguments and similar). Acquire hands out a recycled
// instance of the exact type when one is free, else a new one; Release calls Clear() and
// keeps the object for the next Acquire of its type. Safe from any thread, so events can be
// acquired and fired off the main thread.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tovaro::Framework {

class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};

class ReferencePool {
public:
    template <typename T>
    static T* Acquire() {
        std::lock_guard lock(Mutex());
        auto& free = FreeList(typeid(T));
        if (!free.empty()) {
            IReference* r = free.back().release();
            free.pop_back();
            return static_cast<T*>(r);
        }
        return new T();
    }

    // Takes ownership back. The object must have come from Acquire (or new).
    static void Release(IReference* reference) {
        if (reference == nullptr) return;
        reference->Clear();
        std::lock_guard lock(Mutex());
        FreeList(typeid(*reference)).emplace_back(reference);
    }

    template <typename T>
    static std::size_t FreeCount() {
        std::lock_guard lock(Mutex());
        return FreeList(typeid(T)).size();
    }

    static void ClearAll() {
        std::unordered_map<std::type_index, FreeVector> dropped;
        {
            std::lock_guard lock(Mutex());
            dropped.swap(Pools());
        }
    }

private:
    using FreeVector = std::vector<std::unique_ptr<IReference>>;
    static std::unordered_map<std::type_index, FreeVector>& Pools() {
        static std::unordered_map<std::type_index, FreeVector> pools;
        return pools;
    }
    static FreeVector& FreeList(std::type_index type) { return Pools()[type]; }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

} // namespace Tovaro::Framework
