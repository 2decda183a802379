/*
 * Answers the score, job registration and job polling calls from plain fields, so that a test
 * shapes the service by changing strings and numbers. Tests call start() with the user they want,
 * then open() to push the screen. Requests to the score path go through answer(), which picks a
 * reply by the method named in the call. Afterwards calls() reads the recorded requests back so
 * that tests can check what was sent. The fields are read at request time, so changing one affects
 * the next request.
 */
#pragma once

// The score upload screen against a fake score service: a signed-in teacher of class 601 in school 501.

#include "features/scores/upload/vqScoreUploadScene.h"
#include "features/scores/vqScoreQueryDelegate.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/CGroupInfo.h"
#include "runtime/vqGlobalParams.h"
#include "features/scores/vqScoreQueryScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingUploadBatches.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace scoreupload {

inline constexpr const char* kPath = "/score/score.ashx";
inline constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_stage_examlist":"Choose the exam","scorequery_delete_confirm":"delete?",)"
    R"("scorequery_exam_type_all":"all kinds","scorequery_upload_refused":"refused",)"
    R"("scorequery_stage_examnew":"New exam","scorequery_stage_upload":"Upload","scorequery_stage_preview":"Preview",)"
    R"("scorequery_stage_finish":"Done","scorequery_exam_info_error":"kind first",)"
    R"("scorequery_date_outofrange":"out of range","scorequery_exam_exist":"exists",)"
    R"("scorequery_exam_new_error":"not created","scorequery_template_old":"old template",)"
    R"("scorequery_scoretable_error":"fix the errors","scorequery_not_visible":"nobody",)"
    R"("scorequery_parent_visible":"parents","scorequery_student_visible":"pupils",)"
    R"("scorequery_scoretable_process":"checking","scorequery_save_process":"saving",)"
    R"("scorequery_job_gaveup":"gave up","scorequery_scoretable_template":"Score sheet",)"
    R"("scorequery_semester_fmt":"%d-%d, %s","scorequery_semester_first":"first",)"
    R"("scorequery_semester_second":"second"}})";
inline constexpr const char* kJobPath = "/tracejob/handler/registerjob.ashx";
inline constexpr const char* kPollPath = "/tracejob/handler/joberror.ashx";
inline constexpr int kTeacherId = 1001;

// 2024-03-20 12:00 in Asia/Shanghai.
inline int64_t SpringDay() {
    // This is 04:00 UTC, eight hours behind Shanghai. It is a function because the pinned clock is
    // constructed from one.
    return 1710907200;
}

struct Call {
    std::string method;
    // An owned copy of the call's "v" object, which stays valid after the parsed request is gone.
    // It makes Call movable but not copyable.
    std::unique_ptr<vqJson> params;
};

