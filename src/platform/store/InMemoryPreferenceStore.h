/*
 * Declares a map-backed store in which one variant per key decides which typed reader finds the
 * value.
 */
#pragma once
// Preference store that lives in memory only: tests and headless runs that must not touch
// the player's files.
#include <map>
#include <string>
#include <variant>

#include "platform/store/IPreferenceStore.h"

namespace Tovaro::Framework {

class InMemoryPreferenceStore final : public IPreferenceStore {
public:
    std::optional<std::int32_t> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    std::size_t Count() const { return m_Values.size(); }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    // Defined in the .cpp file, so it can only be used with types instantiated there.
    template <typename T>
    std::optional<T> Find(std::string_view key) const;

    // The transparent comparison std::less<> lets find take a string_view directly, so a lookup
    // builds no temporary std::string.
    std::map<std::string, Value, std::less<>> m_Values;
};

} // namespace Tovaro::Framework
