/*
 * Drives the lesson and teacher pages of a training institution through real scenes and checks
 * their list rows, their links and what they log. SetUp builds one institution with two teachers
 * and a lesson that names teachers by number, and routes the page openings and the log calls back
 * into the test. A page is pushed, reached through its scene's user data and judged by the kinds
 * of rows in its list. The tests change these shared records directly, so each relies on SetUp's
 * fresh state.
 */
#include "features/training/detail/CLCTrainingLesson.h"
#include "features/training/detail/CTrainingShowLesson.h"
#include "features/training/detail/CTrainingShowTeacher.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingScreens.h"

#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Holds one row per log call, in call order: action, unit, lesson, teacher, extra. It lives at
// file scope because RecordLog is a free function without a fixture to write to.
std::vector<std::array<int, 5>> gLogged;

void RecordLog(int action, int unit, int lesson, int teacher, int extra) {
    gLogged.push_back({action, unit, lesson, teacher, extra});
}

class TrainingLessonTeacherPagesTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        gLogged.clear();
        SetTrainingLogSink(RecordLog);
        server.on("POST", "/around/comment_list", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001)));
        institution->id = 7;
        institution->ownerId = 1001;
        // Teachers get ids 51 and 52 with order 1 and 2. Keeping id and order apart shows which of
        // the two a lesson refers to.
        for (int order : {1, 2}) {
            CTrainingTeacherInfo* teacher = CTrainingTeacherInfo::create();
            teacher->id = 50 + order;
            teacher->order = order;
            teacher->name = "Teacher " + std::to_string(order);
            teacher->portrait = "http://127.0.0.1:9/teacher" + std::to_string(order) + ".png";
            institution->teachers.append(teacher);
        }
        lesson->id = 11;
        // These are order numbers, not ids: 2 finds the teacher with id 52, while 99 finds nobody
        // and must be left out.
        lesson->teachers = {2, 99};
        institution->lessons.append(lesson.get());
        // The pages open each other through these hooks, so without them a tap on a teacher or a
        // lesson would have no scene factory to call here.
        vqTrainingScreens::Get().lessonScene = [](CTrainingInfo* unit, CTrainingLessonInfo* shown) {
            return CTrainingShowLesson::scene(unit, shown);
        };
        vqTrainingScreens::Get().teacherScene = [](CTrainingInfo* unit, CTrainingTeacherInfo* shown) {
            return CTrainingShowTeacher::scene(unit, shown);
        };
    }
    // The pages are popped and two frames run before the hooks and the sink go, so no page of this
    // test is on the stage when they are cleared.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        vqTrainingScreens::Get().lessonScene = nullptr;
        vqTrainingScreens::Get().teacherScene = nullptr;
        SetTrainingLogSink(nullptr);
    }
    // Pushes the scene, lets two frames pass and returns its page from the scene's user data. The
    // void pointer is first read as a CCObject, because dynamic_cast needs a class type to start
    // from. A page of another class gives null, which callers should assert on.
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.steps(2);
        return dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    }
    // Collects the cell nodes of one class in list order and skips the others, so a test can count
    // one kind of row without knowing the full layout.
    template <class Row>
    static std::vector<Row*> rows(CListView* list) {
        std::vector<Row*> out;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CTrainingInfo> institution{CTrainingInfo::create()};
    cocos2d::CCRetained<CTrainingLessonInfo> lesson{CTrainingLessonInfo::create()};
};

