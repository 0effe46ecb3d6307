// Loads a module of the program (a shared library loaded on first use, so that the
// program starts without what it links) and checks its header. Looked for beside
// the program (a build tree) and in the program's library folder (an installed
// program), nowhere else, so that no other library of that name runs in its place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvara::modules {

struct Loaded {
    const void* entry = nullptr;  // the module's entry, when it was found and fits
    std::string problem;          // otherwise why not, for the user
};

// The module name.so, its interface version abi checked. Each module is loaded once
// and stays loaded; a second call gives the first one's answer. what names it for
// the user: "Excel 导出模块".
Loaded Load(std::string_view name, std::uint32_t abi, std::string_view what);

// The same, looked for in the folders given, and not kept: for tests.
Loaded LoadFrom(std::span<const std::string> folders, std::string_view name, std::uint32_t abi, std::string_view what);

}  // namespace tolvara::modules
