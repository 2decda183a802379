#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace os {

// A shared library loaded at run time. It stays loaded while this object lives; closed when it goes.
class DynamicLibrary {
public:
    // Loads the library at `path` (a name without '/' is searched the system's way). nullopt with `error`
    // set when it is missing or cannot be loaded.
    static std::optional<DynamicLibrary> open(const std::filesystem::path& path, std::string* error);

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // The address of `name`; nullptr with `error` set when the library has no such entry.
    void* symbol(const char* name, std::string* error) const;
    template <typename Function>
    Function* function(const char* name, std::string* error) const {
        return reinterpret_cast<Function*>(symbol(name, error));
    }

private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}

    void* handle_ = nullptr;
};

}  // namespace os
