/*
 * Runs flower giving for a group of pupils against a fake server. A tap first asks for the pupil
 * statistics of the classes, then shows a confirmation; on OK one gift is posted and, if that gift
 * succeeded, one recording per class. The statistics replies are fixed, while the gift and
 * recording replies are read from members at each request, so a test can change an outcome between
 * taps. Replies arrive only as the harness steps, which is why the tests wait for a box or a
 * request before they check.
 */
#include "features/homework_v1/teacher/HWRedFlowers.h"

#include "base/vqUrl.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hwtest;

// Class 7 (pupils 1 to 3, pupil 3 with a flower) and class 8 (pupils 5 and 6), both read.
const char* const kClasses =
    R"({"result":0,"hw_list_type":1,"hw_class_array":[{"class_id":7,"cnt_stu":3,"cnt_read":2},)"
    R"({"class_id":8,"cnt_stu":2,"cnt_read":1},{"class_id":9,"cnt_stu":2,"cnt_read":1}],"item_array":[)"
    R"({"item_id":11,"item_type":4,"priority":1,"options_count":2,"item_context":"{\"list\":[{\"type\":1,\"text\":\"P\"}]}"}]})";

class HWFlowers : public HWTeacherView {
protected:
    void SetUp() override {
        HWTeacherView::SetUp();
        server.on("GET", "/hw2/list_view_hw_stu_stat.ashx", [](const vqtest::RecordedRequest& request) {
            const std::string classId = request.queryValue("class_id");
            if (classId == "7")
                return vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":1},{"user_id":2},)"
                                         R"({"user_id":3,"redflower":1}]})");
            if (classId == "8")
                return vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":5},{"user_id":6}]})");
            // Class 9 answers no pupil at all.
            return vqtest::jsonReply(R"({"result":0,"stu_stat_array":"none"})");
        });
        server.on("POST", "/gift/gift.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(giftReply);
        });
        server.on("POST", "/hw2/save_redflower.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(saveReply);
        });
        record = Record(kClasses, 8);
        // The fixture takes its own reference, because the object has to live through many harness
        // steps; TearDown gives it back.
        flowers = HWRedFlowers::create(record);
        flowers->retain();
    }
    void TearDown() override {
        // The base TearDown releases the record, so flowers is let go first, while its record
        // still exists.
        flowers->release();
        HWTeacherView::TearDown();
    }
    // The gift call's value object, as the service reads it.
    void giftValue(size_t index, vqJson* value) {
        vqJson envelope;
        const std::string args = server.requestsTo("/gift/gift.ashx").at(index).formValue("args");
        // args carries URL-encoded JSON and has to be decoded before it parses.
        EXPECT_TRUE(envelope.parse(vq_url_decode(args).c_str())) << args;
        EXPECT_STREQ(envelope.getString("m", ""), "give_gifts");
        if (vqJson* v = envelope.getObject("v", false)) {
            // Writing v out and parsing it again gives the caller a value of its own, since
            // envelope ends with this method.
            std::string text;
            v->toString(&text);
            value->parse(text.c_str());
        }
    }
    // A flower tap, until its confirmation shows.
    bool giveAndConfirmShown(const std::vector<int>& pupils) {
        // Boxes pile up over a test, so only one added after this tap may count as its
        // confirmation.
        const size_t mark = dialogs.boxes.size();
        flowers->Give(pupils);
        return harness.stepUntil([&] { return dialogs.boxes.size() > mark && dialogs.boxes.back().flags == 8195; });
    }
    void confirm() {
        // Counted before the press, so that a result box raised during the press itself still
        // counts as new.
        boxesBefore = dialogs.boxes.size();
        dialogs.press(vqtest::DialogAnswer::Ok);
    }

    CSHWInfo* record = nullptr;
    HWRedFlowers* flowers = nullptr;
    std::string giftReply = R"({"c":200,"msg":"","v":{"v1":1}})";
    std::string saveReply = R"({"result":0})";
    size_t boxesBefore = 0;
};

