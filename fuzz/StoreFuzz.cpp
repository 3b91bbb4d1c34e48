// The preference store under a random sequence of writes, reads, deletes and reopenings,
// checked against a plain map: what was set is read back with its type, what was deleted
// or written with another type is gone, and a reopened file holds exactly the same.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/framework/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

using namespace Tovaro::Framework;

namespace {

[[noreturn]] void Die(const char* what, std::string_view key) {
    std::fprintf(stderr, "Store fuzz: %s (key of %zu bytes)\n", what, key.size());
    std::abort();
}

using Value = std::variant<std::int32_t, float, std::string>;
using Model = std::map<std::string, Value>;

// Input bytes read in order; zeros once they run out.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    bool Done() const { return pos >= size; }
    std::uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    std::string Bytes(std::size_t n) {
        n = std::min(n, size - std::min(pos, size));
        std::string s(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        return s;
    }
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }
};

// A few fixed keys so that sequences hit the same key again; otherwise raw bytes (NULs,
// quotes and invalid UTF-8 included).
std::string Key(Reader& in) {
    static const char* const kKeys[] = {"CoinCount", "Level.1", "Setting.Language", "", "Burger'; DROP TABLE prefs;--"};
    const std::uint8_t b = in.Byte();
    if (b < 200) return kKeys[b % 5];
    return in.Bytes(b - 200);
}

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void CheckKey(const IPreferenceStore& store, const Model& model, const std::string& key) {
    const auto it = model.find(key);
    const Value* v = it == model.end() ? nullptr : &it->second;
    if (store.HasKey(key) != (v != nullptr)) Die("HasKey", key);
    const auto i = store.FindInt(key);
    const auto f = store.FindFloat(key);
    const auto s = store.FindString(key);
    const auto* mi = v ? std::get_if<std::int32_t>(v) : nullptr;
    const auto* mf = v ? std::get_if<float>(v) : nullptr;
    const auto* ms = v ? std::get_if<std::string>(v) : nullptr;
    if (i.has_value() != (mi != nullptr) || (mi && *i != *mi)) Die("FindInt", key);
    if (f.has_value() != (mf != nullptr) || (mf && !SameFloat(*f, *mf))) Die("FindFloat", key);
    if (s.has_value() != (ms != nullptr) || (ms && *s != *ms)) Die("FindString", key);
}

void CheckAll(const IPreferenceStore& store, const Model& model) {
    for (const auto& [key, value] : model) CheckKey(store, model, key);
}

std::filesystem::path WorkFile() {
    // Memory-backed when the machine has it: the store is about logic here, not disks.
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("tovaro-store-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d, ec);
        return d;
    }();
    return dir / SqlitePreferenceStore::kFileName;
}

void RemoveFiles(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkFile(); // made before the handler is registered, so it still exists when that runs
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(WorkFile().parent_path(), ec);
    });
    Log::SetSink([](LogLevel level, std::string_view text) {
        // Any failure of a healthy store is a finding.
        if (level == LogLevel::Error) {
            std::fprintf(stderr, "Store fuzz: unexpected error: %.*s\n", static_cast<int>(text.size()), text.data());
            std::abort();
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 2048) return 0;
    // One store for the whole run (opening costs far more than an operation); each input
    // starts from an empty store by deleting what the previous one left.
    static const auto file = WorkFile();
    static std::unique_ptr<SqlitePreferenceStore> store;
    static Model model;
    if (!store) {
        RemoveFiles(file);
        store = std::make_unique<SqlitePreferenceStore>(file, StoreSync::Normal);
        if (!store->IsPersistent()) Die("a fresh store is not persistent", "");
    }
    for (const auto& [key, value] : model)
        if (!store->DeleteKey(key) || store->HasKey(key)) Die("clearing the store", key);
    model.clear();

    Reader in{data, size};
    int ops = 0;
    bool reopened = false;
    while (!in.Done() && ops++ < 64) {
        const std::uint8_t op = in.Byte() % 9;
        if (op == 8) { // reopen (once per input): everything set so far must be there
            if (reopened) continue;
            reopened = true;
            store.reset();
            store = std::make_unique<SqlitePreferenceStore>(file, StoreSync::Normal);
            if (!store->IsPersistent() || store->MovedAsideTo()) Die("reopening lost the file", "");
            CheckAll(*store, model);
            continue;
        }
        const std::string key = Key(in);
        switch (op) {
        case 0: {
            const auto v = static_cast<std::int32_t>(in.Word());
            if (!store->SetInt(key, v)) Die("SetInt failed", key);
            model[key] = v;
            break;
        }
        case 1: {
            const std::uint32_t bits = in.Word();
            float v;
            std::memcpy(&v, &bits, sizeof v);
            if (!store->SetFloat(key, v)) Die("SetFloat failed", key);
            model[key] = v;
            break;
        }
        case 2: {
            const std::string v = in.Bytes(in.Byte());
            if (!store->SetString(key, v)) Die("SetString failed", key);
            model[key] = v;
            break;
        }
        case 3:
            if (!store->DeleteKey(key)) Die("DeleteKey failed", key);
            model.erase(key);
            break;
        default:
            CheckKey(*store, model, key);
            break;
        }
    }
    CheckAll(*store, model);
    return 0;
}
