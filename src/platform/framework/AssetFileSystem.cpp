/*
 * Reads asset bytes by relative path, either from a directory tree or from a map in memory. In the
 * directory version each lookup goes through FullPath, which turns a rejected path into an empty
 * string, so Exists and Read must test for that before they touch the disk. The memory version
 * looks up its key first and checks the path rule only to word the error.
 */
#include "platform/framework/AssetFileSystem.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tovaro::Framework {

bool IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // Walks the path one '/' segment at a time. For "a/b" it tests "a", then "b", and stops once
    // start is 4, past the size of 3.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // The whole segment is compared, so "a/../b" is refused while "a/..b" passes.
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

DirectoryAssetFileSystem::DirectoryAssetFileSystem(std::string root) : m_Root(std::move(root)) {}

std::string DirectoryAssetFileSystem::FullPath(const std::string& path) const {
    if (!IsSafeAssetPath(path)) return {};
    // The path operator drops the left side when the right side is absolute, so a leading '/' has
    // to be refused beforehand.
    return (std::filesystem::path(m_Root) / path).string();
}

bool DirectoryAssetFileSystem::Exists(const std::string& path) const {
    std::string full = FullPath(path);
    std::error_code ec;
    // With the error_code overload a file system error gives false instead of an exception.
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

std::optional<std::string> DirectoryAssetFileSystem::Read(const std::string& path, std::string& error) const {
    std::string full = FullPath(path);
    if (full.empty()) {
        error = "Asset path '" + path + "' is invalid.";
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "Asset '" + path + "' is not exist.";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "Can not open asset '" + path + "'.";
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file sets the fail bit on `out`, which is not tested, so the result is an empty
    // string and not an error.
    out << in.rdbuf();
    if (in.bad()) {
        error = "Can not read asset '" + path + "'.";
        return std::nullopt;
    }
    return std::move(out).str();
}

bool MemoryAssetFileSystem::Exists(const std::string& path) const { return m_Files.count(path) != 0; }

std::optional<std::string> MemoryAssetFileSystem::Read(const std::string& path, std::string& error) const {
    auto it = m_Files.find(path);
    if (it == m_Files.end()) {
        error = IsSafeAssetPath(path) ? "Asset '" + path + "' is not exist." : "Asset path '" + path + "' is invalid.";
        return std::nullopt;
    }
    return it->second;
}

} // namespace Tovaro::Framework
