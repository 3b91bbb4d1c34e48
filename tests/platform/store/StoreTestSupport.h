/*
 * Gives the store tests a temporary directory and a record of log output, each tied to the life of
 * an object. Both act in the constructor and undo it in the destructor, so a test that returns
 * early still cleans up. Recorders replace one shared log sink, so nested ones must end in reverse
 * order.
 */
#pragma once
// Shared by the store tests: a scratch directory and a log recorder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/Log.h"

namespace Tovaro::Framework::Testing {

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovaro-store-XXXXXX").string();
        // mkdtemp creates the directory and writes its unique name over the X characters, so it
        // needs a buffer it may change.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_Path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(m_Path, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line while alive.
class LogRecorder {
public:
    LogRecorder() {
        m_Previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            m_Lines.push_back({level, std::string(text)});
        });
    }
    ~LogRecorder() { Log::SetSink(std::move(m_Previous)); }
    // The sink holds a pointer to this object, so a copy would not receive lines and would restore
    // the sink a second time.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    std::vector<LogLine> AtLeast(LogLevel level) const {
        std::vector<LogLine> out;
        for (const auto& line : m_Lines)
            if (line.level >= level) out.push_back(line);
        return out;
    }

private:
    Log::Sink m_Previous;
    std::vector<LogLine> m_Lines;
};

} // namespace Tovaro::Framework::Testing
