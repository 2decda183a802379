/*
 * Confirms selections in the class picker and compares what reaches a loopback server, which
 * message boxes appear and whether the picker is still the running scene. SetUp() signs in and
 * registers the class list and an accepting reply; open() loads the source, pushes the scene and
 * fills classNode. It has to run before confirm() and pickerShown(), which use the source and
 * picker set there. The source and the server's record last through a whole test, so a second
 * confirm() shows what the first left behind.
 */
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/picker/vqSchoolClassesPicker.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr const char* kAddPath = "/platform/class/addteacher";

// teacher.li adds the teacher 1003 to classes of school 501 through the picker scene, against a loopback
// platform whose school has grade 1 (classes 601 to 603) and grade 2 (classes 611 to 614).
class SchoolClassesPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper leaves only the helper; the macro makes it end SetUp()
        // as well, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.inSchool(501);
        signIn(app, user);
        runScene();
        session.schoolZoneId = 501;
        server.on("POST", "/platform/school/getschoolinfo", jsonReply(R"({"result":0,"data":{}})"));
        std::string classes;
        // Ids below 610 go to grade 1, the others to grade 2: 603 gets "grade":1 and 611 gets
        // "grade":2. The comma precedes each object but the first.
        for (int id : {601, 602, 603, 611, 612, 613, 614})
            classes += (classes.empty() ? "" : ",") + std::string(R"({"zone_id":)") + std::to_string(id) +
                       R"(,"grade":)" + (id < 610 ? "1" : "2") + R"(,"custom_name":"C)" + std::to_string(id) +
                       R"(","name":"C)" + std::to_string(id) + R"("})";
        server.on("POST", "/platform/school/getclasslist",
                  jsonReply(R"({"result":0,"data":{"classes":[)" + classes + "]}}"));
        acceptAll();
    }
    // A waiting display still counted after a test fails that test here.
    void TearDown() override { EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; })); }
    // Every class takes the teacher but those refused with their message.
    void acceptAll(std::vector<std::string> refused = {}, int refusal = 10400) {
        // The lists are captured by value because the handler runs long after this call has
        // returned. Given {"602"}, a request for 602 gets result 10400 with "Full" and one for 601
        // gets result 0.
        server.on("POST", kAddPath, [refused, refusal](const vqtest::RecordedRequest& request) {
            for (const std::string& id : refused) {
                if (request.formValue("zone_id") == id)
                    return jsonReply(R"({"result":)" + std::to_string(refusal) + R"(,"msg":"Full"})");
            }
            return jsonReply(R"({"result":0})");
        });
    }
    // The picker scene over its source, the grades listed and every grade opened.
    void open() {
        source.reset(vqSchoolClassesPicker::create(0, 1003));
        ASSERT_TRUE(source->load());
        cocos2d::CCScene* scene = vqPickerScene::scene();
        picker = static_cast<vqPickerScene*>(scene->getUserData());
        picker->setUserObject(source.get());
        picker->SetDelegate(source.get());
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The class list comes over HTTP, so the grades are polled for. Each poll uses a new
        // array, so the count is that of one call alone.
        ASSERT_TRUE(harness.stepUntil([&] {
            cocos2d::CCArray* grades = cocos2d::CCArray::create();
            source->loadItems(picker, 0, 0, grades);
            return grades->count() == 2;
        }));
        // The node ids of the classes are read from the source by name, "C601" for instance, while
        // the grades are addressed as nodes 1 and 2.
        for (int grade : {1, 2}) {
            cocos2d::CCArray* classes = cocos2d::CCArray::create();
            source->loadItems(picker, 1, grade, classes);
            for (cocos2d::CCObject* node : *classes) {
                auto* item = static_cast<vqPickerObject*>(node);
                classNode[item->name] = item->id;
            }
        }
    }
    // Entries look like "601:[1003]", so one comparison covers order, repeats, class and teacher.
    std::vector<std::string> sentClasses() {
        std::vector<std::string> ids;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kAddPath))
            ids.push_back(request.formValue("zone_id") + ":" + request.formValue("users"));
        return ids;
    }
    bool pickerShown() {
        // The pointer is only compared and not followed, so this may be asked after the picker has
        // closed.
        return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData() == picker;
    }
    void confirm(const std::vector<int>& ids) {
        source->validateSelection(picker, ids);
        ASSERT_TRUE(harness.stepUntil([&] { return !source->IsRunning(); }));
        // A scene change takes effect on a later frame, so the director gets two before the caller
        // looks at the running scene.
        harness.steps(2);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingLoginServices login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    // Held by the fixture as well, because confirm() still asks it IsRunning() when the picker may
    // have closed.
    cocos2d::CCRetained<vqSchoolClassesPicker> source;
    vqPickerScene* picker = nullptr;
    std::map<std::string, int> classNode;
};

