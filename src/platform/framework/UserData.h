#pragma once
// What callers hand to an asynchronous request and get back with its answer. It holds
// any value; when that value is a pointer (raw or shared) its address is remembered so a
// requester can ask "is this mine?" with Is(this) without knowing the stored type.
#include <any>
#include <memory>
#include <type_traits>

namespace Tovaro::Framework {

class UserData {
public:
    UserData() = default;
    UserData(std::nullptr_t) {}

    template <typename T,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, UserData> &&
                                          !std::is_same_v<std::decay_t<T>, std::nullptr_t>>>
    UserData(T&& value) : m_Value(std::forward<T>(value)) {
        using V = std::decay_t<T>;
        if constexpr (std::is_pointer_v<V>) {
            m_Address = static_cast<const void*>(std::any_cast<V>(m_Value));
        } else if constexpr (IsSharedPtr<V>::value) {
            m_Address = static_cast<const void*>(std::any_cast<const V&>(m_Value).get());
        }
    }

    bool HasValue() const { return m_Value.has_value(); }
    // True when the stored value is a pointer to `address`.
    bool Is(const void* address) const { return address != nullptr && m_Address == address; }
    const void* Address() const { return m_Address; }

    // The stored value when it is exactly a T, else null.
    template <typename T>
    const T* Value() const { return std::any_cast<T>(&m_Value); }
    template <typename T>
    T* Value() { return std::any_cast<T>(&m_Value); }

    // The pointee when the value is a T* or a shared_ptr<T> (const or not), else null.
    template <typename T>
    T* Ptr() const {
        if (auto p = std::any_cast<T*>(&m_Value)) return *p;
        if (auto p = std::any_cast<std::shared_ptr<T>>(&m_Value)) return p->get();
        if constexpr (std::is_const_v<T>) {
            using M = std::remove_const_t<T>;
            if (auto p = std::any_cast<M*>(&m_Value)) return *p;
            if (auto p = std::any_cast<std::shared_ptr<M>>(&m_Value)) return p->get();
        }
        return nullptr;
    }

    const std::any& Any() const { return m_Value; }

private:
    template <typename V> struct IsSharedPtr : std::false_type {};
    template <typename V> struct IsSharedPtr<std::shared_ptr<V>> : std::true_type {};

    std::any m_Value;
    const void* m_Address = nullptr;
};

} // namespace Tovaro::Framework
