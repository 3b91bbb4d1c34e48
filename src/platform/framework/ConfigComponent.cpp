/*
 * Turns tab-separated text into a map of names to strings and converts a value to a number or bool
 * only when a getter asks for it. LoadConfig requests the text asset and hands it to ParseData
 * from the success callback; a load error and a parse error both end in the same failure event.
 * ParseData collects into a local map and merges it last, so a failed load leaves the stored
 * values as they were.
 */
#include "platform/framework/ConfigComponent.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

namespace {
// Strips every quote at both ends, not one matching pair, and leaves quotes inside the text alone.
std::string_view TrimQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return s;
}
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
} // namespace

bool ParseIntText(std::string_view text, int& out) {
    text = TrimSpaces(text);
    // from_chars does not accept a leading '+', so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end pointer must reach the end of the text, so "12px" fails. A number too large for int
    // fails through ec. In both cases `out` keeps its old value.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseFloatText(std::string_view text, float& out) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan" as valid floats; the finite test turns them away.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseBoolText(std::string_view text, bool& out) {
    text = TrimSpaces(text);
    if (EqualsNoCase(text, "true") || text == "1") { out = true; return true; }
    if (EqualsNoCase(text, "false") || text == "0") { out = false; return true; }
    return false;
}

void ConfigComponent::LoadConfig(const std::string& configName, const std::string& configAssetName, int priority,
                                 UserData userData) {
    // configName is captured by value because the callbacks may run after LoadConfig has returned.
    // `this` is a plain pointer, so the component must still exist when they do.
    auto fail = [this, configName](const std::string& asset, const std::string& message, const UserData& ud) {
        auto* e = AcquireEvent<LoadConfigFailureEventArgs>();
        e->ConfigName = configName;
        e->ConfigAssetName = asset;
        e->ErrorMessage = message;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, configName, fail](const std::string& asset, const Asset& loaded, float duration, const UserData& ud) {
        std::string error;
        // The text arrived but may still be malformed; the parse error then goes out as the
        // failure message, with no success event.
        if (!ParseData(loaded.Text(), asset, error)) {
            fail(asset, error, ud);
            return;
        }
        auto* e = AcquireEvent<LoadConfigSuccessEventArgs>();
        e->ConfigName = configName;
        e->ConfigAssetName = asset;
        e->Duration = duration;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    callbacks.failure = [fail](const std::string& asset, LoadResourceStatus, const std::string& message, const UserData& ud) {
        fail(asset, message, ud);
    };
    m_Resource.LoadAsset(configAssetName, AssetKind::Text, priority, std::move(callbacks), std::move(userData));
}

bool ConfigComponent::ParseData(std::string_view text, const std::string& assetName, std::string& error) {
    std::map<std::string, std::string> parsed;
    // Left in place, the byte-order mark would become part of the first cell, or hide a '#' at the
    // start of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t lineNumber = 0, pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || TrimSpaces(line).empty()) continue;
        std::vector<std::string_view> cells;
        std::size_t start = 0;
        while (true) {
            std::size_t tab = line.find('\t', start);
            // The last cell runs to the end of the line. A trailing tab therefore yields an empty
            // last cell, so "Scene.Main\t" is a valid entry with an empty value.
            cells.push_back(TrimQuotes(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        std::string_view name, value;
        // The number of cells decides the layout. "\tScene.Main\t1" has three cells and gives name
        // Scene.Main, value 1. A note added after a two-column entry shifts the columns:
        // "Scene.Main\t1\tnote" gives name 1, value note.
        if (cells.size() == 2) {
            name = cells[0];
            value = cells[1];
        } else if (cells.size() >= 3) {
            name = cells[1];
            value = cells[2];
        }
        auto where = "Config file '" + assetName + "' line " + std::to_string(lineNumber) + ": ";
        if (cells.size() < 2 || name.empty()) {
            error = where + "expected a name and a value separated by a tab";
            return false;
        }
        // The views point into `text`, so both are copied into strings that outlive it.
        if (!parsed.emplace(std::string(name), std::string(value)).second) {
            error = where + "config '" + std::string(name) + "' is given twice";
            return false;
        }
    }
    // Every name is checked before the merge, because merge silently leaves out names that already
    // exist. It also means that loading the same asset twice fails unless its values are removed
    // in between.
    for (auto& [name, value] : parsed) {
        if (m_Values.count(name)) {
            error = "Config file '" + assetName + "': config '" + name + "' already exists";
            return false;
        }
    }
    m_Values.merge(parsed);
    return true;
}

bool ConfigComponent::AddConfig(const std::string& name, std::string value) {
    if (name.empty()) return false;
    // emplace does not overwrite: an existing name keeps its value and the call returns false.
    return m_Values.emplace(name, std::move(value)).second;
}

bool ConfigComponent::GetBool(const std::string& name, bool defaultValue) const {
    auto it = m_Values.find(name);
    bool v;
    // `v` is read only after a successful parse, so it needs no initial value.
    return it != m_Values.end() && ParseBoolText(it->second, v) ? v : defaultValue;
}

int ConfigComponent::GetInt(const std::string& name, int defaultValue) const {
    auto it = m_Values.find(name);
    int v;
    return it != m_Values.end() && ParseIntText(it->second, v) ? v : defaultValue;
}

float ConfigComponent::GetFloat(const std::string& name, float defaultValue) const {
    auto it = m_Values.find(name);
    float v;
    return it != m_Values.end() && ParseFloatText(it->second, v) ? v : defaultValue;
}

std::string ConfigComponent::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = m_Values.find(name);
    return it != m_Values.end() ? it->second : defaultValue;
}

} // namespace Tovaro::Framework
