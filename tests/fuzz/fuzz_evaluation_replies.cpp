// The evaluation service's replies are outside input: any JSON may come as a template, answers or a remark.
// The lists stay within their bounds, only the six quality items are kept, and scores stay ints.
#include "base/vqJson.h"
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    auto* manager = new vqEvalutionMgrData();
    manager->ReadTemplate(&reply);
    vqEvalutionMgrData::ReadAnswers(&reply, &manager->selfAnswers);
    vqEvalutionMgrData::ReadAnswers(&reply, &manager->otherAnswers);
    manager->ReadRemark(&reply);
    for (const auto& [item, list] : manager->questions) {
        if (item < vqEvalutionMgrData::kFirstItem || item > vqEvalutionMgrData::kLastItem ||
            list.size() > vqEvalutionMgrData::kMaxQuestionsPerItem)
            std::abort();
        for (const EvalutionQuestionInfo* question : list)
            if (question->options.size() > EvalutionQuestionInfo::kMaxOptions)
                std::abort();
    }
    manager->ComputeMaxScores();
    for (int mode = 0; mode <= 6; ++mode)
        for (int item = 1; item <= 6; ++item)
            manager->ItemScore(item, mode);
    manager->ApplySelfAnswers();
    manager->FirstUnansweredItem();
    if (manager->SubmitBody().front() != '{' || manager->TemplateUpdateBody().front() != '[')
        std::abort();
    manager->release();
    return 0;
}
