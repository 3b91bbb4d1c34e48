#pragma once
// The platform preference store: typed values (32-bit integer, float, text) under text keys.
// Keys are arbitrary byte strings and compared exactly. Each key holds one value of one type;
// reading it as another type finds nothing, as if the key were absent for that type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro::Framework {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual std::optional<std::int32_t> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;

    // A setter returns only once the value is stored for good (for a durable store: committed
    // to disk). False means the value was not stored; the failure has been logged.
    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    // Whether the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes the key; true when it is gone afterwards (also when it never existed).
    virtual bool DeleteKey(std::string_view key) = 0;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const {
        return FindInt(key).value_or(defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const {
        return FindFloat(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        auto value = FindString(key);
        return value ? std::move(*value) : std::string(defaultValue);
    }
};

} // namespace Tovaro::Framework
