// Survey objects come from the survey service and from the user's draft and answer files: any text read
// into a survey record, whole or questions only, must come back from the draft form as a text that parses
// and reads again with the same questions; any answer file gives answers of the questions' own options.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/surveys/NewResearchAnswers.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void RoundTrip(const NewResearchInfo& record) {
    vqJson draft;
    record.ToJson(&draft);
    std::string text;
    draft.toString(&text);
    vqJson again;
    if (!again.parse(text.c_str()))
        std::abort();
    NewResearchInfo reread;
    reread.FromJson(&again, NewResearchInfo::kWhole);
    if (reread.questions.size() != record.questions.size())
        std::abort();
}

void ReadAnswers(const NewResearchInfo& record, vqJson* cache) {
    std::vector<NewResearchAnswerItem> answers(record.questions.size() + 1);
    NewResearchAnswers::Restore(cache, record, &answers);
    for (size_t i = 0; i < record.questions.size(); ++i) {
        for (int choice : answers[i].choice) {
            if (choice < 0 || choice >= static_cast<int>(record.questions[i]->options.size()))
                std::abort();
        }
    }
    NewResearchAnswers::Store(cache, record, answers, "device");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    NewResearchInfo record;
    record.FromJson(&json, data[0] % 2 ? NewResearchInfo::kQuestionsOnly : NewResearchInfo::kWhole);
    RoundTrip(record);
    // The same text as an answer file for the survey it describes.
    ReadAnswers(record, &json);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
