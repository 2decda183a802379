// First-design survey records, answers and stored questions come from the survey service and from cache
// files: any bytes. The first half of the input is read as a list reply or question record, the second as
// the answers merged into it; records that are kept must carry an id and a publish time, and the readers
// must never read past the text.
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CResearchAnswers.h"
#include "features/surveys/first/CResearchBaseInfo.h"

#include "base/vqJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void ReadRecords(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply->getArray("survey_info");
    for (size_t i = 0; elements && i < elements->size() && i < 64; ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        if (!element)
            continue;
        for (bool inbox : {true, false}) {
            CResearchBaseInfo* record = inbox ? static_cast<CResearchBaseInfo*>(new CResearchInboxInfo())
                                              : static_cast<CResearchBaseInfo*>(new CResearchOutboxInfo());
            if (record->FromJson(element)) {
                if (record->surveyId.empty() || record->pubTime == 0)
                    std::abort();
                std::unique_ptr<vqJson> stored(record->ToJson());
                if (!stored)
                    std::abort();
            }
            record->release();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, size / 2);
    const std::string second = text.substr(size / 2);
    vqJson detail;
    vqJson answers;
    if (!detail.parse(first.c_str()))
        detail.clear(true);
    if (!answers.parse(second.c_str()))
        answers.clear(true);
    ReadRecords(&detail);
    CRSHBase::KindOfRecord(&detail);
    CResearchBaseInfo::MergeAnswers(&detail, &answers);
    std::vector<int> mustAnswer, optional;
    CResearchAnswers::Unanswered(&detail, &mustAnswer, &optional);
    const std::string submitted = CResearchAnswers::SubmitDetail(&detail);
    vqJson check;
    if (!check.parse(("{\"d\":" + submitted + "}").c_str()))
        std::abort();
    return 0;
}
