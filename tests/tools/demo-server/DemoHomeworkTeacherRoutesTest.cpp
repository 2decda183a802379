#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kUpdate = "/hw3/rest/teacher/update_item_explain";
constexpr const char* kExplanation = R"({"list":[{"type":10,"content":"Count the windows."}]})";

class DemoHomeworkTeacherRoutes : public vqtest::DemoHttpFixture {
protected:
    static httplib::Params Explain(const std::string& homework, const std::string& item,
                                   const std::string& explain = kExplanation) {
        return {{"hw_id", homework}, {"item_id", item}, {"explain", explain}};
    }
    // The seeded homework's item list as stored.
    std::string items(int id) {
        return platform.db().selectOne("SELECT items FROM homework WHERE id = ?", {static_cast<int64_t>(id)},
                                       "");
    }
    // The explanation stored on the item of homework 9001.
    std::string explanation() {
        vqJson stored;
        EXPECT_TRUE(stored.parse(("{\"a\":" + items(9001) + "}").c_str()));
        std::vector<vqJsonNode*>* elements = stored.getArray("a");
        return elements && !elements->empty() ? elements->front()->getObject()->getString("explain", "")
                                              : "?";
    }
};

TEST_F(DemoHomeworkTeacherRoutes, OnlyTheOwnerOfTheHomeworkExplainsItsQuestion) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const std::string before9002 = items(9002);
    struct Refused {
        const char* name;
        httplib::Headers who;
        httplib::Params form;
        int result;
    };
    const Refused refused[] = {
        {"another teacher", signIn("teacher.li", "teach123"), Explain("9001", "90011"),
         demo::kResultNotFound},
        {"a pupil", signIn("pupil01", "pupil123"), Explain("9001", "90011"), demo::kResultNotAllowed},
        {"nobody signed in", {}, Explain("9001", "90011"), demo::kResultNotLoggedIn},
        {"a question of another homework", wang, Explain("9002", "90011"), demo::kResultNotFound},
        {"no such question", wang, Explain("9001", "1"), demo::kResultNotFound},
        {"no homework id", wang, {{"item_id", "90011"}, {"explain", kExplanation}}, demo::kResultBadRequest},
        {"an id that is no number", wang, Explain("9001 OR 1=1", "90011"), demo::kResultBadRequest},
        {"an explanation that is not JSON", wang, Explain("9001", "90011", "Count them"),
         demo::kResultBadRequest},
        {"an explanation without a list", wang, Explain("9001", "90011", R"({"text":"x"})"),
         demo::kResultBadRequest},
        {"list elements that are no objects", wang, Explain("9001", "90011", R"({"list":[1]})"),
         demo::kResultBadRequest},
        {"an explanation too long", wang,
         Explain("9001", "90011", R"({"list":[{"type":10,"content":")" + std::string(70000, 'x') + "\"}]}"),
         demo::kResultBadRequest},
    };
    vqJson reply;
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(postForm(kUpdate, c.form, c.who, &reply), c.result);
        EXPECT_EQ(explanation(), "");
    }
    EXPECT_EQ(items(9002), before9002);

    ASSERT_EQ(postForm(kUpdate, Explain("9001", "90011"), wang, &reply), 0);
    EXPECT_EQ(explanation(), kExplanation);
    vqJson stored;
    ASSERT_TRUE(stored.parse(("{\"a\":" + items(9001) + "}").c_str())) << "still the item list";
    EXPECT_EQ(stored.getArray("a")->front()->getObject()->getInt("item_id", 0), 90011);
}

}  // namespace
