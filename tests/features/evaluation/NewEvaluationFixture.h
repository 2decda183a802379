/*
 * Extends the evaluation fixture with the second design's data manager and with builders for its
 * question replies. A test joins QuestionElement results, wraps them with DataReply and registers
 * the body through the base fixture, then reads the outcome from the asker's log. The names
 * service is registered for as long as the fixture lives.
 */
#pragma once

#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "testing/RecordingNames.h"
#include "tests/features/evaluation/EvaluationFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// One element of a questions reply: a question of the title with (item id, score) options.
inline std::string QuestionElement(int titleId, int questionId, std::vector<std::pair<int, int>> options,
                                   const std::string& extra = "") {
    std::string items;
    // A comma goes before every option but the first; without options the reply has an empty
    // "items" array.
    for (const auto& [itemId, score] : options)
        items += std::string(items.empty() ? "" : ",") + R"({"item_id":)" + std::to_string(itemId) +
                 R"(,"content":"option )" + std::to_string(itemId) + R"(","score":)" + std::to_string(score) + "}";
    // The texts derive from the ids, so question 11 reads "Question 11". The extra text lands
    // inside the question object right after "content", so it has to begin with its own comma.
    return R"({"question":{"title_id":)" + std::to_string(titleId) + R"(,"title":"Title )" + std::to_string(titleId) +
           R"(","question_id":)" + std::to_string(questionId) + R"(,"No":1,"content":"Question )" +
           std::to_string(questionId) + "\"" + extra + R"(},"items":[)" + items + "]}";
}

// The elements must already be separated by commas; an empty string gives a successful reply with
// no data.
inline std::string DataReply(const std::string& elements) {
    return R"({"result":0,"data":[)" + elements + "]}";
}

// Both ids also occur in the totalscore reply of servePupilHome.
inline constexpr int kEvalParent = 3001;
inline constexpr int kEvalTeacher = 1001;

// The evaluation fixture with a second-design data manager, signed in as the user the test names.
class NewEvaluationFixture : public EvaluationFixture {
protected:
    // Replaces the base SetUp instead of calling it, since that one signs in the pupil whatever
    // signedIn returns.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, signedIn(), ShippedTexts().c_str()));
        session.schoolZoneId = kEvalSchool;
        names.NameArrived(kEvalPupil, false, "Ada");
        names.NameArrived(kEvalParent, false, "Mrs Lovelace");
    }
    // Called from SetUp, when the object is fully constructed, so a derived fixture's override is
    // the one used.
    virtual SessionUser signedIn() { return SessionUser::pupil(kEvalPupil, "Ada").inClass(kEvalClass, kEvalSchool); }
    ~NewEvaluationFixture() override { manager->release(); }
    // Points at a method of EvaluationAsker, so the object it is called on has to be one, such as
    // asker.
    SEL_EvaluationReply member() { return evaluation_selector(EvaluationAsker::OnAnswer); }

    vqNewEvalutionMgrData* manager = new vqNewEvalutionMgrData();
    // Declared before its registration, so the registration ends before the names are destroyed.
    RecordingNames names;
    ScopedService<vqNameServices> namesRegistered{names};
};

}  // namespace vqtest
