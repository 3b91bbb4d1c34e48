#pragma once
// Where the engine reports problems it carries on from (a bad template field, a routine
// that threw, a call on an inactive object). Standard error unless the framework routes
// it into its log.
#include <functional>
#include <string>
#include <string_view>

namespace Tovaro::Engine {

enum class DiagnosticLevel { Warning, Error };

struct Diagnostics {
    using Sink = std::function<void(DiagnosticLevel, std::string_view)>;
    static void SetSink(Sink sink); // nullptr restores standard error
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

} // namespace Tovaro::Engine
