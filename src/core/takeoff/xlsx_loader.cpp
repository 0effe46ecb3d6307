// WriteXlsx: loads the workbook writer (the module tolvara_xlsx) on the first
// export and calls it. Looked for beside the program (a build tree) and in the
// program's library folder (an installed program); nowhere else, so that no
// other library of that name can be run in its place.
#include "core/takeoff/xlsx.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <mutex>

#ifndef TOLVARA_MODULE_DIR_FROM_BIN
#define TOLVARA_MODULE_DIR_FROM_BIN "../lib/tolvara"
#endif

namespace tolvara::takeoff {
namespace {

using WriteFunction = void (*)(const List&, const std::string&, const std::string&, std::optional<std::string>&);

constexpr const char* kModule = "tolvara_xlsx.so";

std::string ProgramFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct Loaded {
    WriteFunction write = nullptr;
    std::string problem;
};

Loaded Load() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {nullptr, "找不到程序所在的文件夹"};
    std::string problem;
    for (const std::string& candidate :
         {folder + "/" + kModule, folder + "/" + TOLVARA_MODULE_DIR_FROM_BIN + "/" + kModule}) {
        if (access(candidate.c_str(), F_OK) != 0) continue;
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            problem = "无法载入 " + candidate + "：" + (why ? why : "");
            continue;
        }
        // Stays loaded for the life of the program.
        if (void* symbol = dlsym(handle, "tolvara_write_xlsx")) return {reinterpret_cast<WriteFunction>(symbol), {}};
        problem = candidate + " 不是 Tolvara 的 Excel 模块";
        dlclose(handle);
    }
    if (problem.empty()) problem = std::string("找不到 Excel 导出模块 ") + kModule + "（安装不完整）";
    return {nullptr, problem};
}

}  // namespace

std::optional<std::string> WriteXlsx(const List& list, const std::string& path, const std::string& date) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.write) return "无法写入 \"" + path + "\"：" + loaded.problem;
    std::optional<std::string> result;
    loaded.write(list, path, date, result);
    return result;
}

}  // namespace tolvara::takeoff
