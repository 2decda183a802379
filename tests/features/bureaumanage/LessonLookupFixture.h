/*
 * Gives the lesson tests a school whose remote calls are answered from strings the test can set.
 * SetUp() installs one handler for the school's address; it records each call as method plus
 * values and picks the reply by method. The handler runs on the server's thread, so the reply and
 * the record are shared under one mutex, and the answer and lookup helpers take that lock. The
 * remaining helpers store the chosen lesson and find the message box.
 */
#pragma once

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/public/CScheduleLessonPages.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"
#include "ui/layers/CTouchClearMsg.h"

#include <mutex>
#include <string>
#include <vector>

namespace oldmgmttest {

// The school's remote calls answered from the test's replies, each call recorded as its method and values.
class LessonLookupFixture : public OlderMngFixture {
protected:
    void SetUp() override {
        OlderMngFixture::SetUp();
        server.on("POST", "/rest/school/client.ashx", [this](const vqtest::RecordedRequest& request) {
            vqJson envelope;
            // The call arrives as JSON, URL-encoded in the form field "args", with the method in
            // "m" and its values in "v". Both are joined without a separator, which gives texts
            // such as view_enable_takepalce{"range":16,...}.
            envelope.parse(vq_url_decode(request.formValue("args")).c_str());
            const std::string method = envelope.getString("m", "");
            std::string values;
            if (vqJson* v = envelope.getObject("v", false))
                v->toString(&values);
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(method + values);
            return vqtest::jsonReply(method == "get_time_table" ? timetable : lookupReply);
        });
        school = makeSchool(true);
    }
    // The server's thread reads what the test writes: it stops before they go.
    ~LessonLookupFixture() override { server.stop(); }
    void answerLookups(const std::string& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        lookupReply = reply;
    }
    void clearCalls() {
        std::lock_guard<std::mutex> lock(mutex);
        calls.clear();
    }
    // A lesson of class 3-1 taught by Wang.
    void pushLesson(int day, int section, int classId = 301) {
        // Day counts from zero; section 0 is the morning row and 9 the evening row. The fixture
        // adds no reference of its own to the lesson.
        lesson = CScheduleLessonInfo::create();
        lesson->classId = classId;
        lesson->teacherId = 1001;
        lesson->day = day;
        lesson->section = section;
        lesson->courseId = 2;
        lesson->SetCourseName("Mathematics");
        SetGlobalParam(CScheduleLessonPages::kLessonParam, lesson);
    }
    std::vector<std::string> lookups() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> found;
        // The timetable view sends its own get_time_table calls, at no fixed place among the
        // others, so they are left out here.
        for (const std::string& call : calls)
            if (call.rfind("get_time_table", 0) != 0)
                found.push_back(call);
        return found;
    }
    CTouchClearMsg* message() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }

    CSchoolInfo* school = nullptr;
    CScheduleLessonInfo* lesson = nullptr;
    // The handler reads this on the server's thread, so a test that changes it must hold the
    // mutex. The entries fall on cells (0, 1) and (1, 2).
    std::string timetable = R"({"c":200,"v":[
        {"class_id":301,"teacher_id":1001,"week_id":1,"course_seq_id":1,"course_id":2,"course_name":"Mathematics"},
        {"class_id":301,"teacher_id":1003,"week_id":2,"course_seq_id":2,"course_id":2,"course_name":"Mathematics"}]})";
    std::string lookupReply = R"({"c":200,"v":[]})";
    std::mutex mutex;
    std::vector<std::string> calls;
};

}  // namespace oldmgmttest
