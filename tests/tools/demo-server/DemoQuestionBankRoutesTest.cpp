#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoQuestionBankRoutes : public vqtest::DemoHttpFixture {};

// Each level answers the seeded list its ids name, an empty one for ids it does not know; ids that are no
// numbers and callers without a session are refused.
TEST_F(DemoQuestionBankRoutes, ALevelAnswersTheListItsIdsName) {
    const httplib::Headers session = signIn("pupil01", "pupil123");
    struct Case {
        const char* path;
        httplib::Params form;
        bool withSession;
        int result;
        size_t items;
    } cases[] = {
        {"/base/school_stage", {}, true, 0, 2},
        {"/base/subject", {{"stage_id", "2"}, {"app", "7"}}, true, 0, 2},
        {"/base/index", {{"stage_id", "2"}, {"subject_id", "11"}, {"publisher_id", "21"}, {"volume", "31"}}, true, 0, 5},
        {"/base/subject", {{"stage_id", "99"}}, true, 0, 0},
        {"/base/subject", {{"stage_id", "2 OR 1=1"}}, true, 1, 0},
        {"/base/publisher", {{"stage_id", "2"}}, true, 1, 0},
        {"/exe/index_knowledges", {{"index_id", "3111"}}, true, 0, 1},
        {"/base/school_stage", {}, false, 10101, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        vqJson reply;
        EXPECT_EQ(postForm(c.path, c.form, c.withSession ? session : httplib::Headers{}, &reply), c.result);
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        EXPECT_EQ(data ? data->size() : 0u, c.items);
    }
}

}  // namespace
