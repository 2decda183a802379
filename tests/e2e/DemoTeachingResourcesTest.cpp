/*
 * Checks the teaching-resource library by calling the handlers of its screens directly and
 * comparing what they list, open or hand back with the platform's seeded data. A test signs in,
 * opens the home, waits for its records and then acts on one of them, which leads to the viewer,
 * to the search or back to an editor that asked for a pick. The helpers look up the current screen
 * again on every call, since scenes are pushed and popped while the harness steps. A wait for
 * loaded data usually also asks for the waiting display to be gone, so that half-loaded lists are
 * not judged.
 */
#include "app/public/CNewRscInfo.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teaching_resources/home/CNewRscSelectKP.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "ui/scene/CLCKPFilter.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "features/teaching_resources/show/vqNewRscShowScene.h"
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSpecialListApp = 1034;
constexpr int kLibraryApp = 1062;
// Ids of seeded resources. The tests and their SQL also write 9102 and 9105 as plain numbers, so a
// change here has to be made there too.
constexpr int kReadingLargeNumbers = 9102;
constexpr int kPlanAndHomework = 9105;

// The teaching-resource library against the demo platform's seeded resources on the mathematics textbook.
class DemoTeachingResources : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        // Some of these texts are compared word for word below: "Pick a lesson" is the title while
        // picking, and "The video failed." is the reason shown for resource 9104.
        installTextTables(R"({"RscStrings":{"rsc_title":"Resources","rsc_from_weike":"Pick a lesson",
            "rsc_all_count":"%d in all","rsc_select_weike":"Use lesson","rsc_status_coding":"Being prepared",
            "rsc_status_codingfail":"Could not be prepared","rsc_rejected_codingfail":"The video failed."}})");
    }
    // The home on top, as the app's tile or a picking editor pushed it.
    vqNewRscScene* home() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        if (auto* screen = running<vqNewRscScene>())
            return screen;
        // A home stored directly in the scene's user data is not found by running(). The user data
        // is an untyped pointer, which dynamic_cast cannot start from, so it is first read as a
        // CCNode.
        return top ? dynamic_cast<vqNewRscScene*>(static_cast<cocos2d::CCNode*>(top->getUserData()))
                   : nullptr;
    }
    // Keeps the order of the list, because listed compares whole vectors. A home without a record
    // array gives an empty vector.
    static std::vector<int> ids(vqNewRscScene* home) {
        std::vector<int> shown;
        cocos2d::CCArray* records = home->GetRecords();
        for (unsigned i = 0; records && i < records->count(); ++i)
            shown.push_back(static_cast<CNewRscInfo*>(records->objectAtIndex(i))->template_id);
        return shown;
    }
    // Null means that the id is not listed, and the tests also use that to prove a resource is
    // absent. The pointer still belongs to the home's array.
    static CNewRscInfo* record(vqNewRscScene* home, int id) {
        cocos2d::CCArray* records = home->GetRecords();
        for (unsigned i = 0; records && i < records->count(); ++i) {
            auto* info = static_cast<CNewRscInfo*>(records->objectAtIndex(i));
            if (info->template_id == id)
                return info;
        }
        return nullptr;
    }
    // The home's textbook search, open over it.
    CLCKPFilter* openSearch() {
        // The search is added as a child of the running scene instead of becoming a scene itself,
        // so it is looked for among the children. The home must already be showing.
        home()->OnSearchClicked();
        harness.step();
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* search = dynamic_cast<CLCKPFilter*>(top->getChildren()->objectAtIndex(i)))
                return search;
        }
        return nullptr;
    }
    // Succeeds only on the exact ids in the exact order: 9102, 9103, 9104 does not satisfy a wait
    // for 9103, 9104, 9102.
    bool listed(const std::vector<int>& wanted) {
        const bool shown =
            harness.stepUntil([&] { return home() && ids(home()) == wanted && !dialogs.waitingShown; });
        // Any message box fails the test even when the list is right; these failures do not stop
        // it, so the ids actually listed are reported as well.
        for (const auto& box : dialogs.boxes)
            ADD_FAILURE() << "message: " << box.text;
        if (!shown && home())
            ADD_FAILURE() << "listed: " << ::testing::PrintToString(ids(home()));
        return shown;
    }

    // The viewer is also a child of its scene, so this gives null again once that scene is popped.
    vqNewRscShowScene* viewer() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<vqNewRscShowScene*>(top->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }
    // A query without a row gives "(none)", which keeps a missing row apart from an empty value.
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqTeachingResourcesRegistration teachingResources;
};

