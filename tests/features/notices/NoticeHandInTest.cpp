/*
 * Shows an older inbox notice with one hand-in topic and drives that topic's area against canned
 * replies. The area asks for its stored works as soon as it opens, so replies, text tables and the
 * upload service have to be in place before openArea is called. From there a test adds, saves or
 * removes works on the area and compares its lists and headers with the requests the harness
 * recorded. Replies arrive only while the harness steps, which is why most checks wait for a
 * condition first.
 */
#include "app/uploads/vqUploadBatchProvider.h"
#include "features/notices/older/CKeyValuesInfo.h"
#include "tests/features/notices/OlderNoticeFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kGet = "/ssp/collection/pget.ashx";
constexpr const char* kStat = "/ssp/collection/pget_stat.ashx";
constexpr const char* kInsert = "/ssp/collection/pinsert.ashx";
constexpr const char* kRemove = "/ssp/collection/premove.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"notice_show_topic_self_title":"My works: %d","notice_show_topic_self_title_none":"No works yet",)"
    R"("notice_show_topic_self_text":"Hand one in","notice_show_topic_self_multitext":"Another",)"
    R"("notice_show_topic_count_title":"%d handed in","notice_show_topic_count_text":"See all"}})";

// A topic body with the hand-in options of its one topic.
std::string TopicBody(int uploadType, const std::string& options = "") {
    // The result is placed inside a JSON string, so its quotes are already escaped. Options need
    // the same escaping and a leading comma: upload type 1 with the viewother option ends in
    // \"uploadtype\":1,\"viewother\":1}]}.
    return R"({\"topiclist\":[{\"content\":\"Draw your pet\",\"order\":1,\"uploadtype\":)" +
           std::to_string(uploadType) + options + "}]}";
}

class NoticeHandIn : public OlderNoticeFixture {
protected:
    // The base set-up runs first, then every path gets a plain successful reply. A test that needs
    // another answer calls reply again for the same path before the request goes out.
    void SetUp() override {
        OlderNoticeFixture::SetUp();
        installTextTables(kTexts);
        reply("GET", "/rest/notice2/list_reply.ashx", R"({"result":0,"list":[]})");
        reply("GET", "/rest/notice2/read.ashx", R"({"result":0})");
        reply("GET", "/rest/notice2/view_notice_state.ashx", R"({"result":0,"list":[]})");
        reply("POST", kGet, R"({"result":0,"list":[]})");
        reply("POST", kStat, R"({"result":0,"list":[{"count":7}]})");
        reply("POST", kInsert, R"({"result":0})");
        reply("POST", kRemove, R"({"result":0})");
    }
    // Gives null unless the screen shows exactly one area, so a caller that asserts on the pointer
    // also checks that count. The zone 30 given here is the one later expected in the insert and
    // count requests.
    CKeyValuesInfo* openArea(int uploadType, const std::string& options = "") {
        CShowNoticeScene* screen = openDisplay<CNoticeInboxInfo>(
            {"n1", 1'700'000'000, 7, TopicBody(uploadType, options), R"(,"zone_id":30,"read_time":1700000100)"});
        if (!screen || screen->GetUploadAreas()->count() != 1)
            return nullptr;
        return static_cast<CKeyValuesInfo*>(screen->GetUploadAreas()->objectAtIndex(0));
    }
    // Looks only at the direct children of the running scene and gives the first menu found, or
    // null. The children array is itself null for a node that never had a child, hence the test in
    // the loop condition.
    CButtonSelectView* openMenu() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* menu = dynamic_cast<CButtonSelectView*>(children->objectAtIndex(i)))
                return menu;
        }
        return nullptr;
    }

    vqUploadBatchProvider uploadBatches;
    // Declared after the provider it refers to: members are destroyed in reverse order, so the
    // registration goes before the provider does.
    ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
};

TEST_F(NoticeHandIn, ASingleKindAddsItsWorkAtOnceAndSeveralKindsOpenAMenu) {
    // The upload type is a set of bits: 1 text, 2 picture, 4 picture list, 8 voice. One bit adds
    // its work directly; 1 | 8 = 9 has two, so the menu holds two kinds and cancel.
    CKeyValuesInfo* pictures = openArea(2);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->key, "n1_1");
    ASSERT_TRUE(waitForRequestsTo(kGet, 1));
    EXPECT_EQ(requestsTo(kGet)[0].formValue("owner_id"), std::to_string(kNoticeUser));
    EXPECT_EQ(requestsTo(kGet)[0].formValue("key"), "n1_1");
    pictures->NewUpload();
    ASSERT_EQ(pictures->works->count(), 1u);
    EXPECT_NE(dynamic_cast<CLCImage*>(static_cast<CKeyValuesWorksInfo*>(pictures->works->objectAtIndex(0))->control),
              nullptr);
    EXPECT_EQ(openMenu(), nullptr);

    CKeyValuesInfo* several = openArea(1 | 8);
    several->NewUpload();
    CButtonSelectView* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetButtonCount(), 3) << "text, voice and cancel";
    // With several kinds no work exists until one is picked from the menu.
    EXPECT_EQ(several->works->count(), 0u);
    menu->removeFromParent();

    CKeyValuesInfo* pictureLists = openArea(4);
    ASSERT_NE(pictureLists, nullptr);
    pictureLists->NewUpload();
    ASSERT_EQ(pictureLists->works->count(), 1u);
    EXPECT_NE(dynamic_cast<CLCImageList*>(
                  static_cast<CKeyValuesWorksInfo*>(pictureLists->works->objectAtIndex(0))->control),
              nullptr);
    CKeyValuesInfo* either = openArea(2 | 4);
    ASSERT_NE(either, nullptr);
    either->NewUpload();
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu()->GetButtonCount(), 3) << "picture, picture list and cancel";
}

