#include "os/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace os {
namespace {

std::string lastLoaderError(const std::string& fallback) {
    const char* message = ::dlerror();
    return message != nullptr ? message : fallback;
}

}  // namespace

std::optional<DynamicLibrary> DynamicLibrary::open(const std::filesystem::path& path, std::string* error) {
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        *error = lastLoaderError(path.string() + ": cannot load");
        return std::nullopt;
    }
    return DynamicLibrary(handle);
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) {
            ::dlclose(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

void* DynamicLibrary::symbol(const char* name, std::string* error) const {
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) {
        *error = lastLoaderError(std::string(name) + ": not found");
    }
    return address;
}

}  // namespace os