TEST_F(SchoolClassesPicker, AGradeAndOneOfItsClassesSendEachClassOnceAndTheRefusedOneIsTriedAgainAlone) {
    ASSERT_NO_FATAL_FAILURE(open());
    acceptAll({"602"});
    // Grade 1 already contains 601, so this selection covers that class twice, yet one request is
    // expected for it.
    ASSERT_NO_FATAL_FAILURE(confirm({1, classNode["C601"]}));
    EXPECT_EQ((std::vector<std::string>{"601:[1003]", "602:[1003]", "603:[1003]"}), sentClasses());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("C602,Full\n", dialogs.boxes.back().text);
    EXPECT_TRUE(pickerShown()) << "the picker stays with its ticks";

    acceptAll();
    ASSERT_NO_FATAL_FAILURE(confirm({1}));
    // The record is cumulative: three requests from the first confirmation, then only 602, the one
    // that was refused.
    EXPECT_EQ((std::vector<std::string>{"601:[1003]", "602:[1003]", "603:[1003]", "602:[1003]"}), sentClasses())
        << "the classes already added are not sent again";
    EXPECT_FALSE(pickerShown()) << "all taken: the picker closes";
}

TEST_F(SchoolClassesPicker, ConfirmingNothingClosesAtOnceAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(confirm({}));
    EXPECT_TRUE(sentClasses().empty());
    EXPECT_FALSE(pickerShown());
}

TEST_F(SchoolClassesPicker, FiveRefusalsShowThreeLinesAndAnEllipsisInOneBox) {
    ASSERT_NO_FATAL_FAILURE(open());
    acceptAll({"601", "602", "603", "611", "612"});
    // Counted beforehand so that the check below can demand exactly one new box for all five
    // refusals.
    const size_t boxes = dialogs.boxes.size();
    ASSERT_NO_FATAL_FAILURE(confirm({1, 2}));
    EXPECT_EQ(7u, sentClasses().size());
    ASSERT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ("C601,Full\nC602,Full\nC603,Full\n...", dialogs.boxes.back().text);
    EXPECT_TRUE(pickerShown());
}

TEST_F(SchoolClassesPicker, AnSmsCheckStopsTheRunAndTheNextConfirmationGoesOn) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Unlike the refusal with 10400, after which 603 was still sent, this result halts the run at
    // 602. The next confirmation starts with 602 again and goes on to 603, without repeating 601.
    acceptAll({"602"}, 414000);
    ASSERT_NO_FATAL_FAILURE(confirm({1}));
    EXPECT_EQ((std::vector<std::string>{"601:[1003]", "602:[1003]"}), sentClasses()) << "the rest waits";
    EXPECT_EQ(1u, login.smsChecks.size());
    EXPECT_TRUE(pickerShown());
    acceptAll();
    ASSERT_NO_FATAL_FAILURE(confirm({1}));
    EXPECT_EQ((std::vector<std::string>{"601:[1003]", "602:[1003]", "602:[1003]", "603:[1003]"}), sentClasses());
    EXPECT_FALSE(pickerShown());
}

}  // namespace