TEST_F(NoticeHandIn, ATextWorkIsSavedUnderTheTopicKeyAndComesBackFromTheCollection) {
    CKeyValuesInfo* area = openArea(1, R"(,\"viewother\":1)");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(waitForRequestsTo(kGet, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return area->ownHeader != nullptr; }));
    EXPECT_EQ(area->ownHeader->GetDisplayText(), "Hand one in");
    area->NewUpload();
    ASSERT_EQ(area->works->count(), 1u);
    // The header's invitation is emptied while an unsaved work is open and comes back once that
    // work is gone.
    EXPECT_EQ(area->ownHeader->GetDisplayText(), "") << "one work is written before the next";
    // The stored works arriving now leave the one being written.
    ASSERT_TRUE(harness.stepUntil([&] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    ASSERT_EQ(area->works->count(), 1u);
    auto* edit = dynamic_cast<CLCEdit*>(static_cast<CKeyValuesWorksInfo*>(area->works->objectAtIndex(0))->control);
    ASSERT_NE(edit, nullptr);
    edit->SetText("A cat");

    // Set before saving, because a successful insert makes the area read the collection again. The
    // id w9 exists only in this reply.
    reply("POST", kGet, R"({"result":0,"list":[{"id":"w9","value":"{\"type\":10,\"text\":\"A cat\"}"}]})");
    ASSERT_TRUE(area->SaveWork(edit));
    ASSERT_TRUE(waitForRequestsTo(kInsert, 1));
    const RecordedRequest saved = requestsTo(kInsert)[0];
    EXPECT_EQ(saved.formValue("key"), "n1_1");
    EXPECT_EQ(saved.formValue("app_id"), "1005");
    EXPECT_EQ(saved.formValue("zone_id"), "30");
    EXPECT_NE(saved.formValue("value").find("A cat"), std::string::npos) << saved.formValue("value");
    // Requests are counted from the start of the test: one fetch on opening, the second after the
    // insert.
    ASSERT_TRUE(waitForRequestsTo(kGet, 2));
    // The count alone proves nothing here, since the unsaved work already made it 1. Only the id
    // w9 shows that the stored work has taken its place.
    ASSERT_TRUE(harness.stepUntil([&] {
        return area->works->count() == 1 &&
               static_cast<CKeyValuesWorksInfo*>(area->works->objectAtIndex(0))->id == "w9";
    }));
    EXPECT_EQ(area->ownHeader->GetDisplayText(), "");
    EXPECT_EQ(area->ownHeader->caption, "My works: 1");

    // A stored work is taken back on the server.
    area->RemoveWork(static_cast<CKeyValuesWorksInfo*>(area->works->objectAtIndex(0))->control);
    ASSERT_TRUE(waitForRequestsTo(kRemove, 1));
    EXPECT_EQ(requestsTo(kRemove)[0].formValue("id"), "w9");
    ASSERT_TRUE(harness.stepUntil([&] { return area->works->count() == 0; }));
}

TEST_F(NoticeHandIn, AWorkNeverSavedGoesWithoutARequest) {
    CKeyValuesInfo* area = openArea(1);
    ASSERT_NE(area, nullptr);
    area->NewUpload();
    ASSERT_EQ(area->works->count(), 1u);
    area->RemoveWork(static_cast<CKeyValuesWorksInfo*>(area->works->objectAtIndex(0))->control);
    // Checked without a step in between: a work that has no stored counterpart leaves the list at
    // once.
    EXPECT_EQ(area->works->count(), 0u);
    // Gives a wrongly queued request the chance to go out before the next line claims there was
    // none.
    harness.step();
    EXPECT_TRUE(requestsTo(kRemove).empty());
    EXPECT_EQ(area->ownHeader->GetDisplayText(), "Hand one in");
}

TEST_F(NoticeHandIn, TheCountRowShowsTheFirstCountOrZero) {
    struct Case {
        const char* reply;
        const char* caption;
    } cases[] = {
        {R"({"result":0,"list":[{"count":7}]})", "7 handed in"},
        {R"({"result":0,"list":[]})", "0 handed in"},
        {R"({"result":0,"list":[{"count":-3}]})", "0 handed in"},
    };
    // Each round replaces the count reply before opening a new area. A missing count and a
    // negative one both end as 0.
    for (const Case& c : cases) {
        reply("POST", kStat, c.reply);
        CKeyValuesInfo* area = openArea(2, R"(,\"viewother\":1)");
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return area->countRow != nullptr; })) << c.reply;
        EXPECT_EQ(area->countRow->caption, c.caption);
        harness.director().popScene();
        harness.step();
    }
    // The count request sends its keys as a JSON array, even for one key, while the fetch of the
    // works sends the bare n1_1.
    EXPECT_EQ(requestsTo(kStat)[0].formValue("key"), R"(["n1_1"])");
    EXPECT_EQ(requestsTo(kStat)[0].formValue("zone_id"), "30");
}

}  // namespace
