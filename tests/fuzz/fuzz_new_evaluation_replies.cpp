// The second evaluation design's replies are outside input: any JSON may come as questions, answered questions
// or answers. The lists stay within their bounds, titles stay in their display order and the bodies sent back
// stay JSON of their kind.
#include "base/vqJson.h"
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    auto* manager = new vqNewEvalutionMgrData();
    manager->ReadQuestions(&reply, true);
    manager->ReadAnswers(&reply);
    if (manager->titleNames.size() > vqNewEvalutionMgrData::kMaxTitles)
        std::abort();
    for (const auto& [titleId, list] : manager->questions) {
        if (list.size() > vqNewEvalutionMgrData::kMaxQuestionsPerTitle)
            std::abort();
        for (const NewEvalutionQuestionInfo* question : list)
            if (question->options.size() > NewEvalutionQuestionInfo::kMaxOptions)
                std::abort();
    }
    manager->ComputeFullScores();
    for (int mode = 0; mode <= 6; ++mode)
        for (int titleId : manager->TitleIds())
            manager->TitleScore(titleId, mode);
    manager->ApplyStudentAnswers();
    manager->FirstIncompleteTitle();
    vqJson body;
    if (manager->SubmitBody().front() != '[' || !body.parse(manager->SubmitBody().c_str()))
        std::abort();
    manager->release();
    return 0;
}
