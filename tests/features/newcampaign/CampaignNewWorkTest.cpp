/*
 * Runs the screen for handing in a campaign work from end to end: a session user opens it over a
 * first text item, fills in the edits and submits, and a fake server records what arrives. The
 * fixture sets up a parent with two children; open builds the campaign, pushes the scene and hands
 * back the screen. Submitting takes effect over later director steps, so the tests step the
 * harness before they look at the requests.
 */
#include "features/newcampaign/newwork/vqCampaignNewWorkScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingUploadBatches.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr const char* kWorks = "/rest/activity/works.ashx";
constexpr int kMe = 3001;

// Batches that take every file, a text's pictures too, and send nothing up.
class Uploads : public vqtest::RecordingUploadBatches {
public:
    bool AddMarkupFiles(cocos2d::CCObject*, const std::string&, const std::string&) override { return true; }
};

class CampaignNewWork : public vqtest::CampaignWorksFixture {
protected:
    void SetUp() override {
        switchTo(vqtest::SessionUser::parent(kMe));
        session.children = true;
        // Both children are in class 601, and a parents group of grade 3 hangs under that class
        // for each of them, so a campaign without limits finds two children who can join.
        for (auto [child, zone] : {std::pair{2001, 901}, std::pair{2002, 902}}) {
            session.addFriend(child, CFriendUserInfo::kRelModeClass)->m_nClassId = 601;
            session.addZone(zone, 302, 601)->m_nYearNum = 3;
        }
    }
    // The screen of a campaign over a first text item, pushed.
    vqCampaignNewWorkScene* open(const std::string& fields, const char* firstText = "My poem") {
        // The window reaches a day to either side of now. The service's times are local clock
        // readings, so they shift by the zone's offset when read; that is less than a day, and now
        // stays inside.
        const long long now = static_cast<long long>(std::time(nullptr));
        // Extra fields follow end_time directly, so the string must be empty or begin with a
        // comma.
        CampaignData* campaign = vqtest::CampaignOf(R"({"active_id": 7, "join_role": 1, "begin_time": )" +
                                                    std::to_string(now - 86400) + R"(, "end_time": )" +
                                                    std::to_string(now + 86400) + fields + "}");
        CCommonEditParamInfo* item = CCommonEditParamInfo::create();
        item->contentType = CCommonEditParamInfo::kText;
        vqJson result;
        result.setInt("type", 10);
        result.setString("text", firstText);
        item->resultJson = result.clone();
        cocos2d::CCScene* scene = vqCampaignNewWorkScene::scene(campaign, item, [this] { ++submitted; });
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only notes the next scene; the director swaps it in during a later step.
        harness.steps(2);
        // The user data is a void pointer, so it goes back to CCObject first and then through a
        // checked cast, which gives null if the scene holds something else.
        return dynamic_cast<vqCampaignNewWorkScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    }
    int submitted = 0;
    Uploads uploads;
    // Declared after uploads and therefore destroyed before it, so the registration never outlives
    // the object it names.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(CampaignNewWork, AParentHandsInATextWorkForAChildWithTheFormTheServiceTakes) {
    server.on("POST", kWorks, vqtest::jsonReply(R"({"result": 0})"));
    vqCampaignNewWorkScene* screen = open("");
    ASSERT_NE(screen, nullptr);
    std::vector<int> shown;
    for (CLCCheckButton* item : screen->participantItems())
        shown.push_back(item->getTag());
    EXPECT_EQ(shown, (std::vector<int>{kMe, 2001, 2002})) << "the parent first, the children in order";
    EXPECT_TRUE(screen->participantItems()[0]->checked);
    // Index 2 is child 2002 by the order checked above; the click must also clear the parent's
    // check mark, which was set at the start.
    screen->OnJoinUserClicked(CLCCheckButton::kEventClicked, screen->participantItems()[2], nullptr, nullptr);
    int checked = 0;
    for (CLCCheckButton* item : screen->participantItems())
        checked += item->checked ? 1 : 0;
    EXPECT_EQ(checked, 1) << "exactly one item stays checked";
    EXPECT_EQ(screen->participantId(), 2002);
    screen->titleEdit()->SetText("Rain");
    screen->descriptionEdit()->SetText("Written on a wet day");
    screen->OnSubmitClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kWorks).size() == 1; }));
    const vqtest::RecordedRequest sent = server.requestsTo(kWorks)[0];
    EXPECT_EQ(sent.formValue("type"), "1");
    EXPECT_EQ(sent.formValue("active"), "7");
    EXPECT_EQ(sent.formValue("user_id"), "2002");
    EXPECT_EQ(sent.formValue("proxy_user_id"), std::to_string(kMe));
    vqJson content;
    ASSERT_TRUE(content.parse(sent.formValue("content").c_str())) << sent.formValue("content");
    EXPECT_STREQ(content.getString("name", ""), "Rain");
    EXPECT_STREQ(content.getString("note", ""), "Written on a wet day");
    ASSERT_NE(content.getObject("main", false), nullptr);
    EXPECT_EQ(content.getObject("main", false)->getInt("type", 0), 10);
    ASSERT_NE(content.getObject("attachment", false), nullptr)
        << "an empty object without documents: " << sent.formValue("content");
    EXPECT_EQ(content.getObject("attachment", false)->getNodeAt(0), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return submitted == 1; })) << "the campaign is told";
    EXPECT_EQ(dialogs.texts.back(), "@campaign_works_new_successed");
}

