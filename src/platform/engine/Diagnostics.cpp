/*
 * Passes warnings and errors to one process-wide sink, or to standard error while none is set. The
 * sink is a function-local static, built on first use.
 */
#include "platform/engine/Diagnostics.h"

#include <cstdio>

namespace Tovaro::Engine {

static Diagnostics::Sink& SinkSlot() {
    static Diagnostics::Sink sink;
    return sink;
}

void Diagnostics::SetSink(Sink sink) { SinkSlot() = std::move(sink); }

static void Emit(DiagnosticLevel level, std::string_view text) {
    if (auto& s = SinkSlot()) { s(level, text); return; }
    // The explicit length is needed because a string_view need not be null-terminated.
    std::fprintf(stderr, "[%s] %.*s\n", level == DiagnosticLevel::Error ? "error" : "warning",
                 static_cast<int>(text.size()), text.data());
}

void Diagnostics::Warning(std::string_view text) { Emit(DiagnosticLevel::Warning, text); }
void Diagnostics::Error(std::string_view text) { Emit(DiagnosticLevel::Error, text); }

} // namespace Tovaro::Engine
