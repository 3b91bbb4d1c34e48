#pragma once
// Localised text: lookup of a key in the current language's dictionary, the game's
// placeholders ("{[Int]}", "{[0:String]}", ...), and the localisation of a form's labels.
//
// Each form owns one helper: it remembers which labels hold a format (so they can be
// filled again with run-time values) and which labels are left alone. Lookup and value
// formatting are static.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/numeric/Decimal.h"

namespace Tovaro::Engine {
class Text;
class TextMesh;
class SceneObject;
} // namespace Tovaro::Engine

namespace Tovaro {

class LocalizeFormatHelper {
public:
    static constexpr std::string_view Replace_Int = "{[Int]}";
    static constexpr std::string_view Replace_String = "{[String]}";
    static constexpr std::string_view Replace_Image = "{[Image]}"; // nothing replaces it
    static constexpr std::string_view Replace_Decimal = "{[Decimal]}";
    static constexpr std::string_view DecimalFormat = "#,###.##";

    // The dictionary text of `key` with its backslash escapes resolved ("\n", "\t", "\\",
    // "\uXXXX", ...; a backslash before any other character is dropped); the key itself
    // when the dictionary has no entry.
    static std::string GetLocalizedString(std::string_view key);
    // The escapes of a regular-expression unescape, as dictionary texts are written.
    static std::string Unescape(std::string_view text);

    // Every form returns an empty text unchanged.
    // Each "{[Int]}" replaced by the value.
    static std::string FormatValue(std::string_view text, int value);
    // "{[0:Int]}" by the first value, then "{[1:Int]}" by the second.
    static std::string FormatValue(std::string_view text, int first, int second);
    // "{[0:String]}" by s, then "{[1:Int]}" by n.
    static std::string FormatValue(std::string_view text, std::string_view s, int n);
    // "{[String]}" by the value.
    static std::string FormatValue(std::string_view text, std::string_view value);
    static std::string FormatValue(std::string_view text, const char* value) { return FormatValue(text, std::string_view(value)); }
    // "{[Decimal]}" by the value written with a numeric format ("#,###.##").
    static std::string FormatValue(std::string_view text, const Numeric::Decimal& value, std::string_view format);

    // Label key: "{parent name}-{name}", or "-{name}" at the top.
    static std::string LabelKey(const Engine::SceneObject& label);

    // Localises the labels: each gets the main font; a non-empty label not ignored is
    // looked up by its authored text, and remembered when its text holds a placeholder.
    void LocalizedTexts(const std::vector<Engine::Text*>& labels);
    void LocalizedTexts(const std::vector<Engine::TextMesh*>& labels);

    // Fills a localised label again: the remembered format with the value, or the value
    // alone (an int in decimal, a string looked up as a key, a decimal in `format`).
    void FormatText(Engine::Text& label, int value);
    void FormatText(Engine::Text& label, std::string_view value);
    void FormatText(Engine::Text& label, const Numeric::Decimal& value, std::string_view format);
    void FormatText(Engine::TextMesh& label, int value);
    void FormatText(Engine::TextMesh& label, std::string_view value);
    void FormatText(Engine::TextMesh& label, const Numeric::Decimal& value, std::string_view format);

    void AddIgnoreText(const Engine::SceneObject& label);
    void RemoveIgnoreText(const Engine::SceneObject& label);
    bool IsIgnored(const std::string& labelKey) const;

    // The dictionary key remembered for a label key, or null.
    const std::string* CachedFormat(const std::string& labelKey) const;

    // The font every localised label is switched to (a font asset name). An empty name is
    // refused with an error; a set font is warmed up with a throw-away label.
    static void SetMainFont(const std::string& font);
    static const std::string& GetMainFont() { return s_MainFont; }

private:
    template <typename Label> void Localize(Label& label);
    template <typename Label, typename Fill> void Refill(Label& label, Fill fill, std::string alone);

    static inline std::string s_MainFont;
    std::unordered_map<std::string, std::string> m_CachedFormats;
    std::vector<std::string> m_IgnoredKeys;
};

} // namespace Tovaro
