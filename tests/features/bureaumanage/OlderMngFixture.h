/*
 * Brings up the school screens signed in as one administrator, with a fake HTTP server answering
 * from the JSON texts below. SetUp registers the replies and texts before the first scene runs; a
 * test then calls makeSchool, which also puts the school in the session, and shows a page with
 * push. The fixture owns the schools it makes and a reference to the pages passed to hold, and
 * TearDown gives both back once the scenes are gone.
 */
#pragma once

#include "app/AppDelegateBase.h"
#include "app/common/vqSessionStoreHost.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqSessionUserServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace oldmgmttest {

constexpr int kAdmin = 1002;
constexpr const char* kClassListPath = "/rest/classes/classlist.ashx";

// A school of two grades: class 3-1 led by Li (the user) with a parents' group, 3-2 led by nobody, 4-1 led
// by Wang; Wang teaches maths and an unnamed course, Zhao teaches nothing.
constexpr const char* kCourses = R"({"result":0,"data":[
    {"course":2,"course_name":"Mathematics","course_short_name":"Ma"},
    {"course":3,"course_name":"Music","course_short_name":""}]})";
// Deliberately out of order: ids come as 401, 302, 301, so a screen that shows 3-1 first has
// sorted them itself. Only 301 carries a parent_zone_id, which makes it the one class with a
// parents' group.
constexpr const char* kClasses = R"({"result":0,"data":[
    {"zone_id":401,"zone_name":"Class 4-1","grade":4,"members":20},
    {"zone_id":302,"zone_name":"Class 3-2","grade":3,"members":25},
    {"zone_id":301,"zone_name":"Class 3-1","grade":3,"members":30,"parent_zone_id":351}]})";
constexpr const char* kStructure = R"({"result":0,"data":[]})";
// The master flag sits on 301 for Li and 401 for Wang, and no teacher names 302. Zhao's entry
// lacks both teacher_course and teach_class, so readers meet absent arrays as well as filled ones.
constexpr const char* kTeachers = R"({"result":0,"data":[
    {"teacher_id":1002,"teacher_name":"Li","teach_class":[{"zone_id":301,"master":1}]},
    {"teacher_id":1001,"teacher_name":"Wang","teacher_course":[2,3],"teach_class":[{"zone_id":401,"master":1}]},
    {"teacher_id":1003,"teacher_name":"Zhao"}]})";

// The school administrator Li signed in against a loopback platform that serves the school's lists and
// the class zones' members, with the program's own texts and layouts.
class OlderMngFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside launch returns only from launch; the wrapper ends SetUp too, so
        // nothing below runs on a half-started app.
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        sessionUser.userId = kAdmin;
        session.readMembersFromApi(kAdmin, (harness.home().dataRoot() / "groups").string() + "/");
        // VQ_SOURCE_DIR names the source tree; without it the path is relative to the working
        // directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
        names.names[kAdmin] = "Li";
        names.names[1001] = "Wang";
        serveSchool(kClasses);
        runScene();
    }
    void TearDown() override {
        // An empty scene replaces the running one and two frames pass before the session loses its
        // school and the references are dropped, so the switch happens while the school still
        // exists.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.steps(2);
        session.school = nullptr;
        for (CSchoolInfo* each : schools)
            each->release();
        for (cocos2d::CCObject* page : held)
            page->release();
    }
    // Held, so that a page that closes itself can still be asked about.
    template <class T>
    T* hold(T* page) {
        // A null page passes straight through and is not recorded, so TearDown can release every
        // entry unchecked.
        if (page) {
            page->retain();
            held.push_back(page);
        }
        return page;
    }
    // Only the class list takes the caller's body and status; the other three lists keep their
    // normal replies, so a test can make that one request fail alone.
    void serveSchool(const char* classes, int status = 200) {
        server.on("GET", "/meta/metacourse.ashx", vqtest::jsonReply(kCourses));
        server.on("GET", kClassListPath, vqtest::jsonReply(classes, status));
        server.on("GET", "/rest/classes/schstruct.ashx", vqtest::jsonReply(kStructure));
        server.on("GET", "/rest/classes/allteacher.ashx", vqtest::jsonReply(kTeachers));
    }
    // The user's school record, its lists read from cache files (cached) or left for a download.
    CSchoolInfo* makeSchool(bool cached, const std::string& courses = kCourses) {
        // The callbacks look up the app and folder when called, not now. The folder one captures
        // the fixture, so the school must not outlive it.
        vqSessionStoreHost host;
        host.apiClient = [] {
            AppDelegateBase* running = GetAppDelegateBase();
            return running && running->GetApiSvr() ? running->GetApiSvr()->GetApiSocket() : nullptr;
        };
        host.userId = [] { return kAdmin; };
        host.userFolder = [this] { return (harness.home().dataRoot() / "share/user/1002").string() + "/"; };
        vqJson record;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(record.parse(R"({"zone_id":500,"zone_name":"Hill School","mode_form":101})"));
        auto* school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>(host));
        EXPECT_TRUE(school->ParseJson(&record, 3));
        // Keeps the reference from new, which TearDown releases. A second call adds another school
        // and makes that one the session's.
        schools.push_back(school);
        session.school = school;
        if (cached) {
            // The courses argument has an effect only here; without cached, courses come from the
            // server's reply. The files must lie in the folder userFolder names and be written
            // before LoadFromCache reads them.
            const std::pair<const char*, std::string> files[] = {{"courselist.json", courses},
                                                                 {"classlist.json", kClasses},
                                                                 {"schoolzonelist.json", kStructure},
                                                                 {"teacherlist.json", kTeachers}};
            for (const auto& [name, body] : files)
                harness.home().writeFile(std::string("quillan/share/user/1002/") + name, body);
            EXPECT_TRUE(school->LoadFromCache());
        }
        return school;
    }
    size_t requestsTo(const std::string& path) const {
        size_t count = 0;
        // The comparison adds 1 for an exact match of the whole path and 0 otherwise. The count
        // covers all requests recorded so far, so compare it with an earlier count to see what one
        // action caused.
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == path;
        return count;
    }
    template <class T>
    T* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // Null when no scene runs or when its user object is of another type, so a test can also
        // use it to check that a page has gone.
        return scene ? dynamic_cast<T*>(scene->getUserObject()) : nullptr;
    }
    template <class T>
    T* push(T* page) {
        EXPECT_NE(nullptr, page);
        if (page) {
            harness.director().pushScene(CEasyScene::SceneHolding(page));
            // The director changes scenes between frames, so the step is what makes the pushed
            // page the running one.
            harness.step();
        }
        return page;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    std::vector<CSchoolInfo*> schools;
    std::vector<cocos2d::CCObject*> held;
    vqtest::RecordingSessionUser sessionUser;
    // Declared after the object it registers, so it is destroyed first and the registration ends
    // before the object does; personInfo below follows the same order.
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
    vqtest::RecordingNames names;
    vqtest::RecordingPersonInfo personInfo;
    vqtest::ScopedService<vqPersonInfoServices> personInfoRegistered{personInfo};
};

}  // namespace oldmgmttest
