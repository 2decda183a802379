/*
 * Checks the data source behind the teacher picker, which offers a class's teachers as group 1 and
 * the school's as group 2. The fixture serves both lists from a loopback server, starts the load
 * and attaches the source to a picker scene. Tests then ask the source for a group's items
 * directly, and repeat the question while frames run until the lists have come.
 */
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/public/vqSchoolTeacherPicker.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr const char* kSchoolPath = "/platform/school/getteacherlist";
constexpr const char* kClassPath = "/platform/class/getteacherlist";

// The head teacher of class 601 (1001) chooses among the class's and the school's teachers, against a
// loopback platform; the school has two teachers of the same name.
class SchoolTeacherPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.inSchool(501);
        signIn(app, user);
        runScene();
        server.on("POST", kClassPath,
                  jsonReply(R"({"result":0,"data":{"teachers":[{"id":1001,"name":"Wang Fang"},)"
                            R"({"id":1003,"name":"Zhao Lan"}]}})"));
        // The flag is read when the request arrives, so a test sets it before open(). The class
        // reply carries no login names, so the one expected in group 1 has to come from this list.
        server.on("POST", kSchoolPath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply answer = jsonReply(
                R"({"result":0,"data":{"teachers":[{"id":1001,"name":"Wang Fang","login_name":"teacher.wang"},)"
                R"({"id":1003,"name":"Zhao Lan","login_name":"teacher.zhao"},)"
                R"({"id":1004,"name":"Zhao Lan","login_name":"zhao.two"}]}})");
            answer.holdUntilReleased = holdSchool;
            return answer;
        });
    }
    void open() {
        source.reset(vqSchoolTeacherPicker::create());
        source->setClass(601, 501, 1001);
        // A failed ASSERT returns from this function only, so callers wrap open() in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(source->load());
        cocos2d::CCScene* scene = vqPickerScene::scene();
        picker = static_cast<vqPickerScene*>(scene->getUserData());
        picker->setUserObject(source.get());
        picker->SetDelegate(source.get());
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
    }
    // The group's items as "name/login name".
    std::vector<std::string> group(int id) {
        // A fresh array per call keeps repeated polling from piling up items. The result is empty
        // while the list is still on its way.
        cocos2d::CCArray* items = cocos2d::CCArray::create();
        source->loadItems(picker, 1, id, items);
        std::vector<std::string> out;
        for (cocos2d::CCObject* item : *items) {
            auto* node = static_cast<vqPickerObject*>(item);
            out.push_back(node->name + "/" + node->subtitle);
        }
        return out;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<vqSchoolTeacherPicker> source;
    vqPickerScene* picker = nullptr;
    bool holdSchool = false;
};

TEST_F(SchoolTeacherPicker, BothGroupsLeaveOutTheHeadTeacherAndTellEqualNamesApart) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(harness.stepUntil([&] { return !group(2).empty() && !group(1).empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Zhao Lan/teacher.zhao"}), group(1));
    EXPECT_EQ((std::vector<std::string>{"Zhao Lan/teacher.zhao", "Zhao Lan/zhao.two"}), group(2));
    // An empty selection is refused with a message box. This fixture installs no text table, and
    // the box is expected to show the key after an @.
    EXPECT_FALSE(source->validateSelection(picker, {}));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@class_mgr_error_teacher_no_select", dialogs.boxes.back().text);
    // 1004 is in the school's list but not in the class's, so a teacher from outside the class can
    // be chosen.
    EXPECT_TRUE(source->validateSelection(picker, {1004}));
}

TEST_F(SchoolTeacherPicker, AGroupOpenedBeforeItsListCameFillsWhenTheListComes) {
    holdSchool = true;
    ASSERT_NO_FATAL_FAILURE(open());
    // Waiting for both requests makes the empty group meaningful: the list has been asked for and
    // is being held.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(group(2).empty());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return group(2).size() == 2; }));
}

}  // namespace