TEST_F(DemoTeachingResources,
       TheSpecialListShowsTheVideoKindsWithTheirStatesAndDropsWhatTheTeacherMayNotSee) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(kSpecialListApp), nullptr);
    ASSERT_NE(home(), nullptr);
    // Micro-lessons and worked examples, newest first; the rejected worked example is the auditors' concern.
    ASSERT_TRUE(listed({9103, 9104, 9102}));
    // The states match what the later tests see: 0 is the lesson that opens with its stream, 3 the
    // one still being prepared, and 4 the one whose video failed.
    EXPECT_EQ(record(home(), 9102)->template_state, 0);
    EXPECT_EQ(record(home(), 9103)->template_state, 3);
    EXPECT_EQ(record(home(), 9104)->template_state, 4);
    EXPECT_EQ(record(home(), 9104)->reject, "The video failed.");
    // The total leaves out the rejected example as well, so it agrees with the rows shown.
    EXPECT_EQ(home()->GetTotal(), 3);
}

TEST_F(DemoTeachingResources, APickedLessonIsRecordedAsUsedAndReachesTheEditorThatAsked) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Opens the home the way an editor does, without the app's tile, so the test has to supply the
    // base scene itself.
    ASSERT_TRUE(vqLibraryPick::Open(vqLibraryPick::kVideoKinds));
    harness.step();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->GetTitle(), "Pick a lesson");
    ASSERT_TRUE(listed({9103, 9104, 9102}));
    CNewRscInfo* lesson = record(home(), kReadingLargeNumbers);
    ASSERT_NE(lesson, nullptr);
    lesson->OnSelectClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    // The use is stored on the platform and the answer is placed in a global parameter; these are
    // two separate results, so each gets its own wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return dbValue("SELECT COUNT(*) FROM resource_uses WHERE user_id = 1001 AND template_id = 9102") ==
               "1";
    }));
    ASSERT_TRUE(harness.stepUntil([] { return GetGlobalParam("SelectedRsc") != nullptr; }));
    harness.step();
    vqSelectedRsc* chosen = nullptr;
    // TakeAnswer hands over an object that the caller has to release, as is done after the checks.
    ASSERT_EQ(vqLibraryPick::TakeAnswer(&chosen), 1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen->content.find("lesson-hls-1"), std::string::npos);
    // The whole value is compared, so no other kind may come along with 0x200.
    EXPECT_EQ(chosen->kinds, 0x200);
    chosen->release();
    // The expected count rests on the seeded value plus this one pick, so a change to the seed
    // changes it.
    EXPECT_EQ(dbValue("SELECT cnt_buy FROM resource_templates WHERE id = 9102"), "8");
}

