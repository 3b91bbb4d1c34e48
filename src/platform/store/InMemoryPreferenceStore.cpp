/*
 * Answers the store interface from a sorted map whose variant entries carry both the value and its
 * type. The typed readers go through the Find template, and the setters replace the whole entry,
 * so a key changes type when it is written with another one.
 */
#include "platform/store/InMemoryPreferenceStore.h"

namespace Tovaro::Framework {

template <typename T>
std::optional<T> InMemoryPreferenceStore::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    // get_if gives null when the entry holds another alternative, so an integer read as a float is
    // a miss and is not converted.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

std::optional<std::int32_t> InMemoryPreferenceStore::FindInt(std::string_view key) const { return Find<std::int32_t>(key); }
std::optional<float> InMemoryPreferenceStore::FindFloat(std::string_view key) const { return Find<float>(key); }
std::optional<std::string> InMemoryPreferenceStore::FindString(std::string_view key) const { return Find<std::string>(key); }

bool InMemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    m_Values.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool InMemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    m_Values.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool InMemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_Values.insert_or_assign(std::string(key), Value(std::string(value)));
    return true;
}

bool InMemoryPreferenceStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

// An absent key is skipped and still reported as deleted.
bool InMemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
    return true;
}

} // namespace Tovaro::Framework
