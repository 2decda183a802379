/*
 * Opens the timetable screen for a signed-in user against a fake HTTP server and gives tests
 * access to its grid, requests and cache. Replies are registered on the server before the screen
 * is pushed, because opening it starts the first timetable read. Tests then use loaded() to wait
 * for that read and for later ones.
 */
#pragma once

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {

// The lesson belongs to class 601 and teacher 1001. The subject goes in unescaped, so a quote in
// it would break the JSON.
inline std::string Lesson(int week, int section, const char* subject = "Maths", bool readOnly = false) {
    return R"({"ClassId":601,"TeacherId":1001,"Week":)" + std::to_string(week) + R"(,"Section":)" +
           std::to_string(section) + R"(,"Subject":")" + subject + R"(","ReadOnly":)" +
           (readOnly ? "true" : "false") + "}";
}

// Both arguments are the insides of JSON arrays: objects joined by commas, without brackets. An
// empty string gives an empty array.
inline std::string ClassReply(const std::string& courses, const std::string& sections = "") {
    return R"({"result":0,"msg":"ok","data":{"Sections":[)" + sections + R"(],"Courses":[)" + courses + "]}}";
}

// The timetable screen of a signed-in user on a loopback platform, with its grid.
class ScheduleScreenFixture : public SignedInScreenFixture {
protected:
    // The ASSERT lines here end only this helper, not the test that called it.
    void open(const SessionUser& user) {
        startSignedIn(app, server, user, textTables);
        vqApp::GetLoginUserInfo()->m_nUserType = user.role;
        session.classZoneCount = 0;
        for (const SessionUser::Zone& zone : user.zones)
            session.classZoneCount += zone.form == 201;
        runScene();
        scene = vqScheduleScene::scene();
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        screen = dynamic_cast<vqScheduleScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
        ASSERT_NE(screen, nullptr);
    }
    void openAsHeadTeacher(const std::string& classReply) {
        server.on("POST", "/platform/class/getteacherclasslistv2",
                  jsonReply(R"({"result":0,"data":{"classes":[)"
                            R"({"class_info":{"zone_id":601},"teacher_info":{"role":40}},)"
                            R"({"class_info":{"zone_id":602},"teacher_info":{"role":8}}]}})"));
        server.on("GET", "/newtimetable/timetable/class", jsonReply(classReply));
        server.on("GET", "/newtimetable/timetable/teacher",
                  jsonReply(R"({"result":0,"data":[{"Week":2,"Section":3,"Subject":"Maths",)"
                            R"("ClassInfo":[{"ClassId":601,"ClassName":"Class one"}]}]})"));
        open(SessionUser::teacher(1001).inClass(601, 501).inClass(602, 501));
        ASSERT_TRUE(loaded(1));
    }
    // Waits until that many timetable reads were answered.
    bool loaded(size_t count) {
        // Reads are counted from the start of the test, so after one reload the number to wait for
        // is 2. The path only has to begin with the prefix, so class and teacher reads both count.
        // Rows must exist and the waiting display be gone as well, so the grid can be used
        // straight away.
        return harness.stepUntil([&] {
            size_t reads = 0;
            for (const RecordedRequest& request : server.requests())
                reads += request.path.rfind("/newtimetable/timetable/", 0) == 0;
            return reads >= count && !grid()->Rows().empty() && !dialogs.waitingShown;
        });
    }
    vqScheduleShowView* grid() const { return screen->Grid(); }
    // Needs at least one recorded request, since back() on an empty list is undefined.
    std::string lastPath() const {
        return server.requests().back().path + "?" + server.requests().back().query;
    }
    CLCBase* child(cocos2d::CCNode* root, const char* name) {
        return dynamic_cast<CLCBase*>(named(name, root));
    }
    std::string cacheText() {
        vqJson document;
        vqScheduleCacheFile().Load(&document);
        std::string text;
        document.toString(&text);
        return text;
    }

    // The text tables the screens read (JSON), none when null.
    const char* textTables = nullptr;
    // Declared ahead of the app and so destroyed after it.
    FakeHttpServer server;
    TestAppBase app;
    cocos2d::CCScene* scene = nullptr;
    vqScheduleScene* screen = nullptr;
};

}  // namespace vqtest
