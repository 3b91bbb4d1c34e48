/*
 * Keeps typed user settings in a JSON object in memory and mirrors them to one file on request.
 * The getters and setters touch just that object, so changes reach the disk when Save runs and are
 * lost if Load runs first. An empty file path marks a memory-only instance, for which Load gives
 * an empty set and Save reports success.
 */
#include "platform/framework/SettingComponent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {

namespace fs = std::filesystem;

SettingComponent::SettingComponent(std::string dataDirectory)
    : m_FilePath((fs::path(dataDirectory) / kFileName).string()) {
    Load();
}

void SettingComponent::Load() {
    // Starts from an empty object, so each early return below leaves defaults in force.
    m_Values = nlohmann::json::object();
    if (m_FilePath.empty()) return;
    std::error_code ec;
    if (!fs::exists(m_FilePath, ec)) return;
    std::ifstream in(m_FilePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value. Valid JSON that is not
    // an object, such as [1, 2], is rejected as well, because settings are looked up by key.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
        m_Values = std::move(parsed);
        return;
    }
    std::string aside = m_FilePath + ".corrupt";
    fs::rename(m_FilePath, aside, ec);
    Log::Warning("Settings file '{0}' can not be read; moved to '{1}' and using defaults.", m_FilePath,
                 ec ? std::string("(could not move: ") + ec.message() + ")" : aside);
}

bool SettingComponent::Save() {
    if (m_FilePath.empty()) return true;
    std::error_code ec;
    fs::path file(m_FilePath);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // The temporary file sits in the same directory, so the rename stays within one file system
    // and can replace the old file in one step.
    std::string temp = m_FilePath + ".tmp";
    std::string text = m_Values.dump(2);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
    // remaining 6 from offset 4.
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the new name does not point at data that has not reached the
    // disk.
    if (ok) ok = ::fsync(fd) == 0;
    // Closed even after a failed write, and a close error also counts as a failed save, which
    // keeps the old file in place.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), m_FilePath.c_str()) == 0;
    if (!ok) {
        Log::Error("Can not save settings to '{0}'.", m_FilePath);
        ::unlink(temp.c_str());
    }
    return ok;
}

bool SettingComponent::RemoveSetting(const std::string& name) { return m_Values.erase(name) != 0; }

std::vector<std::string> SettingComponent::GetAllSettingNames() const {
    std::vector<std::string> names;
    for (auto it = m_Values.begin(); it != m_Values.end(); ++it) names.push_back(it.key());
    return names;
}

bool SettingComponent::GetBool(const std::string& name, bool defaultValue) const {
    auto it = m_Values.find(name);
    return it != m_Values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

// Numbers stored with a fraction part, even 5.0, are not integers here and give the default. So
// does 3000000000, which does not fit in an int, instead of being cut down to a wrong value.
int SettingComponent::GetInt(const std::string& name, int defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end() || !it->is_number_integer()) return defaultValue;
    auto v = it->get<long long>();
    return v < INT32_MIN || v > INT32_MAX ? defaultValue : static_cast<int>(v);
}

float SettingComponent::GetFloat(const std::string& name, float defaultValue) const {
    auto it = m_Values.find(name);
    return it != m_Values.end() && it->is_number() ? static_cast<float>(it->get<double>()) : defaultValue;
}

std::string SettingComponent::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = m_Values.find(name);
    return it != m_Values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

} // namespace Tovaro::Framework
