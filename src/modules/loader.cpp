#include "modules/loader.h"

#include "modules/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#ifndef TOLVARA_MODULE_DIR_FROM_BIN
#define TOLVARA_MODULE_DIR_FROM_BIN "../lib/tolvara"
#endif

namespace tolvara::modules {

namespace {

std::string ProgramFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

constexpr std::string_view kReinstall = "：安装不完整，请重新安装 Tolvara";

// The header's verdict on a module that has loaded; empty when it fits.
std::string Check(const tolvara_module_header* header, const std::string& file, std::string_view name,
                  std::uint32_t abi, std::string_view what) {
    const std::string who = std::string(what) + " " + file;
    if (!header || std::memcmp(header->magic, TOLVARA_MODULE_MAGIC, sizeof header->magic) != 0 || !header->name ||
        header->name != name)
        return who + " 不是 Tolvara 的模块" + std::string(kReinstall);
    if (header->abi != abi) {
        return who + (header->abi < abi ? " 版本过旧" : " 版本过新") + "（接口第 " + std::to_string(header->abi) +
               " 版，本程序需要第 " + std::to_string(abi) + " 版）" + std::string(kReinstall);
    }
    if (!header->entry) return who + " 没有入口" + std::string(kReinstall);
    return {};
}

}  // namespace

Loaded LoadFrom(std::span<const std::string> folders, std::string_view name, std::uint32_t abi, std::string_view what) {
    const std::string file = std::string(name) + ".so";
    std::string problem;
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + file;
        if (access(candidate.c_str(), F_OK) != 0) continue;
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            problem = "无法载入" + std::string(what) + " " + candidate + "：" + (why ? why : "");
            continue;
        }
        const auto header = reinterpret_cast<tolvara_module_fn>(dlsym(handle, TOLVARA_MODULE_SYMBOL));
        problem = Check(header ? header() : nullptr, candidate, name, abi, what);
        // A module that fits stays loaded for the life of the program.
        if (problem.empty()) return {header()->entry, {}};
        dlclose(handle);
    }
    if (problem.empty()) problem = "找不到" + std::string(what) + " " + file + std::string(kReinstall);
    return {nullptr, problem};
}

Loaded Load(std::string_view name, std::uint32_t abi, std::string_view what) {
    static std::mutex mutex;
    static std::map<std::string, Loaded, std::less<>> loaded;
    std::lock_guard lock(mutex);
    if (const auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::vector<std::string> folders;
    if (const std::string folder = ProgramFolder(); !folder.empty())
        folders = {folder, folder + "/" + TOLVARA_MODULE_DIR_FROM_BIN};
    Loaded result = LoadFrom(folders, name, abi, what);
    loaded.emplace(std::string(name), result);
    return result;
}

}  // namespace tolvara::modules
