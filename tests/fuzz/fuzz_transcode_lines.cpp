// Command lines and the transcoder's console output come from other programs and from content: the
// splitter and the progress readers must take any text without a crash, an endless loop or a value out
// of range.
#include "features/media/vqTranscodeCommand.h"
#include "features/media/vqVideoTransfer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& word : vqSplitTranscodeCommand(text))
        if (word.size() > text.size())
            std::abort();
    vqIsTranscoderProgramName(text);
    long long millis = 0;
    size_t rest = 0;
    if (vqFindTranscodeDuration(text, &millis, &rest) && (millis < 0 || rest > text.size()))
        std::abort();
    if (vqFindTranscodeTime(text, &millis, &rest) && (millis < 0 || rest > text.size()))
        std::abort();
    vqTransferProgress progress;
    const size_t half = text.size() / 2;
    for (const std::string& line : {text.substr(0, half), text.substr(half)})
        progress.Feed(line, [](int status, int value) {
            if (status != 1 || value < 0 || value > 99)
                std::abort();
        });
    return 0;
}
