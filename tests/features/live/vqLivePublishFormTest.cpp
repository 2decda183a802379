/*
 * Builds lesson records, writes them with WriteLivePublishForm and parses the text again to check
 * which members the form holds and in what order. Lesson makes a draft ready to publish, Written
 * turns a record into text, and Keys lists the top-level names of that text.
 */
#include "features/live/vqLivePublishForm.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vqLiveVideoV2::LiveAttachment;
using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

constexpr int64_t kStart = 1800000000;

// The walk ends when getNodeAt returns null past the last member. Text that does not parse yields
// an empty list.
std::vector<std::string> Keys(const std::string& text) {
    vqJson form;
    std::vector<std::string> keys;
    if (!form.parse(text.c_str()))
        return keys;
    for (int i = 0; vqJsonNode* node = form.getNodeAt(i); ++i)
        keys.push_back(node->key ? node->key : "");
    return keys;
}

// Empty text means the writer refused the record.
std::string Written(const vqLiveItemInfo& item) {
    vqJson form;
    std::string text;
    if (vqLiveVideoV2::WriteLivePublishForm(item, &form))
        form.toString(&text);
    return text;
}

vqLiveItemInfo Lesson(int type) {
    vqLiveItemInfo item;
    live_test::MakeReleasable(&item, kStart);
    // Set after MakeReleasable so that these values win over whatever it filled in.
    item.liveType = type;
    item.isDraft = true;
    item.owner = 1002;
    return item;
}

// Whole key lists are compared, so an extra, absent or misplaced member fails. A meeting drops the
// teacher, subject, grade, liver and price members; a series adds single-part prices, sub_live and
// liver_bak, and has no is_rec or rec_url.
TEST(LivePublishForm, MembersFollowTheKindInTheServersOrder) {
    vqLiveItemInfo course = Lesson(vqLiveItemInfo::kCourse);
    vqLiveItemInfo meeting = Lesson(vqLiveItemInfo::kMeeting);
    vqLiveItemInfo series = Lesson(vqLiveItemInfo::kSeries);
    series.isReview = true;
    series.reviewPrice = 100;
    series.reviewPriceOne = 20;
    SubLiveInfo part;
    part.name = "Part";
    part.beginT = kStart;
    part.endT = kStart + 3600;
    series.subLive = {part};
    series.liverBak = {"pupil01"};
    const struct {
        const vqLiveItemInfo* item;
        std::vector<std::string> keys;
    } cases[] = {
        {&course,
         {"basic_tag", "teacher_name", "subject", "grade", "liver", "live_price", "rec_role", "is_review",
          "is_rec", "rec_url", "rec_range"}},
        {&meeting, {"basic_tag", "rec_role", "is_review", "is_rec", "rec_url", "rec_range"}},
        {&series,
         {"basic_tag", "teacher_name", "subject", "grade", "liver", "live_price", "live_price_one",
          "rec_role", "is_review", "review_price", "review_price_one", "sub_live", "liver_bak", "rec_range"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.keys, Keys(Written(*c.item))) << c.item->liveType;
}

TEST(LivePublishForm, ANewLessonHasNoIdAndCoursewareGoesWithTheIntroductions) {
    vqLiveItemInfo course = Lesson(vqLiveItemInfo::kCourse);
    vqJson form;
    ASSERT_TRUE(form.parse(Written(course).c_str()));
    EXPECT_EQ(nullptr, form.getObject("basic_tag", false)->findNode("id", false));
    EXPECT_EQ(nullptr, form.findNode("att_tag", false)) << "nothing to attach";

    course.isDraft = false;
    course.id = "L7";
    // The escaped quotes and newline have to survive being stored as a string within the form's
    // own JSON.
    course.detail = R"({"list":[{"type":10,"content":"say \"hi\"\n"}]})";
    course.attach = {LiveAttachment{"k1.pdf", "Plan \"A\".pdf", false}};
    vqJson published;
    ASSERT_TRUE(published.parse(Written(course).c_str()));
    EXPECT_STREQ("L7", published.getObject("basic_tag", false)->getString("id", ""));
    std::vector<vqJsonNode*>* attached = published.getArray("att_tag");
    ASSERT_NE(nullptr, attached);
    ASSERT_EQ(2u, attached->size());
    // Type 2 carries the introduction unchanged; type 4 carries the courseware as JSON inside a
    // string, which needs a second parse before the file name can be read.
    EXPECT_EQ(2, (*attached)[0]->getObject()->getInt("att_type", 0));
    EXPECT_EQ(course.detail, (*attached)[0]->getObject()->getString("att_value", ""));
    vqJson courseware;
    ASSERT_TRUE(courseware.parse((*attached)[1]->getObject()->getString("att_value", "")));
    EXPECT_EQ(4, (*attached)[1]->getObject()->getInt("att_type", 0));
    EXPECT_STREQ("Plan \"A\".pdf",
                 courseware.getArray("attach")->front()->getObject()->getString("name", ""));
}

TEST(LivePublishForm, AReceiverRangeThatDoesNotParseSendsNone) {
    vqLiveItemInfo course = Lesson(vqLiveItemInfo::kCourse);
    // A scope that is not JSON leaves rec_range out, whereas each kind of lesson in the first test
    // writes it.
    course.scope = "{not json";
    const std::vector<std::string> keys = Keys(Written(course));
    EXPECT_EQ(keys.end(), std::find(keys.begin(), keys.end(), "rec_range"));
}

}  // namespace
