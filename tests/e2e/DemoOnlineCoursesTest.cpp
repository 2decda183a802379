/*
 * Exercises the course list and course record classes against the demo platform without opening a
 * course screen. Listener counts list answers and keeps the type tree's text; load sends a request
 * and waits until that count has risen. The test reads the types first, since the poster request
 * refers to them, then compares records between lists by pointer, and at the end checks in the
 * database what the progress and the view count left there.
 */
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocRecList.h"

#include "app/public/vqAppClients.h"
#include "engine/core/CCObject.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hears the course lists and the key-value read of the type tree.
class Listener : public cocos2d::CCObject {
public:
    bool OnList(int, void*, void*, void*) {
        ++lists;
        return true;
    }
    // typesHeard is set last, once result and text are in place; a null text is kept as an empty
    // string.
    void OnTypes(int result, void*, const char* text) {
        typesResult = result;
        typesText = text ? text : "";
        typesHeard = true;
    }
    int lists = 0;
    bool typesHeard = false;
    int typesResult = -1;
    std::string typesText;
};

class DemoOnlineCourses : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        listener = new Listener();
    }
    // The lists carry the listener as their handler, so they go before the fixture's own reference
    // to it is given up.
    void TearDown() override {
        held.clear();
        listener->release();
    }
    // Each list stays in held until the test ends, so records from earlier calls can still be
    // compared. The count is read before the request, so an answer that comes at once is counted
    // too.
    CMoocRecList* load(CMoocListParam param, int pageSize = 4) {
        CMoocRecList* list = CMoocRecList::create();
        held.emplace_back(list);
        list->param = param;
        list->pageSize = pageSize;
        list->SetHandler(listener, event_selector(Listener::OnList), nullptr);
        const int before = listener->lists;
        list->Request(false);
        EXPECT_TRUE(harness.stepUntil([&] { return listener->lists > before; }));
        return list;
    }
    Listener* listener = nullptr;
    std::vector<cocos2d::CCRetained<CMoocRecList>> held;
};

// pupil02 reads the course types and the recommended courses of the first type, shares one record of the
// paid course between the poster list and its channel, asks for his progress, watches half of the free
// course's first lesson and has the view counted.
TEST_F(DemoOnlineCourses, APupilListsTheCoursesOfATypeAndRecordsHisProgress) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(vqApp::GetServerValue("Mooc_TypeList1", listener, kvcallback_selector(Listener::OnTypes),
                                      nullptr, 1155));
    ASSERT_TRUE(harness.stepUntil([&] { return listener->typesHeard; }));
    // Must outlive the poster request, which gets its address through param.
    cocos2d::CCRetainedList<CMoocType> types;
    CMoocType::ReadTree(listener->typesText.c_str(), &types);
    ASSERT_EQ(types.size(), 3u) << listener->typesText;
    EXPECT_EQ(types[0]->name, "Maths");

    CMoocListParam posters;
    posters.tag = CMoocInfo::kTagPoster;
    posters.types = &types;
    CMoocRecList* posterList = load(posters);
    ASSERT_EQ(posterList->items.size(), 1u);
    CMoocInfo* paid = posterList->items[0];
    EXPECT_EQ(paid->title, "Reading aloud with feeling");
    int kind = 0;
    EXPECT_EQ(paid->GetPrice(&kind), 1990);
    EXPECT_EQ(kind, CMoocInfo::kPriceList);
    EXPECT_FALSE(paid->isBuy);

    CMoocListParam reading;
    reading.type = 2;
    reading.tag = CMoocInfo::kTagRecommended;
    CMoocRecList* channel = load(reading);
    ASSERT_EQ(channel->items.size(), 1u);
    EXPECT_EQ(channel->items[0], paid) << "the poster and the channel share the course's record";

    CMoocListParam maths;
    maths.type = 1;
    maths.tag = CMoocInfo::kTagRecommended;
    CMoocRecList* mathsChannel = load(maths);
    ASSERT_EQ(mathsChannel->items.size(), 1u) << "the course waiting for audit is not listed";
    CMoocInfo* free = mathsChannel->items[0];
    EXPECT_EQ(free->GetPrice(&kind), 0);
    EXPECT_EQ(free->cnt, 2);

    free->RequestPlaySummary();
    ASSERT_TRUE(harness.stepUntil([&] { return free->summaryLoaded; }));
    EXPECT_TRUE(free->lessonProgress.empty()) << "pupil02 has not played it yet";
    // One of two lessons at 50% gives 50 / 2 = 25 for the course, and the list keeps the lesson's
    // own 50.
    free->SetLessonProgress(0, 50);
    EXPECT_TRUE(waitForDb(
        "SELECT progress || ' ' || attach FROM mooc_progress WHERE course_id = 1 AND user_id = 2002", {},
        R"(25 {"list":[50]})"));

    // The count is compared with its value before the request, so the test does not depend on the
    // seeded number.
    const int views = free->cntView;
    free->RequestView();
    ASSERT_TRUE(harness.stepUntil([&] { return free->cntView == views + 1; }));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM mooc_views WHERE course_id = 1 AND user_id = 2002", {}), "1");
}

}  // namespace