TEST_F(TrainingLessonTeacherPagesTest, ALessonShowsOnlyTheRowsItHasAndTheTeachersItNames) {
    struct Case {
        const char* name;
        std::string type;
        size_t texts;
    } const cases[] = {
        {"nothing described", "", 0},
        {"a type", "Group", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the name emptied, the type is the one text the cases vary: an empty type gives 0
        // text rows and "Group" gives 1.
        lesson->name.clear();
        lesson->type = c.type;
        auto* page = push<CTrainingShowLesson>(CTrainingShowLesson::scene(institution.get(), lesson.get()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(rows<CLCText>(page->GetListView()).size(), c.texts);
        ASSERT_EQ(page->LessonTeachers().size(), 1u) << "number 99 matches nobody";
        EXPECT_EQ(page->LessonTeachers()[0]->id, 52);
        // Each round ends back on the root scene, so the next page is built from the changed
        // lesson and not stacked on the last one.
        harness.director().popScene();
        harness.steps(2);
    }
}

// The lesson names order 2, so teacher 51 (order 1) has no lesson and his list holds one cell,
// while teacher 52 gets one lesson row.
TEST_F(TrainingLessonTeacherPagesTest, ATeacherWithoutLessonsShowsNoLessonsTitle) {
    auto* page = push<CTrainingShowTeacher>(CTrainingShowTeacher::scene(institution.get(), institution->teachers[0]));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(rows<CLCTrainingLesson>(page->GetListView()).empty());
    EXPECT_EQ(page->GetListView()->GetCellCount(), 1) << "the card alone";
    auto* giving = push<CTrainingShowTeacher>(CTrainingShowTeacher::scene(institution.get(), institution->teachers[1]));
    EXPECT_EQ(rows<CLCTrainingLesson>(giving->GetListView()).size(), 1u);
}

// A teacher's card is his round portrait with his name and key words; without a portrait there is none.
TEST_F(TrainingLessonTeacherPagesTest, ATeachersCardNeedsHisPortrait) {
    CTrainingTeacherInfo* teacher = institution->teachers[0];
    teacher->keyWords = "Piano";
    cocos2d::CCNode* card = CTrainingTeacherInfo::CreateTeacherNode(teacher, 250);
    ASSERT_NE(card, nullptr);
    // The card is 1.2 times as wide as the size passed in: 250 gives 300.
    EXPECT_FLOAT_EQ(card->getContentSize().width, 1.2f * 250);
    EXPECT_EQ(card->getChildrenCount(), 3u) << "the key words, the name and the round portrait";
    teacher->keyWords.clear();
    EXPECT_EQ(CTrainingTeacherInfo::CreateTeacherNode(teacher, 250)->getChildrenCount(), 2u);
    teacher->portrait.clear();
    EXPECT_EQ(CTrainingTeacherInfo::CreateTeacherNode(teacher, 250), nullptr);
    // This teacher also gives no lesson, so with the card gone the list has no cell left.
    auto* page = push<CTrainingShowTeacher>(CTrainingShowTeacher::scene(institution.get(), teacher));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetListView()->GetCellCount(), 0) << "no card without a portrait";
}

TEST_F(TrainingLessonTeacherPagesTest, PagesLinkToEachOtherAndLogTheVisitorsOpenings) {
    auto* lessonPage = push<CTrainingShowLesson>(CTrainingShowLesson::scene(institution.get(), lesson.get()));
    ASSERT_NE(lessonPage, nullptr);
    const std::vector<CLCMultiNodeButton*> strips = rows<CLCMultiNodeButton>(lessonPage->GetListView());
    ASSERT_EQ(strips.size(), 1u);
    // The strip reports a tap through its selected index. Index 0 is the first matched teacher, id
    // 52, although he is second in the institution's list.
    strips[0]->selectedIndex = 0;
    ASSERT_TRUE(lessonPage->OnTeacherStripEvent(CLCMultiNodeButton::kEventTapped, strips[0], nullptr, nullptr));
    harness.steps(2);
    cocos2d::CCScene* running = harness.director().getRunningScene();
    auto* teacherPage = dynamic_cast<CTrainingShowTeacher*>(static_cast<cocos2d::CCObject*>(running->getUserData()));
    ASSERT_NE(teacherPage, nullptr);
    EXPECT_EQ(teacherPage->GetTeacher()->id, 52);
    ASSERT_TRUE(teacherPage->OpenLesson(lesson.get()));
    // The rows stand in the order of the openings. The first is the teacher's: action 12,
    // institution 7, teacher 52.
    EXPECT_EQ(gLogged, (std::vector<std::array<int, 5>>{{12, 7, 0, 52, 0}, {11, 11, 0, 0, 0}}));
    // The owner's openings are not logged.
    gLogged.clear();
    // The signed-in user is 2001, so he now owns the institution. Before this the owner was 1001,
    // which made him a visitor.
    institution->ownerId = 2001;
    ASSERT_TRUE(teacherPage->OpenLesson(lesson.get()));
    EXPECT_TRUE(gLogged.empty());
}

TEST_F(TrainingLessonTeacherPagesTest, AnUnchangedLessonPageIsNotBuiltAgainOnReturn) {
    auto* page = push<CTrainingShowLesson>(CTrainingShowLesson::scene(institution.get(), lesson.get()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetBuildCount(), 1);
    // The expected builds are running totals for one page, so the order of the visits matters: the
    // unchanged return stays at 1, the changed one makes it 2.
    const struct {
        bool changed;
        int builds;
    } visits[] = {{false, 1}, {true, 2}};
    for (const auto& visit : visits) {
        if (visit.changed)
            ++lesson->changeCounter;
        // An empty scene covers the page and is popped again, which is the return that makes the
        // page decide whether to rebuild.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.steps(2);
        harness.director().popScene();
        harness.steps(2);
        EXPECT_EQ(page->GetBuildCount(), visit.builds);
    }
}

}  // namespace
