/*
 * Drives the teacher detail screen through scripted HTTP replies and scripted video players,
 * checking which teachers get a page, what a page shows and how its video behaves. The fixture
 * scripts the replies, signs a pupil in and runs a scene; a test then builds its records by hand,
 * opens the screen on one teacher and steps the harness until the pages are there. Replies arrive
 * while the harness steps, so results that depend on one are waited for with stepUntil. The course
 * holder is shared with the screen, which pages through the holder's teachers. Teardown detaches
 * the players while the screen is still the running one.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScriptedVideoPlayers.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screen = vqForeignTeacherTeacherDetailScene;

// Patterns with %d take one number: "%d classes" with the scripted count of 17 gives the "17
// classes" expected below.
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_age":"%d y","foreign_teacher_year":"%d years",
  "foreign_teacher_total_times":"%d classes","foreign_teacher_title_about_me":"About",
  "foreign_teacher_title_education":"Studies","foreign_teacher_title_work_experience":"Work"}})";

// The ids run from `from` up to from + count - 1: TeachersPage(2, 4, 2) holds T4 and T5 and
// reports two pages in all. A count of zero gives an empty entries array.
std::string TeachersPage(int pageCount, int from, int count) {
    std::string entries;
    for (int id = from; id < from + count; ++id)
        entries += std::string(entries.empty() ? "" : ",") + "{\"id\":" + std::to_string(id) +
                   ",\"nickname\":\"T" + std::to_string(id) + "\"}";
    return R"({"code":1000,"data":{"pageCount":)" + std::to_string(pageCount) + R"(,"entries":[)" + entries + "]}}";
}

template <class Record>
cocos2d::CCRetained<Record> Made() {
    // The record starts with the reference new gives it, held adds a second, and the release drops
    // the first, leaving the returned handle as sole owner. Releasing before held exists would
    // destroy the record.
    auto* record = new Record();
    cocos2d::CCRetained<Record> held(record);
    record->release();
    return held;
}

// A text that does not parse is recorded as a failure without stopping the test. Unlike in Made,
// no reference is given back here, because the record does not come straight from new.
cocos2d::CCRetained<CForeignTeacherTeacherInfo> TeacherFrom(const std::string& json) {
    vqJson parsed;
    EXPECT_TRUE(parsed.parse(json.c_str()));
    return cocos2d::CCRetained<CForeignTeacherTeacherInfo>(CForeignTeacherTeacherInfo::CreateWithJson(&parsed));
}

std::string Text(CLCBase* parent, const char* name) {
    // A null parent, an unknown name and a control that is no text all read "(none)", so a layout
    // mismatch shows up as a failed comparison instead of a crash.
    auto* text = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
    return text ? text->text : "(none)";
}

// Lifting the finger snaps to the nearest page: 49 % of a page back, 51 % on to the next.
TEST(ForeignTeacherTeacherPager, TheOffsetSnapsToTheNearestPage) {
    // The offset goes negative as the pager moves on, one page being 1080 wide. At -0.51 pages it
    // is -550.8, nearer to -1080 than to 0; at -1.49 pages it is -1609.2, still nearer to -1080
    // than to -2160. The positive case gives 1080, so this function does not clamp at the first
    // page.
    const struct {
        float x;
        float snapped;
    } cases[] = {{0, 0}, {-0.49f * 1080, 0}, {-0.51f * 1080, -1080}, {-1.49f * 1080, -1080}, {0.51f * 1080, 1080}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Screen::SnappedOffset(c.x, 1080), c.snapped) << c.x;
}

class ForeignTeacherTeacherDetail : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Whatever page is asked, the reply holds teachers 4 and 5; the paging test checks the
        // requested page number separately.
        server.on("GET", "/ftoto/teachers", [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(TeachersPage(2, 4, 2));
        });
        server.on("GET", "/ftoto/teacher_evaluation", vqtest::jsonReply(R"({"code":1000,"data":{"all_classes":17}})"));
        server.on("GET", "/ftoto/teacher",
                  vqtest::jsonReply(R"({"code":1000,"data":{"id":9,"nickname":"Nina","gender":2,"nationality":"Canada",
                    "education":"BA English"}})"));
        // A fatal failure inside a helper returns from that helper alone. The macro makes SetUp
        // return as well, so runScene does not run on a failed sign-in. The replies are scripted
        // before this, so they are ready for whatever the screens ask.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        runScene();
    }
    // The scripted players go before the screens: the pages' videos let their players go first.
    void TearDown() override {
        // There is nothing to detach when another scene is on top, for example after the loop test
        // has popped its screens. Screens lower in the stack are not reached from here.
        if (Screen* screen = running()) {
            for (const Screen::PageVideo& shown : screen->GetVideos())
                shown.video->DetachPlayer();
        }
        // The error texts sit in a shared object outside the fixture, so they are emptied to keep
        // one test's texts out of the next.
        vqForeignTeacherErrorTexts::Shared().clear();
    }
    // Null when the running scene holds some other screen, which is why the tests assert on the
    // result before using it.
    Screen* running() {
        return dynamic_cast<Screen*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    // A course holding teachers 1 to 3 of the first of two pages.
    cocos2d::CCRetained<CForeignTeacherCourseInfo> listed() {
        auto holder = Made<CForeignTeacherCourseInfo>();
        for (int id = 1; id <= 3; ++id)
            holder->teachers.append(TeacherFrom("{\"id\":" + std::to_string(id) + ",\"nickname\":\"T" +
                                                std::to_string(id) + "\"}")
                                        .get());
        // Page 1 of 2 counts as loaded and page 2 is next, so there is exactly one more load to
        // make.
        holder->teachers_page_count = 2;
        holder->teachers_next_page = 2;
        return holder;
    }
    std::vector<int64_t> pageIds(Screen* screen) {
        std::vector<int64_t> ids;
        for (int i = 0; i < screen->GetPager()->GetCellCount(); ++i) {
            // A cell of another type, or one without a teacher, becomes -1. It keeps its place in
            // the list, so the comparison shows where the gap is.
            auto* cell = dynamic_cast<Screen::Cell*>(screen->GetPager()->GetCellAt(i));
            ids.push_back(cell && cell->shown ? cell->shown->id : -1);
        }
        return ids;
    }
    CLCBase* page(Screen* screen, int index) { return CLCBase::AsControl(screen->GetPager()->GetItemAt(index)); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::ScriptedVideoPlayers players;
    // Declared after players, so the registration ends before the players it refers to are
    // destroyed.
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

// From the teachers tab: a page per loaded teacher starting at the tapped one; the pager's end loads the
// next page of teachers and moves on to the first new one.
TEST_F(ForeignTeacherTeacherDetail, ATappedItemPagesThroughTheLoadedTeachersAndLoadsMore) {
    auto holder = listed();
    auto* item = CLCBase::create();
    // The tapped item carries the course as its user object, and that is how the screen gets its
    // course. The picture test passes a bare control and ends up with no course.
    item->setUserObject(holder.get());
    holder->teachers[1]->OnOpenDetailTouch(item, kTouchNodeTapped);
    harness.steps(2);
    Screen* screen = running();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->course.get(), holder.get());
    EXPECT_EQ(screen->student.get(), nullptr);
    EXPECT_EQ(pageIds(screen), (std::vector<int64_t>{1, 2, 3}));
    // Teacher 2 is at index 1, hence one page width of 1080 to the left.
    EXPECT_FLOAT_EQ(screen->GetPager()->GetContentOffset().x, -1080) << "on the tapped teacher's page";
    EXPECT_TRUE(server.requestsTo("/ftoto/teacher").empty()) << "the list's records need no detail";

    // The event is sent by hand in place of a scroll past the last page. The load takes several
    // steps, so the test waits for 3 + 2 = 5 pages.
    ASSERT_TRUE(screen->onPagerEvent(CListView::kShowNext, nullptr, nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPager()->GetCellCount() == 5; }));
    EXPECT_EQ(server.requestsTo("/ftoto/teachers").back().queryValue("page"), "2");
    EXPECT_EQ(pageIds(screen), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    // The first new teacher, id 4, is at index 3, so the offset is three page widths: -3240.
    EXPECT_FLOAT_EQ(screen->GetPager()->GetContentOffset().x, -3 * 1080) << "on the first new teacher";
}

// From a picture elsewhere: that teacher alone, after his detail; no more pages.
TEST_F(ForeignTeacherTeacherDetail, APictureOpensOnlyThatTeacherAfterHisDetail) {
    // This record is called "N" while the detail reply says "Nina", so the name on the page tells
    // which of the two it was filled from.
    auto alone = TeacherFrom(R"({"id":9,"nickname":"N"})");
    alone->OnOpenDetailTouch(CLCBase::create(), kTouchNodeTapped);
    harness.step();
    Screen* screen = running();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->course.get(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPager()->GetCellCount() == 1; }));
    EXPECT_EQ(server.requestsTo("/ftoto/teacher").back().queryValue("teacher_id"), "9");
    harness.steps(2);
    CLCBase* shown = page(screen, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(shown, "Label_20_0_1"), "Nina");
    EXPECT_EQ(Text(shown, "Label_20_1_3_0"), "Canada");
    EXPECT_FALSE(shown->FindByName("Image_34")->isVisible());
    EXPECT_TRUE(shown->FindByName("Image_35")->isVisible());
    CListView* pager = screen->GetPager()->listView;
    // Holds both when no bottom spinner was made and when there is one but it is hidden.
    EXPECT_FALSE(pager->GetBottomSpinner() && pager->GetBottomSpinner()->isVisible());
}

// A page shows its teacher's texts, asks his classes given once, and lists only the sections he filled.
TEST_F(ForeignTeacherTeacherDetail, APageShowsItsTeacherAndOnlyTheSectionsHeFilled) {
    // The expected sections are a flat list, each heading followed by its text. An education of
    // two spaces counts as not filled and takes its "Studies" heading away with it; a record with
    // none of the three fields gives an empty list.
    const struct {
        const char* what;
        const char* json;
        std::vector<std::string> sections;
    } cases[] = {
        {"all three", R"({"id":1,"nickname":"A","gender":1,"teaching_experience":4,"self_intro_en":"Hi",
           "education":"MA","experience_teaching":"Ten years"})",
         {"About", "Hi", "Studies", "MA", "Work", "Ten years"}},
        {"no education", R"({"id":2,"self_intro_en":"Hi","education":"  ","experience_teaching":"Ten years"})",
         {"About", "Hi", "Work", "Ten years"}},
        {"none", R"({"id":3})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = Made<CForeignTeacherCourseInfo>();
        holder->teachers.append(TeacherFrom(c.json).get());
        // The server's record runs on through all three cases, so the count is taken before each
        // opening and compared with one more afterwards.
        const size_t asked = server.requestsTo("/ftoto/teacher_evaluation").size();
        Screen::Open(holder->teachers[0], holder.get());
        harness.steps(2);
        Screen* screen = running();
        ASSERT_NE(screen, nullptr);
        // The flag tells that the reply has reached the record; the step after it gives the page
        // time to show the number.
        ASSERT_TRUE(harness.stepUntil([&] { return holder->teachers[0]->evaluation_loaded; }));
        harness.step();
        CLCBase* shown = page(screen, 0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Text(shown, "Label_20_0_1_0_1"), "17 classes") << "filled in once the count came";
        EXPECT_EQ(server.requestsTo("/ftoto/teacher_evaluation").size(), asked + 1);
        auto* sections = FindChildAs<CLCListView>(shown, "ListView_25");
        ASSERT_NE(sections, nullptr);
        std::vector<std::string> texts;
        for (int i = 0; i < sections->GetCellCount(); ++i)
            texts.push_back(dynamic_cast<Screen::Cell*>(sections->GetCellAt(i))->text);
        EXPECT_EQ(texts, c.sections);
        // Takes this case's screen off, so that the next case opens from the same scene.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// A web video opens silent and paused; play gives it its sound; going to the background pauses it and
// brings the play button back. Any other address shows the photo alone.
TEST_F(ForeignTeacherTeacherDetail, AVideoWaitsSilentForPlayAndPausesInTheBackground) {
    auto holder = Made<CForeignTeacherCourseInfo>();
    holder->teachers.append(TeacherFrom(R"({"id":1,"video":"https://example.org/t1.mp4"})").get());
    // The second teacher has a page like the first, but his address is no web address, so the
    // screen holds one video for two teachers.
    holder->teachers.append(TeacherFrom(R"({"id":2,"video":"file:///etc/passwd"})").get());
    Screen::Open(holder->teachers[0], holder.get());
    harness.steps(2);
    Screen* screen = running();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetVideos().size(), 1u) << "only the web address plays";
    const Screen::PageVideo& shown = screen->GetVideos().front();
    EXPECT_TRUE(shown.video->IsMuted());
    EXPECT_NE(shown.video->playState, CLCVideo::kPlaying);
    EXPECT_TRUE(players.Called("open https://example.org/t1.mp4"));
    ASSERT_NE(shown.play, nullptr);

    click(shown.play);
    EXPECT_FALSE(shown.video->IsMuted());
    EXPECT_FALSE(shown.play->isVisible());
    // Emptied so that the check at the end looks at the calls made from here on.
    players.calls.clear();
    // Sent as the app-wide event, not as a call to the screen, so this also covers that the screen
    // listens for it.
    CGlobalEvent::Fire(vqEvents::kEnteredBackground, nullptr, nullptr);
    harness.step();
    EXPECT_TRUE(shown.play->isVisible());
    EXPECT_NE(shown.video->playState, CLCVideo::kPlaying);
    // The next screen covers this one, and TearDown reaches the videos of the running screen
    // alone, so this player has to be detached here.
    shown.video->DetachPlayer();

    // In a course of his own the second teacher gives the one page, so an empty video list can
    // only come from his address and not from a neighbouring page.
    auto alone = Made<CForeignTeacherCourseInfo>();
    alone->teachers.append(holder->teachers[1]);
    Screen::Open(alone->teachers[0], alone.get());
    harness.steps(2);
    ASSERT_NE(running(), screen);
    ASSERT_EQ(running()->GetPager()->GetCellCount(), 1);
    EXPECT_TRUE(running()->GetVideos().empty()) << "a file address opens nothing";
    EXPECT_FALSE(players.Called("open file:///etc/passwd"));
}

}  // namespace
