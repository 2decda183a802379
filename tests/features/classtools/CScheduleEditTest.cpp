#include "features/classtools/public/CScheduleEdit.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "features/classtools/public/CScheduleView.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

// Each message names its key.
constexpr const char* kTexts =
    R"({"RscStrings":{"schedule_edit_setteacher":"teacher","schedule_edit_setsubject":"subject",)"
    R"("schedule_edit_clear":"clear"},"MsgStrings":{"schedule_save_prompt":"prompt","schedule_save_fail":"fail",)"
    R"("schedule_save_success":"saved","schedule_edit_loading":"loading","schedule_edit_loadfail":"loadfail",)"
    R"("schedule_edit_notsubject":"nosubject"}})";
constexpr const char* kLessons =
    R"([{"class_id":601,"teacher_id":1001,"course_id":7,"course_name":"Maths","week_id":1,"course_seq_id":1},)"
    R"({"class_id":601,"teacher_id":1003,"week_id":1,"course_seq_id":2}])";

class ScheduleEditing : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/rest/school/client.ashx", [this](const vqtest::RecordedRequest& request) {
            vqJson envelope;
            envelope.parse(vq_url_decode(request.formValue("args")).c_str());
            const std::string method = envelope.getString("m", "");
            std::string v;
            if (vqJson* params = envelope.getObject("v", false))
                params->toString(&v);
            calls.push_back(method + v);
            // A test that holds the timetable's reply lets it go when it is ready for it.
            if (method == "get_time_table" && holdReply)
                released.wait_for(std::chrono::seconds(5));
            return vqtest::jsonReply(method == "get_time_table" ? timetable : saveReply);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    }
    ~ScheduleEditing() override { server.stop(); }
    CScheduleEdit* open() {
        CScheduleParamInfo param;
        param.classId = 601;
        param.showTeacherName = true;
        cocos2d::CCScene* scene = CScheduleEdit::SceneFor(param);
        if (!scene)
            return nullptr;
        below = harness.director().getRunningScene();
        harness.director().pushScene(scene);
        harness.steps(2);
        return static_cast<CScheduleEdit*>(scene->getUserData());
    }
    bool loaded(CScheduleEdit* screen) {
        return harness.stepUntil([&] { return screen->GetView()->HasServerCopy() && !dialogs.waitingShown; });
    }
    CTouchClearMsg* message() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    std::string messageText() {
        CTouchClearMsg* box = message();
        return box && box->GetText() ? box->GetText() : "";
    }
    void closeMessage() {
        if (CTouchClearMsg* box = message()) {
            tap(box);
            harness.steps(2);
        }
    }
    // Chooses the row of that number in the open menu of the cell.
    void choose(CScheduleEdit* screen, int day, int section, int row) {
        tap(screen->GetView()->FindCell(day, section));
        harness.steps(2);
        CLabelSelect* menu = screen->GetView()->GetOpenMenu();
        ASSERT_NE(menu, nullptr);
        tap(menu->GetNode(row));
        harness.steps(2);
    }
    size_t saves() const {
        size_t n = 0;
        for (const std::string& call : calls)
            n += call.rfind("save_time_table", 0) == 0 ? 1 : 0;
        return n;
    }

    std::string timetable = std::string(R"({"c":200,"msg":"","v":)") + kLessons + "}";
    std::string saveReply = R"({"c":200,"msg":"","v":{"is_success":true}})";
    std::vector<std::string> calls;
    bool holdReply = false;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    cocos2d::CCScene* below = nullptr;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A cached copy is drawn at once but takes no edit until the server's copy is there; a failed load leaves
// nothing to edit or save.
TEST_F(ScheduleEditing, EditsWaitForTheServersCopy) {
    vqJson cached;
    ASSERT_TRUE(cached.parse(R"({"v":[{"class_id":601,"course_name":"Old","week_id":1,"course_seq_id":1}]})"));
    ASSERT_TRUE(vqScheduleCacheFile().StoreMember("601_0", cached));
    holdReply = true;
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetView()->dayCount, 5);
    EXPECT_EQ(screen->GetView()->sectionCount, 7) << "at least seven sections while editing";
    EXPECT_EQ(screen->GetView()->FindCell(0, 1)->text, "Old");
    tap(screen->GetView()->FindCell(0, 1));
    harness.steps(2);
    EXPECT_EQ(screen->GetView()->GetOpenMenu(), nullptr);
    EXPECT_EQ(messageText(), "loading");
    closeMessage();
    EXPECT_FALSE(screen->Save()) << "no save of the cached copy";
    closeMessage();
    release.set_value();
    ASSERT_TRUE(loaded(screen));
    harness.steps(2);
    EXPECT_EQ(screen->GetView()->FindCell(0, 1)->text.find("Maths") != std::string::npos, true);
    tap(screen->GetView()->FindCell(0, 1));
    harness.steps(2);
    EXPECT_NE(screen->GetView()->GetOpenMenu(), nullptr);
}

