#pragma once
// User settings: typed values by key, kept in one JSON file ("settings.json" in the data
// directory). Loaded when created; Save() writes a temporary file and renames it over the
// old one, so a crash mid-write leaves either the old or the new file. A file that cannot
// be read as settings is moved aside (".corrupt") with one log line and defaults apply.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tovaro::Framework {

class SettingComponent {
public:
    static constexpr const char* kFileName = "settings.json";

    // Settings that live only in memory (Save() succeeds without writing).
    SettingComponent() = default;
    // Settings in `dataDirectory`/settings.json; the directory is created on Save().
    explicit SettingComponent(std::string dataDirectory);

    const std::string& FilePath() const { return m_FilePath; }
    // Reads the file again, dropping unsaved changes.
    void Load();
    bool Save();

    bool HasSetting(const std::string& name) const { return m_Values.contains(name); }
    bool RemoveSetting(const std::string& name);
    void RemoveAllSettings() { m_Values = nlohmann::json::object(); }
    std::vector<std::string> GetAllSettingNames() const;
    std::size_t Count() const { return m_Values.size(); }

    // A missing key or a value of another type gives the default (an int reads as float).
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = {}) const;
    void SetBool(const std::string& name, bool value) { m_Values[name] = value; }
    void SetInt(const std::string& name, int value) { m_Values[name] = value; }
    void SetFloat(const std::string& name, float value) { m_Values[name] = static_cast<double>(value); }
    void SetString(const std::string& name, const std::string& value) { m_Values[name] = value; }

private:
    std::string m_FilePath;
    nlohmann::json m_Values = nlohmann::json::object();
};

} // namespace Tovaro::Framework
