// Recordings and downloaded audio are read from disk: the WAVE reader and the MP3 frame walk must refuse
// or measure any file without crashing or reading out of bounds.
#include "base/vqMp3.h"
#include "base/vqWaveFile.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqfuzzaudio-XXXXXX").string();
        return std::string(mkdtemp(pattern.data())) + "/input";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vq_mp3_duration(scratchFile().c_str());
    vqWaveFile wave;
    if (wave.open(scratchFile().c_str(), false)) {
        char block[512];
        while (wave.read(block, sizeof block) > 0) {
        }
        wave.getDuration();
    }
    return 0;
}
