/*
 * Feeds malformed replies to the campaign works screen and checks how many works its list keeps.
 * Each case puts its text in `current`, which both fake services return, then pushes a screen,
 * steps until the request has gone out and the list has filled, looks at the first cards and pops
 * the screen. A case passes when the number of works is exactly the expected one and each card
 * found has sections.
 */
#include "features/newcampaign/works/vqCapWorkListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/works/vqCLCWork.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kList = "/rest/activity/wklist.ashx";
constexpr const char* kMine = "/rest/activity/getmyworks.ashx";

std::string Pictures(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"rsc": "p.png", "w": 40, "h": 30})";
    return list + "]";
}

std::string Element(const std::string& fields) {
    return "{" + fields + "}";
}

class CampaignWorksBadInput : public vqtest::CampaignWorksFixture {
protected:
    // The screen's list once the reply has been handled and the grid has built the cards it shows.
    void SetUp() override {
        vqtest::CampaignWorksFixture::SetUp();
        // The handlers read `current` when a request arrives, so one registration serves all
        // cases.
        for (const char* path : {kList, kMine})
            server.on("POST", path,
                      [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(current); });
    }
    vqCLCWorkList* shown(const char* path, const std::string& reply, bool own, size_t expected) {
        // Set before the scene exists, so whichever request the screen makes gets this case's
        // reply.
        current = reply;
        cocos2d::CCScene* scene = vqCapWorkListScene::scene(1036, 7);
        vqCapWorkListScene* screen = vqCapWorkListScene::screenOf(scene);
        if (own)
            screen->setUserFilter(2001);
        else
            screen->setWorkFilter(31);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The server keeps the requests of earlier cases, so the wait is for one more than now; a
        // wait for any request would end at once from the second use of a path on.
        const size_t before = server.requestsTo(path).size();
        EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(path).size() > before; }));
        // A list that should stay empty has no size to wait for; only the steps below give its
        // reply time to be handled.
        if (expected > 0) {
            EXPECT_TRUE(harness.stepUntil([&] { return screen->list()->works().size() >= expected; }));
        }
        // The extra steps also let surplus works turn up, so the caller's exact count can fail on
        // too many.
        harness.steps(5);
        return screen->list();
    }
    std::string current;
};

// Bad pages end in the Parts' failure paths: what can be read shows, nothing crashes or runs unbounded.
TEST_F(CampaignWorksBadInput, BrokenWorksPagesShowWhatTheyCan) {
    // Turns JSON into a quoted, escaped string by letting vqJson write it as the value of "c". The
    // prefix {"c": is 5 characters and the closing brace 1, hence size - 6: {"c":"{}"} has 10
    // characters and yields the 4 of "{}".
    auto content = [](const std::string& json) {
        vqJson holder;
        holder.setStdString("c", json);
        std::string text;
        holder.toString(&text);
        return text.substr(5, text.size() - 6);  // the quoted string
    };
    std::string many = R"({"result": 0, "data": {"activity": [)";
    for (int i = 0; i < 10000; ++i)
        many += (i ? "," : "") + vqtest::WorkElement(i + 1);
    many += "]}}";
    // `works` is the exact number kept, not a minimum. In the case with missing ids, the two
    // elements with a ua_id count, while the one without and the bare 7 do not; the page of ten
    // thousand is cut to 200.
    const struct {
        const char* what;
        const char* path;
        bool own;
        std::string reply;
        size_t works;
    } cases[] = {
        {"content not JSON", kList, false,
         R"({"result": 0, "data": {"activity": [{"ua_id": 1, "ua_content": "not json"}]}})", 1},
        {"an unknown main and ten thousand pictures", kList, false,
         R"({"result": 0, "data": {"activity": [)" +
             Element(R"("ua_id": 1, "ua_content": )" + content(R"({"main": {"type": 777}})")) + "," +
             Element(R"("ua_id": 2, "ua_content": )" +
                     content(R"({"main": {"type": 21, "imagelist": )" + Pictures(10000) + "}}")) +
             "]}}",
         2},
        {"levels and flowers out of range, missing ids", kList, false,
         R"({"result": 0, "data": {"activity": [{"ua_id": 3, "award_type": -5, "award_flower": -9},
             {"ua_id": 4, "award_type": 2147483647, "award_flower": 2147483647}, {"award_type": 256}, 7]}})",
         2},
        {"ten thousand works in one page", kList, false, many, 200},
        {"no data", kList, false, R"({"result": 0})", 0},
        {"own works with data of the wrong type", kMine, true, R"({"result": 0, "data": {"works": 5}})", 0},
        {"own works with broken groups", kMine, true,
         R"({"result": 0, "data": [{"info": [], "works": [{"ua_id": 5}]}, {"info": {}, "works": "x"}, null]})",
         0},
        {"own works with broken elements", kMine, true,
         R"({"result": 0, "data": [{"info": {"active_id": 9}, "works": [null, 5, "w", {"ua_id": 77}]}]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vqCLCWorkList* list = shown(c.path, c.reply, c.own, c.works);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->works().size(), c.works);
        // Only the first four are looked at, and an index without a built cell is passed over,
        // since the grid need not hold a cell for each work.
        for (unsigned int i = 0; i < list->works().size() && i < 4; ++i) {
            CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(i);
            auto* card =
                cell ? dynamic_cast<vqCLCWork*>(cell->getChildByTag(vqCLCWorkList::kCardTag)) : nullptr;
            if (card) {
                EXPECT_FALSE(card->sections().empty());
            }
        }
        // Popped before the next case pushes its own, so the screens do not stack up.
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
