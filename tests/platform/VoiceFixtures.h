#pragma once

#include "base/vqJson.h"
#include "platform/win/devices/CVoiceRecordTest.h"
#include "testing/RecordingAppFolders.h"
#include "testing/RecordingReturnBufs.h"

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vqtest {

// Temporary names, and the evaluation messages the recorders post from their threads.
class EvaluationMessages : public RecordingReturnBufs<RecordingAppFolders> {
public:
    using RecordingReturnBufs::RecordingReturnBufs;
    std::vector<std::string> Texts() const { return EvaluationTexts(posted()); }
    // The final message, waited for (bounded) and parsed.
    bool WaitForFinal(vqJson* final) {
        // Filled inside the condition, so the text that is parsed is the one that satisfied the
        // wait. The last message must contain "status":2 written without a space; on a timeout
        // final is left untouched.
        std::string last;
        const bool arrived = waitFor([&](const std::vector<PostedReturnBuf>& posted) {
            const std::vector<std::string> texts = EvaluationTexts(posted);
            if (texts.empty() || texts.back().find("\"status\":2") == std::string::npos)
                return false;
            last = texts.back();
            return true;
        });
        return arrived && final->parse(last.c_str());
    }
    // Waits for at least count messages with status 0, since more may arrive between two looks.
    bool WaitForProgress(size_t count) {
        return waitFor([&](const std::vector<PostedReturnBuf>& posted) {
            size_t progress = 0;
            for (const std::string& text : EvaluationTexts(posted))
                progress += text.find("\"status\":0") != std::string::npos;
            return progress >= count;
        });
    }

private:
    static std::vector<std::string> EvaluationTexts(const std::vector<PostedReturnBuf>& posted) {
        std::vector<std::string> texts;
        for (const PostedReturnBuf& buf : posted)
            if (buf.type == CVoiceRecordTest::kEvaluationMessage)
                texts.push_back(buf.data);
        return texts;
    }
};

// A 440 Hz tone of the given length, mono 16-bit.
inline std::vector<int16_t> Tone(int rate, double seconds) {
    // Tone(16000, 0.5) gives 8000 samples. The peak of 8000 stays well inside the 16-bit range, so
    // the cast cannot overflow.
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
    return samples;
}

// The system's microphone for a test: SDL's disk driver reads these samples, at sixteen times real time.
class DiskMicrophone {
public:
    DiskMicrophone(const std::filesystem::path& folder, const std::vector<int16_t>& samples) {
        // The file holds bare samples without a header, two bytes each. The stream is a temporary
        // that closes with its statement, so the data is on disk before the driver is pointed at
        // it.
        const std::string input = (folder / "microphone.raw").string();
        std::ofstream(input, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "4", 1);
    }
    // Removes the variables and does not bring back earlier values.
    ~DiskMicrophone() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILEIN");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    // A copy's destructor would clear the variables while the first object is still in use.
    DiskMicrophone(const DiskMicrophone&) = delete;
    DiskMicrophone& operator=(const DiskMicrophone&) = delete;
};

}  // namespace vqtest
