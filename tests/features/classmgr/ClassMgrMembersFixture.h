/*
 * Sets up what the class member tests share: a signed-in teacher, loopback platform and login
 * servers with fixed members, and helpers to open screens and reach cells. start() has to run
 * first, because it launches the app, signs in and registers the member lists; open or openDetail
 * then pushes a screen and settles it. Requests are answered while the harness steps, so a test
 * calls settle before it looks at the results. cellOf and formOf then turn a member id or a path
 * into something to check.
 */
#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqLoginServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <string>
#include <vector>

namespace vqtest {

// The texts the member list tests read.
inline constexpr const char* kClassMembersTexts = R"({
 "RscStrings": {"reg_seconds2retry": "%d s", "setup_modify_phoneno_verify_button": "Get code",
   "class_mgr_set_manager": "Make manager", "class_mgr_cancel_manager": "Cancel manager", "class_mgr_title": "Classes"},
 "MsgStrings": {"class_mgr_caption_student_name": "Pupil", "class_mgr_caption_login": "Login",
   "class_mgr_caption_parent_phone": "Phones", "class_mgr_members_load_failed": "Members could not be loaded",
   "class_mgr_auth_op": "Verified", "msg_invalidconfirmcode": "Wrong code", "error_unknown": "Unknown error",
   "class_mgr_remove_student_warning": "Removing needs a code", "class_mgr_input_name": "Type a name",
   "msg_feature_not_in_version": "%s: not here"}
})";

// A class member list of class 601 against a loopback platform (and login server), the signed-in user
// teacher 1001 with the login name "13800001001".
class ClassMgrMembersFixture : public SignedInScreenFixture {
protected:
    // The signed-in teacher, and by default also the head of the class; a test passes another id
    // to start() to look at the class as someone else.
    static constexpr int kMe = 1001;
    static constexpr int kClassId = 601;
    static constexpr const char* kSalt = "salt-8ch";