TEST_F(HWFlowers, AGroupOfTwoClassesGetsOneGiftAndARecordingPerClass) {
    ASSERT_TRUE(giveAndConfirmShown({1, 3, 5, 4, 1}));
    // Every class with readers was asked once; pupil 3 has his flower and pupil 4 is in no class.
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 3u);
    // Pupil 1 was passed twice and is kept once, which leaves 1 from class 7 and 5 from class 8.
    EXPECT_EQ(flowers->Selection(), (std::vector<int>{1, 5}));
    confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/save_redflower.ashx").size() == 2; }));
    vqJson value;
    giftValue(0, &value);
    vqJson* gift = value.getObject("v1", false);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getInt("subid", 0), 1044);
    EXPECT_STREQ(gift->getString("subkey", ""), "vqshell://hwnotice?id=H 1&x");
    EXPECT_EQ(gift->getInt("gift_num", 0), 1);
    std::vector<int> pupils;
    value.getIntVector("v2", &pupils);
    EXPECT_EQ(pupils, (std::vector<int>{1, 5}));
    const auto saved = server.requestsTo("/hw2/save_redflower.ashx");
    // The id "H 1&x" is encoded in the query, the space as + and the ampersand as %26, while the
    // gift's subkey above carries it unchanged.
    EXPECT_EQ(saved[0].query, "hw_id=H+1%26x&class_id=7&cmd=1");
    EXPECT_EQ(saved[0].formValue("user_array"), "[1]");
    EXPECT_EQ(saved[1].query, "hw_id=H+1%26x&class_id=8&cmd=1");
    EXPECT_EQ(saved[1].formValue("user_array"), "[5]");
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxesBefore; }));
    EXPECT_EQ(dialogs.boxes.back().text, "Given");
    int classId = 0;
    // A successful recording also updates the statistics held here: pupil 5 came without a flower
    // and now counts 1.
    EXPECT_EQ(flowers->FindPupilStat(5, &classId)->redflower, 1);
    EXPECT_EQ(classId, 8);
}

TEST_F(HWFlowers, ChosenPupilsWhoAllHaveAFlowerAreToldSoAndNothingIsSent) {
    flowers->Give({3});
    ASSERT_TRUE(harness.stepUntil([&] { return flowers->Selection().empty(); }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 3u);
    EXPECT_TRUE(server.requestsTo("/gift/gift.ashx").empty());
}

TEST_F(HWFlowers, APupilWhoseRecordFailedNeverGetsASecondFlowerFromThisView) {
    // The gift still succeeds; only its recording is refused.
    saveReply = R"({"result":4,"msg":"No."})";
    ASSERT_TRUE(giveAndConfirmShown({1}));
    confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/save_redflower.ashx").size() == 1; }));
    harness.steps(5);
    // Pupil 1 is left out this time although no recording succeeded, because his gift has already
    // gone out.
    ASSERT_TRUE(giveAndConfirmShown({1, 2}));
    EXPECT_EQ(flowers->Selection(), std::vector<int>{2});
    // Only the class whose reply brought nobody was asked again.
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 4u);
}

TEST_F(HWFlowers, AGiftThatIsNotOneRecordsNothing) {
    // Three replies with c 200 that still are no gift: v1 as text, v1 of 0, and no v at all.
    for (const char* reply : {R"({"c":200,"v":{"v1":"1"}})", R"({"c":200,"v":{"v1":0}})", R"({"c":200})"}) {
        giftReply = reply;
        const size_t gifts = server.requestsTo("/gift/gift.ashx").size();
        // Pupil 2 can be chosen in each round, since a failed gift leaves him without a flower.
        ASSERT_TRUE(giveAndConfirmShown({2})) << reply;
        confirm();
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxesBefore; })) << reply;
        EXPECT_EQ(server.requestsTo("/gift/gift.ashx").size(), gifts + 1);
        EXPECT_EQ(dialogs.boxes.back().text, "Failed") << reply;
    }
    EXPECT_TRUE(server.requestsTo("/hw2/save_redflower.ashx").empty());
}

TEST_F(HWFlowers, CancellingTheConfirmationSendsNothing) {
    ASSERT_TRUE(giveAndConfirmShown({1}));
    dialogs.press(vqtest::DialogAnswer::Cancel);
    // Nothing is expected to happen, so there is no condition to wait for; a few steps give a
    // stray request time to show.
    harness.steps(5);
    EXPECT_TRUE(server.requestsTo("/gift/gift.ashx").empty());
}

TEST(HWFlowersText, NamesAtMostTenPupilsAndCountsThemAll) {
    // The pattern "%s %d" comes from these tables, so they have to be in place while the text is
    // built.
    HWTestTexts texts;
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back("P" + std::to_string(i));
    // P11 and P12 give way to the dots, but the number still counts all 12.
    EXPECT_EQ(HWRedFlowers::ConfirmationText(twelve), "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10... 12");
    EXPECT_EQ(HWRedFlowers::ConfirmationText({"Ann", "Bo"}), "Ann,Bo 2");
}

}  // namespace