TEST_F(ScheduleEditing, AFailedLoadOffersNeitherEditingNorSaving) {
    timetable = R"({"c":500,"msg":"down"})";
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetView()->LoadFailed(); }));
    harness.steps(2);
    closeMessage();
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(messageText(), "loadfail");
    EXPECT_EQ(saves(), 0u);
}

// What "ok" sends and shows: nothing for an empty timetable, the clashing slots tinted for a refusal, the
// saved timetable cached for a success, after which its message closes the screen.
TEST_F(ScheduleEditing, OkSendsOnlyWhatCountsAndShowsTheOutcome) {
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));

    saveReply = R"({"c":200,"msg":"","v":{"is_success":false,"error_item":[{"class_id":601,"week_id":1,"course_seq_id":2},7,{"week_id":9}]}})";
    ASSERT_TRUE(screen->Save());
    ASSERT_TRUE(harness.stepUntil([&] { return saves() == 1 && !dialogs.waitingShown && message(); }));
    EXPECT_NE(calls.back().find(R"("course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":7,"week_id":1,"course_seq_id":1},{"class_id":601,"teacher_id":1003,"week_id":1,"course_seq_id":2}])"),
              std::string::npos)
        << calls.back() << " (a slot with a teacher and no subject is sent, empty slots are not)";
    EXPECT_EQ(messageText(), "fail");
    const cocos2d::ccColor3B tint = screen->GetView()->FindCell(0, 2)->getColor();
    EXPECT_EQ(tint.g, 228) << "the clashing slot";
    closeMessage();

    saveReply = R"({"c":200,"msg":"","v":{"is_success":true}})";
    ASSERT_TRUE(screen->Save());
    ASSERT_TRUE(harness.stepUntil([&] { return saves() == 2 && !dialogs.waitingShown && message(); }));
    EXPECT_EQ(messageText(), "saved");
    vqJson file;
    ASSERT_TRUE(vqScheduleCacheFile().Load(&file));
    std::string cached;
    file.getObject("601_0", false)->toString(&cached);
    EXPECT_NE(cached.find(R"("course_name":"Maths")"), std::string::npos) << cached;
    closeMessage();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// Clearing every slot leaves nothing to save; the menu's clear empties a slot.
TEST_F(ScheduleEditing, ClearingEverySlotSendsNothing) {
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    choose(screen, 0, 1, 2);
    choose(screen, 0, 2, 2);
    EXPECT_EQ(screen->GetView()->FindCell(0, 1)->text, "");
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(messageText(), "prompt");
    EXPECT_EQ(saves(), 0u);
}

// A grid rebuilt under an open menu closes it; an editing grid left for another screen keeps its edits.
TEST_F(ScheduleEditing, ARebuildClosesTheMenuAndAReturnKeepsTheEdits) {
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    tap(screen->GetView()->FindCell(1, 3));
    harness.steps(2);
    ASSERT_NE(screen->GetView()->GetOpenMenu(), nullptr);
    vqJson timetableDoc;
    ASSERT_TRUE(timetableDoc.parse(timetable.c_str()));
    screen->GetView()->Build(timetableDoc, false);
    EXPECT_EQ(screen->GetView()->GetOpenMenu(), nullptr);
    EXPECT_EQ(screen->GetView()->GetSelectedCell(), nullptr);

    choose(screen, 0, 1, 2);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    harness.director().popScene();
    harness.steps(3);
    EXPECT_TRUE(screen->GetView()->editMode);
    EXPECT_EQ(screen->GetView()->FindCell(0, 1)->text, "") << "the unsaved clear stays";
}

// Without school data the subject list is empty and says so.
TEST_F(ScheduleEditing, AnEmptyPickListSaysSo) {
    CScheduleEdit* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    choose(screen, 0, 1, 1);
    EXPECT_EQ(messageText(), "nosubject");
    EXPECT_EQ(screen->GetView()->FindCell(0, 1)->text.find("Maths") != std::string::npos, true) << "unchanged";
}

}  // namespace