TEST_F(DemoTeachingResources, ATeacherOpensAResourceOfTwoKindsAndFiltersItsKinds) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    // Waits for one known resource and for loading to end; only then does the absence of the two
    // others mean anything.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return home() && record(home(), kPlanAndHomework) && !dialogs.waitingShown; }));
    // Her private resource waits in the private scope; the resource of another catalogue is not listed.
    EXPECT_EQ(record(home(), 9110), nullptr);
    EXPECT_EQ(record(home(), 9112), nullptr);
    CNewRscInfo* resource = record(home(), kPlanAndHomework);
    resource->OnOpenClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return viewer() != nullptr && !dialogs.waitingShown; }));
    vqNewRscShowScene* shown = viewer();
    std::vector<int> kinds;
    for (CNewRscShowTypeBase* kind : shown->GetKinds())
        kinds.push_back(kind->GetType());
    // The order counts as well: kind 16 stands before kind 256.
    EXPECT_EQ(kinds, (std::vector<int>{16, 256}));
    // The question the author kept for teachers is not shown on the platform's list.
    EXPECT_EQ(resource->content.find("Teacher's check"), std::string::npos);
    ASSERT_NE(shown->GetKindFilter(), nullptr);
    const int before = shown->GetList()->listView->GetCellCount();
    // Switching an item off is followed by an explicit apply; the cells are counted only after
    // both.
    shown->GetKindFilter()->SetItemSelected(1, false);
    shown->ApplyFilterAndScroll();
    // Only a smaller count is required, since how many cells a kind fills is a matter of layout.
    EXPECT_LT(shown->GetList()->listView->GetCellCount(), before);
    EXPECT_EQ(dbValue("SELECT cnt_view FROM resource_templates WHERE id = 9105"), "19");
}

// Searches depth first and tests a node before its children, so the outermost match wins. A null
// node gives null, which lets callers pass the result of another lookup.
template <class T>
T* FindIn(cocos2d::CCNode* node) {
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        if (T* found = FindIn<T>(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
            return found;
    }
    return nullptr;
}

// Same walk as FindIn, but a text with another name does not end it: its children and siblings are
// still searched.
CLCText* TextNamed(cocos2d::CCNode* node, const std::string& name) {
    if (auto* text = dynamic_cast<CLCText*>(node); text && text->name == name)
        return text;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        if (CLCText* found =
                TextNamed(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i)), name))
            return found;
    }
    return nullptr;
}

// A ready lesson opens in the viewer with its video's stream, which the platform cut when it named it; a
// lesson still being prepared shows its video's place without a stream.
TEST_F(DemoTeachingResources, ALessonOpensWithItsVideosStreamOnceTheVideoIsReady) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(kSpecialListApp), nullptr);
    ASSERT_TRUE(listed({9103, 9104, 9102}));
    // The ready lesson has a stream and server state 200; the one in preparation has an empty
    // address and state 1.
    const struct {
        int resource;
        const char* stream;
        int state;
    } cases[] = {{kReadingLargeNumbers, "/lesson-hls-1-index.m3u8", 200}, {9103, "", 1}};
    for (const auto& c : cases) {
        record(home(), c.resource)->OnOpenClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return viewer() != nullptr && !dialogs.waitingShown; }));
        auto* video = FindIn<CLCVideo>(viewer()->GetList()->listView);
        ASSERT_NE(video, nullptr) << c.resource;
        // Holds for both cases: a video without a stream yet still keeps its place.
        EXPECT_FALSE(video->IsEmpty()) << c.resource;
        // A stream's address names an access value as its folder: "<base>/rest/dl/<value>/<playlist>".
        const std::string& url = video->url;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        const bool stream = url.rfind(platform.baseUrl() + "/rest/dl/", 0) == 0;
        // The folder's access value is not known beforehand, so of a stream only the part from the
        // last slash is compared: "/lesson-hls-1-index.m3u8". Any other address is compared whole,
        // so an unexpected one shows up in the failure.
        EXPECT_EQ(stream ? url.substr(url.rfind('/')) : url, c.stream) << c.resource;
        EXPECT_EQ(video->serverState, c.state) << c.resource;
        // Goes back to the home, where the next round looks up its record.
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM files WHERE id = 'lesson-hls-1-index.m3u8'"), "1");
}

