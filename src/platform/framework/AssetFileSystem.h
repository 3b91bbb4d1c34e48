#pragma once
// Where asset bytes come from. Asset paths are the game's ("Assets/Game/Configs/X.txt"):
// relative, '/'-separated, never leaving the root.
#include <map>
#include <optional>
#include <string>

namespace Tovaro::Framework {

// False for empty or absolute paths and for paths with "..", "\\" or NUL in them.
bool IsSafeAssetPath(const std::string& path);

class IAssetFileSystem {
public:
    virtual ~IAssetFileSystem() = default;
    virtual bool Exists(const std::string& path) const = 0;
    // The whole file, or nullopt with `error` set.
    virtual std::optional<std::string> Read(const std::string& path, std::string& error) const = 0;
};

// Files under a directory; the root defaults to the build's asset folder.
class DirectoryAssetFileSystem final : public IAssetFileSystem {
public:
    explicit DirectoryAssetFileSystem(std::string root = TOVARO_ASSET_ROOT);
    const std::string& Root() const { return m_Root; }
    // Absolute file name of an asset path ("" when the path is unsafe).
    std::string FullPath(const std::string& path) const;
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path, std::string& error) const override;

private:
    std::string m_Root;
};

// Files held in memory, for tests and tools.
class MemoryAssetFileSystem final : public IAssetFileSystem {
public:
    void Add(const std::string& path, std::string content) { m_Files[path] = std::move(content); }
    bool Remove(const std::string& path) { return m_Files.erase(path) != 0; }
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path, std::string& error) const override;

private:
    std::map<std::string, std::string> m_Files;
};

} // namespace Tovaro::Framework
