// The statistics and the answer export read the survey service's replies: counts by question, a
// respondent's zones, profile and answer sheet. Any reply gives counts that are never negative and one per
// option, and an export file with its header and one row.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/surveys/CUserAnswerInfo.h"
#include "features/surveys/NewResearchAnswerCsv.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchStatistics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSurvey = R"({"questid":"q","name":"n","questions":[
 {"type":1,"describe":"a","options":["x","y","z"]},{"type":2,"describe":"b","options":["u","v"]},
 {"type":3,"describe":"c"}]})";

void CheckCounts(vqJson* reply, const NewResearchInfo& survey) {
    for (size_t q = 0; q < survey.questions.size(); ++q) {
        const size_t options = survey.questions[q]->options.size();
        const std::vector<int> counts = NewResearchStatistics::CountsOf(reply, q, options);
        if (counts.size() != options || std::any_of(counts.begin(), counts.end(), [](int c) { return c < 0; }))
            std::abort();
    }
}

size_t Commas(const std::string& line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), ','));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    NewResearchInfo survey;
    vqJson surveyJson;
    surveyJson.parse(kSurvey);
    survey.FromJson(&surveyJson, NewResearchInfo::kWhole);
    CheckCounts(&reply, survey);

    auto* record = new CUserAnswerInfo(1);
    record->ReadZones(&reply);
    record->ReadProfile(reply.getObject("user_info_ext", false));
    record->ReadAnswers(&reply);
    const std::string file = NewResearchAnswerCsv::Write(survey, {record});
    // Answers may hold anything once quoted; the header of plain titles keeps its twelve columns.
    const size_t header = file.find("\r\n");
    if (header == std::string::npos || Commas(file.substr(0, header)) != 12 || file.size() < header + 4)
        std::abort();
    record->release();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
