// A question's information comes from the statistics service and its answer from what the user typed or
// tapped: any reply may come. A reply shows a known kind with 2 ... 26 options or nothing; taps on the
// options never choose one twice; the answer record is always JSON that names the question it answers.
#include "base/vqJson.h"
#include "features/live/vqLiveQuestion.h"
#include "tests/fuzz/FuzzLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string reply = lineAt(text, &at);
    const std::string rest = text.substr(at);
    vqLiveVideoV2::vqLiveQuestionInfo info;
    if (vqLiveVideoV2::ReadLiveQuestionInfo(reply, &info)) {
        if (info.kind < vqLiveVideoV2::kQuestionTrueFalse || info.kind > vqLiveVideoV2::kQuestionFillIn)
            std::abort();
        if (info.choices < vqLiveVideoV2::vqLiveQuestion::kMinChoices ||
            info.choices > vqLiveVideoV2::vqLiveQuestion::kMaxChoices)
            std::abort();
    }
    // The bytes after the first line are taps on the options.
    std::vector<int32_t> chosen;
    for (unsigned char tap : rest) {
        chosen = vqLiveVideoV2::ChooseLiveOption(info.kind, chosen, 1 + tap % info.choices);
        std::vector<int32_t> sorted = chosen;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            std::abort();
        if (info.kind != vqLiveVideoV2::kQuestionMultiple && chosen.size() != 1)
            std::abort();
    }
    const int32_t id = static_cast<int32_t>(size);
    const std::string record =
        vqLiveVideoV2::LiveAnswerRecord(id, 1800000000, 5001, rest.empty(), info.kind, chosen, "");
    vqJson parsed;
    if (!parsed.parse(record.c_str()) || parsed.getInt("ID", -1) != id)
        std::abort();
    return 0;
}