TEST_F(CampaignNewWork, ChecksStopTheWorkBeforeAnythingGoesUp) {
    // Each case breaks one check: the first has a text but leaves the instructor asked for blank,
    // the second asks for no instructor but has an empty text.
    const struct {
        const char* fields;
        const char* firstText;
        const char* message;
    } cases[] = {
        {R"(, "Isinstructor": 1)", "My poem", "@works_edit_emptyteacher"},
        {"", "", "@works_edit_emptymain"},
    };
    for (const auto& c : cases) {
        vqCampaignNewWorkScene* screen = open(c.fields, c.firstText);
        ASSERT_NE(screen, nullptr);
        screen->OnSubmitClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        // These steps give a request that should not exist time to reach the server before the
        // check for none.
        harness.steps(3);
        ASSERT_FALSE(dialogs.texts.empty()) << c.message;
        EXPECT_EQ(dialogs.texts.back(), c.message);
        EXPECT_TRUE(server.requestsTo(kWorks).empty()) << c.message;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(CampaignNewWork, AnInstructorAskedForIsSentAndAWorkForOneselfNamesNoUser) {
    server.on("POST", kWorks, vqtest::jsonReply(R"({"result": 0})"));
    switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
    // The object then holds join_role twice, 1 from open and 2 from here, the value that asks for
    // teachers.
    vqCampaignNewWorkScene* screen = open(R"(, "Isinstructor": 1, "join_role": 2)");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->participantItems().empty()) << "one joinable user: no row";
    ASSERT_NE(screen->instructorEdit(), nullptr);
    EXPECT_NE(screen->instructorEdit(), screen->titleEdit());
    screen->instructorEdit()->SetText("Mr Li");
    screen->OnSubmitClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kWorks).size() == 1; }));
    const vqtest::RecordedRequest sent = server.requestsTo(kWorks)[0];
    EXPECT_EQ(sent.formValue("instructor"), "Mr Li");
    // The field names themselves are searched, so a field sent with an empty value fails too.
    for (const auto& field : sent.form) {
        EXPECT_NE(field.first, "user_id");
        EXPECT_NE(field.first, "proxy_user_id");
    }
}

TEST_F(CampaignNewWork, TheWorksTypeFollowsTheFirstItem) {
    // Four item types have a work type of their own; 10, 23 and the negative -1 all end at 1, the
    // type sent for the text work in the first test.
    const std::pair<int, int> cases[] = {{21, 2}, {22, 4}, {30, 8}, {51, 16}, {10, 1}, {23, 1}, {-1, 1}};
    for (auto [contentType, workType] : cases)
        EXPECT_EQ(vqCampaignNewWorkScene::WorkTypeOf(contentType), workType) << contentType;
}

}  // namespace
