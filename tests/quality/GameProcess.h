#pragma once
// Runs the built game binary as a separate process, the way a player (or the system
// killing it) does: start with arguments, wait with a time limit or kill it outright,
// and read what it logged.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Tovaro::Quality {

inline std::filesystem::path GameBinary() {
#ifdef TOVARO_GAME_BINARY
    return TOVARO_GAME_BINARY;
#else
    // The game binary sits at the top of the build tree, the tests one folder below.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "tovaro";
#endif
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh directory under the system's temp folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        static int serial = 0;
        m_Path = std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

struct GameRun {
    bool exited = false;   // ended by itself
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    std::string log;       // stdout and stderr together
    double seconds = 0;    // wall time

    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    // Lines holding `text`.
    std::vector<std::string> LinesWith(const std::string& text) const {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // The procedure named in the headless report ("procedure: ProcedureMain").
    std::string FinalProcedure() const {
        const auto lines = LinesWith("procedure: ");
        return lines.empty() ? std::string() : lines.back().substr(lines.back().find(": ") + 2);
    }
};

// One game process with its output in a log file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, std::filesystem::path logFile)
        : m_LogFile(std::move(logFile)), m_Start(std::chrono::steady_clock::now()) {
        // Everything the child needs is made before fork: only async-signal-safe calls after it.
        const std::string binary = GameBinary().string();
        std::vector<std::string> owned = args;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (auto& a : owned) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = m_LogFile.string();
        m_Pid = fork();
        if (m_Pid == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (m_Pid > 0 && !m_Done) Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // SIGKILL now: no handler, no flush, no destructor runs.
    GameRun Kill() {
        if (m_Pid > 0 && !m_Done) ::kill(m_Pid, SIGKILL);
        return Wait(60.0);
    }
    // Waits until it ends by itself; kills it after `limitSeconds`.
    GameRun Wait(double limitSeconds) {
        GameRun run;
        int status = 0;
        const auto deadline = m_Start + std::chrono::duration<double>(limitSeconds);
        while (!m_Done) {
            const pid_t r = waitpid(m_Pid, &status, WNOHANG);
            if (r == m_Pid) {
                m_Done = true;
                break;
            }
            if (r < 0) break;
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_Pid, SIGKILL);
                waitpid(m_Pid, &status, 0);
                m_Done = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        run.exited = WIFEXITED(status);
        run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.log = ReadFile(m_LogFile);
        return run;
    }

private:
    std::filesystem::path m_LogFile;
    std::chrono::steady_clock::time_point m_Start;
    pid_t m_Pid = -1;
    bool m_Done = false;
};

// A whole headless run of `seconds` game seconds on `dataDir`.
inline GameRun RunHeadless(const std::filesystem::path& dataDir, double seconds,
                           const std::vector<std::string>& extra = {}, double limitSeconds = 120.0) {
    std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--seed", "7",
                                     "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    GameProcess game(args, dataDir.parent_path() / (dataDir.filename().string() + ".log"));
    return game.Wait(limitSeconds);
}

} // namespace Tovaro::Quality
