/*
 * Turns dictionary keys into display text and keeps a form's labels filled with it. LocalizedTexts
 * takes each label's authored text as the key and puts the looked-up string in its place; when
 * that string holds a placeholder, the key is stored under the label's parent and name. FormatText
 * later finds the stored key, looks the string up again and puts the run-time value in. A label
 * therefore has to go through LocalizedTexts first, or FormatText shows the value alone. The main
 * font is shared by all helpers, while stored keys and ignored labels belong to one helper.
 */
#include "economy/LocalizeFormatHelper.h"

#include <algorithm>

#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "shell/GameEntry.h"

namespace Tovaro {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // The search goes on behind the inserted text, so a value that itself contains the
        // placeholder is not expanded again.
        pos += to.size();
    }
}

// Both letter cases count, so 'b' and 'B' are 11. The -1 lets ReadHex tell a wrong character from
// the digit 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `count` hex digits at `at`; -1 when they are not all there.
long ReadHex(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexValue(text[at + i]);
        if (digit < 0) return -1;
        // Earlier digits move up one place: "4A" goes from 0 to 4 and then to 4 * 16 + 10 = 74.
        value = value * 16 + digit;
    }
    return value;
}

// Cuts the code point into groups of six bits; the first byte also tells the length of the
// sequence. U+00E9 is 233: 233 >> 6 is 3 and gives C3, the low six bits are 0x29 and give A9.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Unescape gets here only with a joined surrogate pair, since a single escape reaches
        // 0xFFFF at most.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string DecimalText(const Numeric::Decimal& value, std::string_view format) { return value.Format(format); }

} // namespace

// ---- Lookup ----

std::string LocalizeFormatHelper::Unescape(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    // No escape resolves to more bytes than it is written with, so this one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            out += '\\'; // a lone backslash at the end stays
            break;
        }
        // The index now stands on the character after the backslash and the loop steps past it, so
        // the cases below advance it only for further digits they use up.
        const char e = text[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'a': out += '\a'; break;
        case 'e': out += '\x1B'; break;
        case 'x': {
            // Exactly two digits are needed. Without them just the backslash goes: "\xZ1" gives
            // "xZ1".
            const long v = ReadHex(text, i + 1, 2);
            if (v < 0) {
                out += e;
                break;
            }
            // The value is a code point, not a raw byte: "\xE9" becomes the two bytes C3 A9, which
            // keeps the result valid UTF-8.
            AppendUtf8(out, static_cast<unsigned long>(v));
            i += 2;
            break;
        }
        case 'u': {
            long v = ReadHex(text, i + 1, 4);
            if (v < 0) {
                out += e;
                break;
            }
            i += 4;
            // A surrogate pair written as two escapes is one character.
            if (v >= 0xD800 && v <= 0xDBFF && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
                // A -1 for missing digits fails the range test below, so the second escape is then
                // left for the loop to read by itself.
                const long low = ReadHex(text, i + 3, 4);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10)
                    // + 0x200 = 0x1F600.
                    v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            // Encoding a surrogate by itself would give invalid UTF-8, so the replacement
            // character takes its place.
            if (v >= 0xD800 && v <= 0xDFFF) v = 0xFFFD; // a lone half of a pair
            AppendUtf8(out, static_cast<unsigned long>(v));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                // Octal: up to three digits.
                unsigned long v = static_cast<unsigned long>(e - '0');
                // "\101" runs through 1, 8 and 65 and gives "A"; "\18" stops after the 1, and the
                // 8 follows as plain text.
                for (int n = 0; n < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++n)
                    v = v * 8 + static_cast<unsigned long>(text[++i] - '0');
                // Three octal digits reach 511, so just the low eight bits are kept.
                AppendUtf8(out, v & 0xFF);
            } else {
                out += e; // "\\" gives a backslash; any other escaped character stands for itself
            }
        }
    }
    return out;
}

std::string LocalizeFormatHelper::GetLocalizedString(std::string_view key) {
    const std::string k(key);
    auto* localization = GameEntry::Localization();
    if (localization == nullptr) return k;
    auto raw = localization->GetRawString(k);
    // The fallback key is returned as it was given; escapes are resolved in dictionary text only.
    if (!raw) return k;
    return Unescape(*raw);
}

// ---- Placeholders ----

std::string LocalizeFormatHelper::FormatValue(std::string_view text, int value) {
    std::string out(text);
    if (out.empty()) return out;
    ReplaceAll(out, Replace_Int, std::to_string(value));
    return out;
}

std::string LocalizeFormatHelper::FormatValue(std::string_view text, int first, int second) {
    std::string out(text);
    if (out.empty()) return out;
    ReplaceAll(out, "{[0:Int]}", std::to_string(first));
    ReplaceAll(out, "{[1:Int]}", std::to_string(second));
    return out;
}

std::string LocalizeFormatHelper::FormatValue(std::string_view text, std::string_view s, int n) {
    std::string out(text);
    if (out.empty()) return out;
    ReplaceAll(out, "{[0:String]}", s);
    // The number goes in second, so a "{[1:Int]}" brought in by s is filled as well.
    ReplaceAll(out, "{[1:Int]}", std::to_string(n));
    return out;
}

std::string LocalizeFormatHelper::FormatValue(std::string_view text, std::string_view value) {
    std::string out(text);
    if (out.empty()) return out;
    ReplaceAll(out, Replace_String, value);
    return out;
}

std::string LocalizeFormatHelper::FormatValue(std::string_view text, const Numeric::Decimal& value,
                                              std::string_view format) {
    std::string out(text);
    if (out.empty()) return out;
    ReplaceAll(out, Replace_Decimal, DecimalText(value, format));
    return out;
}

