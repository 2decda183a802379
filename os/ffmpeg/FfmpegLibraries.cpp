/*
 * Opens one of FFmpeg's libraries on the first lookup in it and finds entries there by name. The
 * enum value indexes both the soname table and the slot that keeps the opened library. A failed
 * open is remembered: the slot stays empty, and later lookups in it answer null without another
 * try.
 */
#include "os/ffmpeg/FfmpegLibraries.h"

#include "os/DynamicLibrary.h"

extern "C" {
#include <libavcodec/version_major.h>
#include <libavfilter/version_major.h>
#include <libavformat/version_major.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version_major.h>
#include <libswscale/version_major.h>
}

#include <array>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace os {

namespace {

// The sonames the programs were built against, in the order of `FfmpegLibraries::Library`.
constexpr std::array<const char*, 6> kSonames = {
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR),
};

struct Loaded {
    std::once_flag once;
    std::optional<DynamicLibrary> library;
};

// Kept for the whole run: decoders and their threads live in them.
std::array<Loaded, kSonames.size()>& loadedLibraries() {
    // Allocated and not deleted, so no destructor closes the libraries at exit while threads may
    // still be running in them.
    static auto& loaded = *new std::array<Loaded, kSonames.size()>();
    return loaded;
}

}  // namespace

void* FfmpegLibraries::symbol(Library library, const char* name) {
    const auto index = static_cast<size_t>(library);
    Loaded& loaded = loadedLibraries()[index];
    // Threads that arrive during the first open wait here, so reading the slot afterwards needs no
    // lock.
    std::call_once(loaded.once, [&] {
        std::string error;
        loaded.library = DynamicLibrary::open(kSonames[index], &error);
        if (!loaded.library)
            std::fprintf(stderr, "media: %s cannot be loaded: %s\n", kSonames[index], error.c_str());
    });
    if (!loaded.library)
        return nullptr;
    std::string error;
    void* address = loaded.library->symbol(name, &error);
    if (!address)
        std::fprintf(stderr, "media: %s\n", error.c_str());
    return address;
}

}  // namespace os
