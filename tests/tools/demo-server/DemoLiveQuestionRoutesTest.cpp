/*
 * Posts one GetQstInfo request per table row over a single sign-in and compares the result code,
 * then the first entry of the data array, with that row.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The questions of the demo's live lessons: read by id by a signed-in user.
TEST(DemoLiveQuestionRoutes, AQuestionGivesItsKindAndOptions) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser user(platform.baseUrl());
    ASSERT_TRUE(user.signIn("pupil01", "pupil123"));
    const struct {
        const char* id;
        int result;
        int kind;
        int choices;
    } cases[] = {{"4102", 0, 3, 5}, {"4104", 0, 4, 0}, {"9999", 1, 0, 0}, {"x", 1, 0, 0}};
    for (const auto& c : cases) {
        vqJson reply;
        user.post(std::string("/statistic/qst/GetQstInfo?qst_id=") + c.id, {}, &reply);
        EXPECT_EQ(c.result, reply.getInt("result", -1)) << c.id;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        // A refused id may leave the array null or empty. The kind and choice checks then compare
        // against 0, which is why the rows for "9999" and "x" carry zeros after their result of 1.
        vqJson* first = data && !data->empty() ? (*data)[0]->getObject() : nullptr;
        EXPECT_EQ(c.kind, first ? first->getInt("main_id", 0) : 0) << c.id;
        EXPECT_EQ(c.choices, first ? first->getInt("choice_num", 0) : 0) << c.id;
    }
}

}  // namespace