    void start(int head = kMe) {
        // The login server's address and the salt go in with the settings, so both must be known
        // at launch. A failure here leaves start() before anyone is signed in.
        ASSERT_NO_FATAL_FAILURE(launch(
            app, server,
            R"({"setting":{"LoginServer":")" + login.baseUrl() + R"(","VeriCodeSalt":")" + kSalt + R"("}})"));
        SessionUser user = SessionUser::teacher(kMe);
        // The login name is a phone number, and the verification dialog shows it and has the code
        // sent to it.
        user.loginName = "13800001001";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kClassMembersTexts);
        runScene();
        headTeacher = head;
        // The list texts are copied into the replies at this moment. A test that changes pupils,
        // parents or teachers later has to call reply again.
        reply("/platform/class/getstudentlist", R"({"result":0,"data":{"students":)" + pupils + "}}");
        reply("/platform/class/getparentlist", R"({"result":0,"data":{"parents":)" + parents + "}}");
        reply("/platform/class/getteacherlist", R"({"result":0,"data":{"teachers":)" + teachers + "}}");
        login.on("POST", "/api/sendvericode1.ashx", jsonReply(R"({"result":0})"));
    }
    // Answers every request to the path with this body. Tests call it again in mid-run to change
    // what the next request gets.
    void reply(const std::string& path, const std::string& body) { server.on("POST", path, jsonReply(body)); }
    // The screen of the mode, after the members were taken in.
    vqClassMgrListScene* open(int mode) {
        vqJson json;
        json.parse((R"({"zone_id":601,"school_zone_id":501,"grade":1,"name":"Primary 3, Class 1",)"
                    R"("headmaster_user_id":)" +
                    std::to_string(headTeacher) + "}")
                       .c_str());
        // headTeacher goes into the class record as headmaster_user_id, so it must be set, through
        // start(), before the screen is made.
        cocos2d::CCScene* scene = vqClassMgrListScene::scene(mode, CClassMgrClassInfo::createWithJson(&json));
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The pushed scene becomes the running one in this step; settle then waits for the member
        // lists the screen asks for.
        harness.step();
        auto* screen = dynamic_cast<vqClassMgrListScene*>(scene->getUserObject());
        settle();
        return screen;
    }
    // The detail screen of class 601 ("Class 1", headed by the signed-in teacher), pushed and settled.
    vqClassMgrClassDetailScene* openDetail() {
        vqJson json;
        json.parse(
            R"({"zone_id":601,"school_zone_id":501,"grade":3,"name":"Class 1","headmaster_user_id":1001})");
        EXPECT_TRUE(vqClassMgrClassDetailScene::Open(CClassMgrClassInfo::createWithJson(&json)));
        harness.step();
        settle();
        // Open pushes the scene itself and returns no scene, so the screen is taken from the one
        // now running. The result is null if that scene belongs to another kind of screen.
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return dynamic_cast<vqClassMgrClassDetailScene*>(running->getUserObject());
    }
    // Every request answered and taken in.
    void settle() {
        // Once no request is waiting, one more step lets the screen act on the last reply. Running
        // out of steps is recorded as a failure, but the test goes on.
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrHelper::GetWaitingCount() == 0; }));
        harness.step();
    }
    // The cell node of the member (loaded), or null.
    CLCBase* cellOf(vqClassMgrListScene* screen, int memberId) {
        // The position of an id in this list is also its row, so 2003 in the default pupils is row
        // 2.
        const std::vector<int> ids = screen->ShownMemberIds();
        for (size_t row = 0; row < ids.size(); ++row) {
            if (ids[row] != memberId)
                continue;
            // A row out of view may have no cell yet. Scrolling to it and running a step gets the
            // cell loaded before it is asked for, which also means that this lookup can move the
            // list.
            screen->GetList()->listView->EnsureIndexVisible(static_cast<int>(row));
            harness.step();
            return dynamic_cast<CLCBase*>(screen->GetList()->GetItemAt(static_cast<int>(row)));
        }
        return nullptr;
    }
    std::vector<std::string> formOf(const FakeHttpServer& from, const std::string& path, size_t index = 0) {
        std::vector<std::string> fields;
        const std::vector<RecordedRequest> sent = from.requestsTo(path);
        // An index with no request gives an empty list, so the comparison in the test fails with a
        // readable difference and nothing is read out of range.
        if (index < sent.size()) {
            for (const auto& [name, value] : sent[index].form)
                fields.push_back(name + "=" + value);
        }
        return fields;
    }

    // The three pupils cover different cases: 2001 has no parent, 2002 has three that are all in
    // the parents list, and 2003 has parent 3009, who is not in it.
    std::string pupils = R"([{"id":2001,"login_name":"zhangsan","name":"张三","has_parent":false},
        {"id":2002,"login_name":"lisi","name":"李四","has_parent":true,"parents":[3001,3002,3003]},
        {"id":2003,"login_name":"wangwu","name":"王五","has_parent":true,"parents":[3009]}])";
    std::string parents = R"([{"id":3001,"login_name":"lisi.dad","name":"Li Dad"},
        {"id":3002,"login_name":"lisi.mum","name":"Li Mum"},{"id":3003,"login_name":"lisi.gran","name":"Li Gran"}])";
    // 1001 is the signed-in teacher; 1002 is the other member that the teacher actions are tried
    // on.
    std::string teachers = R"([{"id":1001,"login_name":"13800001001","name":"Wang Lan","role":8},
        {"id":1002,"login_name":"teacher.li","name":"Li Hua","role":0}])";
    int headTeacher = kMe;
    // Members go in reverse order, so the app declared last is gone before the services and
    // servers it uses, and each ScopedService before the object it registers.
    FakeHttpServer server;
    FakeHttpServer login;
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    RecordingLoginServices loginServices;
    ScopedService<vqLoginServices> loginRegistered{loginServices};
    vqSchoolLayoutTools layoutTools;
    ScopedService<vqSchoolManagementServices> layoutRegistered{layoutTools};
    TestAppBase app;
};

}  // namespace vqtest
