/*
 * Writes articles through /information/Detail.ashx as three teachers and follows each article's
 * state as the platform reports it. The field "m" chooses the action, sent in the form or in the
 * query string. Helpers build a complete, acceptable form, and the tests change single fields of
 * it, so that a refusal can be put down to the sender or to that field. Results are read back over
 * HTTP with drafts() and auditState(). SetUp signs in li and wang; a test that uses zhao has to
 * sign him in itself.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Form = httplib::Params;

// Articles written over HTTP: a new one goes into its writer's drafts, only the writer changes it, and
// forms that are not an article are refused without storing anything.
class DemoNewsEditingRoutesTest : public ::testing::Test {
protected:
    // The platform is checked first because both sign-ins are requests to it. If one fails, the
    // test body does not run.
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(li.signIn("teacher.li", "teach123"));
        ASSERT_TRUE(wang.signIn("teacher.wang", "teach123"));
    }
    // Each field holds a value that CreateInformation accepts. The image is empty, which is
    // allowed, and segment and text are JSON sent as strings. The argument becomes "m", so the
    // same article serves for creating and for modifying.
    static Form Article(const std::string& method) {
        return {{"title", "Sports day"},
                {"image", ""},
                {"source", "Office"},
                {"summary", "Results"},
                {"vote", "1"},
                {"good", "1"},
                {"segment", "[]"},
                {"columnid", "31"},
                {"text", R"({"list":[{"type":10,"text":"A"}]})"},
                {"m", method}};
    }
    // Gives the platform's own count for the signed-in user, or -1 when the reply has none. The
    // tests compare it before and after a step, so they do not depend on how many drafts the demo
    // data holds.
    int drafts(vqtest::DemoPlatformUser& user) {
        vqJson counts;
        user.post("/information/Detail.ashx?m=GetStatPersonal", {}, &counts);
        return counts.getChildInt("data", "drafts", -1);
    }

    // Stores one more draft per call and returns its id, or an empty string when the reply has
    // none. The articles made here share one title, so only the id tells them apart.
    std::string create(vqtest::DemoPlatformUser& user) {
        vqJson created;
        EXPECT_EQ(user.post("/information/Detail.ashx", Article("CreateInformation"), &created), 0);
        return created.getChildString("data", "informationid", "");
    }
    // Asks as li, whoever wrote the article. In these tests 1 is a draft, 2 waits for an auditor
    // and 4 is out; -1 means that the reply held no state.
    int auditState(const std::string& id) {
        vqJson info;
        li.post("/information/Detail.ashx", {{"m", "GetInformationInfo"}, {"informationid", id}}, &info);
        return info.getChildInt("data", "auditstate", -1);
    }
    static Form Publish(const std::string& id) {
        return {{"m", "PublishInformation"}, {"columnid", "31"}, {"informationid", id}};
    }

    // Has to stay above the users: members are initialised in the order of declaration, and each
    // user's initialiser calls platform.baseUrl(). They are destroyed in reverse, so the users go
    // before the platform.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser li{platform.baseUrl()};
    vqtest::DemoPlatformUser wang{platform.baseUrl()};
    vqtest::DemoPlatformUser zhao{platform.baseUrl()};
};

// A writer's draft waits for an auditor unless he holds the news powers; nobody publishes another's
// article, and one that is out already is not published again.
TEST_F(DemoNewsEditingRoutesTest, PublishingSendsTheWritersDraftOnByHisRights) {
    ASSERT_TRUE(zhao.signIn("teacher.zhao", "teach123"));
    const std::string teachers = create(zhao);
    const std::string managers = create(wang);
    // This attempt must come before the loop, while the article is still a draft. State 1
    // afterwards shows that the refused request did not move it on.
    EXPECT_NE(li.post("/information/Detail.ashx", Publish(teachers)), 0);
    EXPECT_EQ(auditState(teachers), 1);
    // The same request ends differently by the writer's rights: zhao's article goes from 1 to 2
    // and waits, wang's goes from 1 straight to 4.
    struct Case {
        vqtest::DemoPlatformUser* writer;
        std::string id;
        int state;
    } const cases[] = {{&zhao, teachers, 2}, {&wang, managers, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.writer->post("/information/Detail.ashx", Publish(c.id)), 0);
        EXPECT_EQ(auditState(c.id), c.state);
    }
    // wang wrote this article and has just published it, so the refusal can only come from its
    // being out already.
    EXPECT_NE(wang.post("/information/Detail.ashx", Publish(managers)), 0);
}

TEST_F(DemoNewsEditingRoutesTest, AnArticleWithoutCoverIsLentTheRandomOne) {
    vqJson cover;
    ASSERT_EQ(li.post("/information/Common.ashx?m=GetRandomCoverImages", {}, &cover), 0);
    const std::string url = cover.getString("data", "");
    // The reply must carry the full address, base URL included, and not just a path on the
    // platform.
    EXPECT_EQ(url, platform.baseUrl() + "/rest/dl/news-cover-random.png");
}

TEST_F(DemoNewsEditingRoutesTest, ANewArticleIsADraftOnlyItsWriterChanges) {
    const int before = drafts(li);
    vqJson created;
    ASSERT_EQ(li.post("/information/Detail.ashx", Article("CreateInformation"), &created), 0);
    const std::string id = created.getChildString("data", "informationid", "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(drafts(li), before + 1);

    // A change sends the whole article again with its id. The title is erased before the new one
    // goes in, because the form is a multimap and would otherwise carry both.
    Form change = Article("ModifyInformation");
    change.emplace("informationid", id);
    change.erase("title");
    change.emplace("title", "Sports day results");
    // wang sends exactly the form that li sends next. Since it succeeds for li, it was refused for
    // its sender and not for its content.
    EXPECT_NE(wang.post("/information/Detail.ashx", change), 0);
    vqJson modified;
    ASSERT_EQ(li.post("/information/Detail.ashx", change, &modified), 0);
    vqJson info;
    ASSERT_EQ(
        li.post("/information/Detail.ashx", {{"m", "GetInformationInfo"}, {"informationid", id}}, &info), 0);
    EXPECT_STREQ(info.getChildString("data", "title", ""), "Sports day results");
    // Changing a draft does not send it on: the state is still 1.
    EXPECT_EQ(info.getChildInt("data", "auditstate", -1), 1);
}

TEST_F(DemoNewsEditingRoutesTest, FormsThatAreNoArticleAreRefused) {
    // Each row spoils one field of an otherwise acceptable article. For segment, "5" is valid JSON
    // but no array, and [1,"a"] is an array with an element that is no number. The long text is
    // 300 * 1024 = 307200 spaces, so it is oversized and also no JSON.
    struct Case {
        const char* field;
        std::string value;
    } const cases[] = {
        {"title", ""},
        {"title", std::string(29, 'x')},
        {"summary", std::string(29, 'x')},
        {"text", "not json"},
        {"text", std::string(300 * 1024, ' ')},
        {"image", "{broken"},
        {"segment", "[1,\"a\"]"},
        {"segment", "5"},
        {"columnid", "999"},
    };
    const int before = drafts(li);
    for (const Case& c : cases) {
        // Cuts the value to 20 characters so that a failure does not print the 307200 spaces of
        // the long text.
        SCOPED_TRACE(std::string(c.field) + "=" + c.value.substr(0, 20));
        Form form = Article("CreateInformation");
        form.erase(c.field);
        form.emplace(c.field, c.value);
        EXPECT_NE(li.post("/information/Detail.ashx", form), 0);
    }
    // The refusals alone would not show that nothing was kept; the unchanged number of drafts
    // does.
    EXPECT_EQ(drafts(li), before);
}

}  // namespace