class ScoreUpload : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user, int schoolZoneId = 501) {
        // Launching happens here and not in SetUp, so each test can choose its user and school.
        // The handlers are registered before a screen can be opened.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        session.schoolZoneId = schoolZoneId;
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) { return answer(request); });
        server.on("POST", kJobPath, [this](const vqtest::RecordedRequest&) {
            // The lock guards the reply fields that handlers read and change. A test that alters
            // them while requests may be running has to hold it too.
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(registerReply);
        });
        server.on("POST", kPollPath, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // Queued replies are used up in order and the last one then repeats: with A and B
            // queued, the polls get A, B, B and so on. With nothing queued, the default reply of a
            // job at 10 percent is given each time.
            const std::string reply = pollReplies.empty() ? lastPollReply : pollReplies.front();
            if (!pollReplies.empty()) {
                lastPollReply = pollReplies.front();
                pollReplies.erase(pollReplies.begin());
            }
            return vqtest::jsonReply(reply);
        });
    }
    vqtest::CannedReply answer(const vqtest::RecordedRequest& request) {
        vqJson call;
        // The args field holds URL-encoded JSON, with the method under "m" and its parameters
        // under "v".
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        const std::string method = call.getString("m", "");
        std::lock_guard<std::mutex> lock(mutex);
        // The order of these checks decides the reply. Exam types and deletion are settled before
        // the replies map is looked at, so entries for them there have no effect. A method that
        // matches nothing gets a page of exams.
        if (method == "getallexamtype")
            return vqtest::jsonReply(
                R"({"c":200,"msg":"","v":{"record":[)"
                R"({"exam_type_id":4,"exam_type_name":"Retired","exam_state":1,"school_id":501},)"
                R"({"exam_type_id":2,"exam_type_name":"Mid-term","exam_state":0,"school_id":501}]}})");
        if (method == "deleteclassexam")
            return vqtest::jsonReply(deleteReply);
        // The count is checked first because operator[] would insert an empty reply for an unknown
        // method.
        if (replies.count(method))
            return vqtest::jsonReply(replies[method]);
        const int page = call.getObject("v", true)->getInt("page_index", 1);
        std::string records;
        // Exam ids are the page times 100 plus the row, so page 2 with three rows gives 200, 201
        // and 202. The first row of a page is created by the signed-in teacher's id and the rest
        // by 1003. Zero rows give an empty record array.
        for (int i = 0; i < rowsPerPage; ++i)
            records += std::string(i ? "," : "") + R"({"exam_id":)" + std::to_string(page * 100 + i) +
                       R"(,"exam_name":"Exam )" + std::to_string(page * 100 + i) +
                       R"(","grade_name":"Primary 3",)" + R"("exam_date":"2024-3-5","creator":)" +
                       std::to_string(i == 0 ? kTeacherId : 1003) + R"(,"editor":1003})";
        // The shift changes the page number reported, not the rows. Asked for page 2 with a shift
        // of 1, the reply says page 3 but still carries exams 200 and up.
        return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[)" + records + R"(],"page_index":)" +
                                 std::to_string(page + answeredPageShift) + R"(,"page_count":)" +
                                 std::to_string(pageCount) + "}}");
    }
    std::vector<Call> calls(const std::string& method) {
        std::vector<Call> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            if (call.getString("m", "") != method)
                continue;
            vqJson* v = call.getObject("v", false);
            // The object belongs to the local call, which ends with this pass, so it is cloned. A
            // call without parameters gets an empty object, which spares tests a null check.
            found.push_back({method, std::unique_ptr<vqJson>(v ? v->clone() : new vqJson())});
        }
        return found;
    }
    vqScoreUploadScene* open(int classId = 601, vqScoreQueryDelegate* owner = nullptr) {
        vqScoreUploadScene* screen = vqScoreUploadScene::create(classId);
        if (!screen)
            return nullptr;
        // The owner is set before the push, so it is in place from the screen's first frame.
        screen->ownerDelegate = owner;
        cocos2d::CCDirector::sharedDirector()->pushScene(vqWrapScene(screen));
        harness.steps(2, 0);
        return screen;
    }
    static cocos2d::CCScene* vqWrapScene(cocos2d::CCNode* layer) {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(layer);
        return scene;
    }
    // The exam rows of the list, after the page, header and filter rows.
    static std::vector<CLCBase*> examRows(vqScoreUploadScene* screen) {
        std::vector<CLCBase*> rows;
        CListView* list = screen->GetExamList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            // Button_82 is what tells an exam row from the others. Rows whose node is not made are
            // skipped, so the result covers rows with nodes and not the whole list.
            if (row && row->FindByName("Button_82"))
                rows.push_back(row);
        }
        return rows;
    }
    bool listed(vqScoreUploadScene* screen, size_t count) {
        // The count must match exactly. A count of zero can be met before any exam has arrived, so
        // it does not prove that an empty page was answered.
        return harness.stepUntil([&] { return examRows(screen).size() == count; });
    }
    // A tap well after the last one, so that the list takes no double tap.
    void tapLater(cocos2d::CCNode* node) {
        uiClock.advance(500);
        tap(node);
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = dynamic_cast<CLCText*>(row->FindByName(name));
        // The "(none)" text tells a missing label from one that is there but empty. The row itself
        // must not be null.
        return label ? label->GetDisplayText() : "(none)";
    }

    // The mutex and the reply fields are declared before the server, and so are destroyed after
    // it. The handlers capture this fixture and must not outlive what they read.
    std::mutex mutex;
    int rowsPerPage = 3;
    int pageCount = 1;
    int answeredPageShift = 0;
    std::string deleteReply = R"({"c":200,"msg":"","v":{"result":0}})";
    // Replies of the other score calls by method, and of the job service.
    std::map<std::string, std::string> replies{
        {"getclassexamscope",
         R"({"c":200,"msg":"","v":{"class_student_count":3,"record":{"exam_id":101,"exam_name":"Mid-term",)"
         R"("exam_type_id":2,"exam_type_name":"Mid-term","grade_name":"Primary 3","scope_type":0,)"
         R"("exam_date":"2024-03-05","publish_order":3,"school_id":501}}})"},
        {"GetDownPath", R"({"c":200,"msg":"","v":{"path":"files.example.org/t/score.sheet.xlsx?v=2"}})"},
        {"addexam", R"({"c":200,"msg":"","v":{"exam_id":900,"is_new":1}})"}};
    std::string registerReply = R"({"result":0,"msg":"","data":77})";
    std::vector<std::string> pollReplies;
    std::string lastPollReply =
        R"({"result":0,"msg":"","data":{"job_percent":10,"rcdid":1,"job_state":1,"error":[]}})";
    vqtest::RecordingUploadBatches uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{&uploads};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // The time is pinned when the fixture is built, ahead of start(), so dates worked out during
    // launch already use it.
    vqtest::PinnedLocalTime pinned{SpringDay};
    UiTestClock uiClock;
};

}  // namespace scoreupload