// ---- Labels ----

std::string LocalizeFormatHelper::LabelKey(const Engine::SceneObject& label) {
    // Names alone make the key: labels of the same name under parents of the same name share one
    // remembered format and one ignore entry.
    const Engine::SceneObject* parent = label.parent();
    return (parent ? parent->name() : std::string()) + "-" + label.name();
}

bool LocalizeFormatHelper::IsIgnored(const std::string& labelKey) const {
    return std::find(m_IgnoredKeys.begin(), m_IgnoredKeys.end(), labelKey) != m_IgnoredKeys.end();
}

const std::string* LocalizeFormatHelper::CachedFormat(const std::string& labelKey) const {
    auto it = m_CachedFormats.find(labelKey);
    // The pointer leads into the map. It stays good while other labels are added, because an
    // unordered_map does not move its elements when it grows.
    return it == m_CachedFormats.end() ? nullptr : &it->second;
}

// One body serves Text and TextMesh. An ignored label still gets the font but keeps its text. The
// label must still hold its authored key, because a second run would take the shown text for the
// key.
template <typename Label>
void LocalizeFormatHelper::Localize(Label& label) {
    // Without a main font the authored one stays; an empty font would show nothing.
    if (!s_MainFont.empty()) label.font = s_MainFont;
    if (label.text.empty() || label.gameObject() == nullptr) return;
    const std::string labelKey = LabelKey(*label.gameObject());
    if (IsIgnored(labelKey)) return;
    const std::string key = label.text;
    std::string s = GetLocalizedString(key);
    // The key is kept, not the resolved string, so a later refill follows a change of language.
    if (s.find("{[") != std::string::npos && s.find("]}") != std::string::npos) m_CachedFormats[labelKey] = key;
    label.text = std::move(s);
}

void LocalizeFormatHelper::LocalizedTexts(const std::vector<Engine::Text*>& labels) {
    for (auto* label : labels)
        if (label) Localize(*label);
}

void LocalizeFormatHelper::LocalizedTexts(const std::vector<Engine::TextMesh*>& labels) {
    for (auto* label : labels)
        if (label) Localize(*label);
}

// `alone` is the text for a label without a remembered format; callers build it in either case.
template <typename Label, typename Fill>
void LocalizeFormatHelper::Refill(Label& label, Fill fill, std::string alone) {
    const std::string* key = label.gameObject() ? CachedFormat(LabelKey(*label.gameObject())) : nullptr;
    // The format comes fresh from the dictionary at each call, so the last value does not use up
    // the placeholder: "Lv {[Int]}" filled with 5 and then 6 shows "Lv 5" and then "Lv 6".
    label.text = key ? fill(GetLocalizedString(*key)) : std::move(alone);
}

void LocalizeFormatHelper::FormatText(Engine::Text& label, int value) {
    Refill(label, [&](const std::string& f) { return FormatValue(f, value); }, std::to_string(value));
}

void LocalizeFormatHelper::FormatText(Engine::Text& label, std::string_view value) {
    // Inside a format the string goes in as it is; it is looked up as a key only when it stands
    // alone.
    Refill(label, [&](const std::string& f) { return FormatValue(f, value); }, GetLocalizedString(value));
}

void LocalizeFormatHelper::FormatText(Engine::Text& label, const Numeric::Decimal& value, std::string_view format) {
    Refill(label, [&](const std::string& f) { return FormatValue(f, value, format); }, DecimalText(value, format));
}

void LocalizeFormatHelper::FormatText(Engine::TextMesh& label, int value) {
    Refill(label, [&](const std::string& f) { return FormatValue(f, value); }, std::to_string(value));
}

void LocalizeFormatHelper::FormatText(Engine::TextMesh& label, std::string_view value) {
    Refill(label, [&](const std::string& f) { return FormatValue(f, value); }, GetLocalizedString(value));
}

void LocalizeFormatHelper::FormatText(Engine::TextMesh& label, const Numeric::Decimal& value, std::string_view format) {
    Refill(label, [&](const std::string& f) { return FormatValue(f, value, format); }, DecimalText(value, format));
}

void LocalizeFormatHelper::AddIgnoreText(const Engine::SceneObject& label) {
    std::string key = LabelKey(label);
    if (!IsIgnored(key)) m_IgnoredKeys.push_back(std::move(key));
}

// Takes effect at the next LocalizedTexts; the label's present text is not touched. A label that
// was not ignored is no error.
void LocalizeFormatHelper::RemoveIgnoreText(const Engine::SceneObject& label) {
    const std::string key = LabelKey(label);
    m_IgnoredKeys.erase(std::remove(m_IgnoredKeys.begin(), m_IgnoredKeys.end(), key), m_IgnoredKeys.end());
}

// ---- Main font ----

void LocalizeFormatHelper::SetMainFont(const std::string& font) {
    // A refused name leaves the font set before in place.
    if (font.empty()) {
        Framework::Log::Error("Main font is invalid.");
        return;
    }
    // Set before the scene is looked for, so without a current scene the font still counts and
    // just the warm-up is left out. Labels already localised change their font when they are
    // localised again.
    s_MainFont = font;
    // A throw-away label makes the font ready before the first real one needs it.
    if (auto* scene = Engine::Scene::Current()) {
        auto* temp = scene->CreateObject("MainFontWarmUp");
        auto* text = temp->AddComponent<Engine::Text>();
        text->font = s_MainFont;
        text->text = "a";
        scene->DestroyImmediate(temp);
    }
}

} // namespace Tovaro