// The home opens at the chapter the teacher chose last time, names the resources' textbook places from the
// platform's textbook list, and a chapter chosen in the search is what the next visit starts from.
TEST_F(DemoTeachingResources, ATeacherNarrowsTheLibraryToAChapterAndTheHomeRemembersIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    const char* section = vqRscNodeSearch::kDefaultSection;
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    // Each key is built from the ids chosen above it: course 10002, its version 201, volume 301
    // and chapter 402. They have to be in place before the app opens, because the home starts from
    // them.
    settings->setChildInt(section, "courseid", 10002);
    settings->setChildInt(section, "10002.version", 201);
    settings->setChildInt(section, "10002.201.volume", 301);
    settings->setChildInt(section, "10002.201.301.chapter", 402);
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    ASSERT_TRUE(listed({9111}));
    CNewRscInfo* measuring = record(home(), 9111);
    // The place's name can arrive after the list, and the cell may not be built yet, so a null at
    // any level just means waiting another step.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* line = measuring->GetBuiltCell() ? FindIn<CNewRscSelectKP>(measuring->GetBuiltCell()) : nullptr;
        auto* text = line ? dynamic_cast<cocos2d::CCLabelTTF*>(line->contentNode) : nullptr;
        return text && std::string(text->getString()).find("Measuring length") != std::string::npos;
    }));

    CLCKPFilter* search = openSearch();
    ASSERT_NE(search, nullptr);
    search->RemoveChip(4);
    // ChooseOption takes a position, not an id, so the id is searched for; -1 means that it is not
    // offered yet.
    auto chapter = [&](int id) {
        for (size_t i = 0; i < search->GetOptions().size(); ++i) {
            if (search->GetOptions()[i].id == id)
                return static_cast<int>(i);
        }
        return -1;
    };
    // The chapters are not certain to be there right after the chip is removed, so the wait runs
    // until 401 is among the options.
    ASSERT_TRUE(harness.stepUntil([&] { return chapter(401) >= 0 && !dialogs.waitingShown; }));
    search->ChooseOption(chapter(401));
    harness.step();
    search->Confirm();
    // The arrival of 9101 marks the new list; the check that 9111 is gone then shows that the old
    // chapter was replaced and not added to.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && record(home(), 9101) && !dialogs.waitingShown; }));
    EXPECT_NE(record(home(), kPlanAndHomework), nullptr);
    EXPECT_EQ(record(home(), 9111), nullptr);
    // Chapter 401 has taken the place of 402 under the same course, version and volume; the last
    // position stays -1, as nothing was picked after the chapter.
    EXPECT_EQ(vqRscSavedNode::Read(section), (vqRscSavedNode::Ids{10002, 201, 301, 401, -1}));
    CLCText* range = TextNamed(home()->GetList(), "Label_27");
    ASSERT_NE(range, nullptr);
    EXPECT_NE(range->text.find("Quillan Press - Grade 3, first term - Numbers to 10,000"), std::string::npos)
        << "shown: " << range->text;
}

// Without a saved textbook the search offers the courses of the teacher's own school stage, which the
// platform numbers in a block of ids per stage.
TEST_F(DemoTeachingResources, TheSearchOffersTheCoursesOfTheTeachersStage) {
    const struct {
        const char* login;
        std::vector<int> courses;
    } cases[] = {
        {"teacher.wang", {10001, 10002, 10003, 10004}},  // a primary class
        {"teacher.li", {20001, 20002, 20003, 20004}},    // a junior class
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(signIn(c.login, "teach123")) << c.login;
        stores->ReadZoneList();
        stores->LoadCourseInfo();
        // The stage and its courses are filled in after the two loads above. Opening the search
        // earlier could offer courses without knowing the teacher's stage.
        ASSERT_TRUE(harness.stepUntil([&] {
            vqSessionUserServices& user = GetSessionUserServices();
            return user.GetSchoolStageMask() != 0 && !user.GetCoursesOfStage(0).empty();
        })) << c.login;
        ASSERT_NE(openApp(kLibraryApp), nullptr) << c.login;
        CLCKPFilter* search = openSearch();
        ASSERT_NE(search, nullptr) << c.login;
        std::vector<int> offered;
        for (const CLCKPFilter::Option& option : search->GetOptions())
            offered.push_back(option.id);
        // Order and number must match too, so a course from the other stage's block would fail
        // here.
        EXPECT_EQ(offered, c.courses) << c.login;
        // Takes the library off the stack before the next teacher signs in, so the second round
        // opens a fresh one.
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
