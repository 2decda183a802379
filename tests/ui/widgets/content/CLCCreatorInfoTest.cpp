/*
 * Tests the line that shows a user's avatar, name, time, extra text and tag box. Name lookup,
 * pictures and local time are replaced by fakes, so the texts and the requests made are
 * predictable. Make sets the layout fields, then calls Init and Build in that order; the tests
 * read the resulting child nodes, call the tag's touch handler directly, or answer a pending name
 * request and look at the line again.
 */
#include "ui/widgets/content/CLCCreatorInfo.h"

#include "engine/core/CCLabelTTF.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;

namespace {

constexpr int64_t kTodayStart = vqtest::PinnedLocalTime::kTodayStart;
// This is 13:05 on the day before: midnight less 11 hours is 13:00, plus 5 minutes. It lies 22
// hours 55 minutes before the pinned noon, so the expected word for yesterday has to follow from
// the calendar day, not from 24 elapsed hours.
constexpr int64_t kYesterdayAfternoon = kTodayStart - 11 * 3600 + 5 * 60;

int64_t Noon() {
    return kTodayStart + 12 * 3600;
}

class TagTaps : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        ids.push_back(id);
        control = p1;
        order = static_cast<int>(reinterpret_cast<intptr_t>(p2));
        return true;
    }
    std::vector<int> ids;
    void* control = nullptr;
    // Starts at -1, so a missing report cannot pass for order 0.
    int order = -1;
};

class CreatorInfoTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"tag_top":"Pinned"}})");
        names.names[names.Key(12, false)] = "Ann";
    }
    CLCCreatorInfo* Make(int parts, const char* extra, const char* tag) {
        CLCCreatorInfo* info = CLCCreatorInfo::create();
        scene->addChild(info);
        // Set ahead of Build, which lays the parts out from these fields. With borders of 0, a
        // line without an avatar starts at x = 0.
        info->gap = 10;
        info->lrBorderGap = info->tbBorderGap = 0;
        info->parts = parts;
        info->tagBoxText = tag;
        EXPECT_TRUE(info->Init(12, kYesterdayAfternoon, extra, 20, {0, 0, 255}, 600));
        EXPECT_TRUE(info->Build());
        return info;
    }

    vqtest::PinnedLocalTime pinned{Noon};  // "now" is noon of the pinned day
    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    vqtest::FakeDownloadImageNodes pictures;
};

TEST_F(CreatorInfoTest, LaysOutAvatarNameTimeExtraTextAndTag) {
    // A tag that begins with @ is looked up in the text table, so "@tag_top" shows "Pinned", while
    // "new" is shown as written. The line gains a closing comma when extra text follows it.
    struct Case {
        int parts;
        const char* extra;
        const char* tag;
        const char* line;
        float lineX;
        bool avatar;
        const char* tagShown;  // null: no tag box
    } cases[] = {
        {0, "", "", "Ann", 0, false, nullptr},
        {CLCCreatorInfo::kShowTime, "", "", "Ann, 昨天", 0, false, nullptr},
        {CLCCreatorInfo::kShowAvatar | CLCCreatorInfo::kShowTime, "said", "@tag_top", "Ann, 昨天,", 74, true,
         "Pinned"},
        {CLCCreatorInfo::kShowAvatar, "", "new", "Ann", 74, true, "new"},
    };
    for (const Case& c : cases) {
        CLCCreatorInfo* info = Make(c.parts, c.extra, c.tag);
        ASSERT_NE(info->lineLabel, nullptr);
        EXPECT_STREQ(info->lineLabel->getString(), c.line) << c.line;
        EXPECT_EQ(info->lineLabel->getPositionX(), c.lineX) << c.line;
        EXPECT_EQ(info->avatarNode != nullptr, c.avatar) << c.line;
        if (c.avatar) {
            // Nodes made for earlier cases stay in the list, so the last one belongs to this case.
            EXPECT_EQ(pictures.made.back()->initPath, "userlogo:12");
        }
        EXPECT_EQ(info->extraLabel != nullptr, *c.extra != '\0') << c.line;
        if (info->extraLabel) {
            EXPECT_EQ(info->extraLabel->getPositionX(),
                      c.lineX + info->lineLabel->getContentSize().width + info->gap);
            EXPECT_TRUE(info->extraLabel->getColor() == cocos2d::ccColor3B({0, 0, 255}));
        }
        ASSERT_EQ(info->tagBox != nullptr, c.tagShown != nullptr) << c.line;
        if (c.tagShown) {
            auto* tagLabel = dynamic_cast<CCLabelTTF*>(info->tagBox->getChildren()->objectAtIndex(0));
            ASSERT_NE(tagLabel, nullptr);
            EXPECT_STREQ(tagLabel->getString(), c.tagShown);
            // The box is aligned to the right, its edge at 600 - 10 = 590 for both tag texts.
            EXPECT_EQ(info->tagBox->getPositionX() + info->tagBox->getContentSize().width, 600 - info->gap);
        }
    }
}

TEST_F(CreatorInfoTest, ATapOnTheTagReportsTheLayoutOrder) {
    CLCCreatorInfo* info = Make(0, "", "tag");
    info->layoutOrder = 4;
    TagTaps taps;
    // Attached after Make has built the control, so the built event is not in the list. The began
    // touch below fires nothing; the tap gives the single event.
    info->event.SetHandler(&taps, event_selector(TagTaps::OnEvent), nullptr);
    info->OnTagTouch(info->tagBox, kTouchNodeBegan);
    info->OnTagTouch(info->tagBox, kTouchNodeTapped);
    EXPECT_EQ(taps.ids, std::vector<int>{CLCCreatorInfo::kEventTagTapped});
    EXPECT_EQ(taps.control, info);
    EXPECT_EQ(taps.order, 4);
}

TEST_F(CreatorInfoTest, InitRefusesUserZero) {
    CLCCreatorInfo* info = CLCCreatorInfo::create();
    EXPECT_FALSE(info->Init(0, 1, "x", 20, {0, 0, 0}, 600));
    EXPECT_EQ(info->userId, 0);
    // The refused call passed "x", so an empty text shows that it was not stored.
    EXPECT_TRUE(info->extraText.empty());
}

TEST_F(CreatorInfoTest, AMissingNameArrivingBuildsTheLineOnceMoreAndAFailedOneDoesNot) {
    names.names.erase(names.Key(12, false));
    CLCCreatorInfo* info = Make(0, "", "");
    EXPECT_STREQ(info->lineLabel->getString(), "");
    ASSERT_EQ(names.fetches.size(), 1u);
    // A failed answer must not trigger a new request by itself, or a name that cannot be had would
    // be asked for endlessly. The explicit Build below asks again.
    names.AnswerFetch(false);
    EXPECT_STREQ(info->lineLabel->getString(), "");
    EXPECT_TRUE(names.fetches.empty());  // no new request until something else builds the line

    info->Build();
    ASSERT_EQ(names.fetches.size(), 1u);
    names.AnswerFetch(true, "Zed");
    // The label is read from the control again because the answer has rebuilt the line without a
    // call from the test.
    EXPECT_STREQ(info->lineLabel->getString(), "Zed");
    EXPECT_TRUE(names.fetches.empty());
}

}  // namespace
