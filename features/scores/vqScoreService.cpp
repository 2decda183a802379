/*
 * Turns each score query or change into a named remote call. The public functions gather their
 * arguments in a parameter object and pass it to Call, some through a helper shared by requests of
 * the same shape, and Call hands it to the API client. The reply comes to the caller's callback
 * along with its userData, so the returned bool tells only whether the call was taken on, not how
 * it ended. Nothing is kept here between calls.
 */
#include "features/scores/vqScoreService.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/scores/vqExamFilter.h"

namespace {

// The client's default time-out.
constexpr int kDefaultTimeout = -1;

// Shared by the subject and exam kind lists. Only page 1 is asked for, so kListPageSize has to be
// large enough for a whole list.
bool RequestList(const char* schoolMethod, const char* classMethod, int schoolId, int classId, bool school,
                 cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("page_index", 1);
    params.setInt("page_size", vqScoreService::kListPageSize);
    params.setInt("school_id", schoolId);
    // A school request leaves the class id out altogether instead of sending a zero.
    if (!school)
        params.setInt("class_id", classId);
    return vqScoreService::Call(school ? schoolMethod : classMethod, &params, target, callback, userData);
}

// The exam lists differ only in the method and in the name under which the id is sent. Pages count
// from 1, and the filter must be the same for every page of one list, or the pages would not fit
// together.
bool RequestExams(const char* method, const char* idKey, int id, int pageIndex, vqJson* filter,
                  cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("page_index", pageIndex);
    params.setInt("page_size", vqScoreService::kExamPageSize);
    params.setInt(idKey, id);
    vqExamFilter::AppendParams(filter, &params);
    return vqScoreService::Call(method, &params, target, callback, userData);
}

}  // namespace

// The parameters are the caller's local object, passed by address and gone once the caller
// returns.
bool vqScoreService::Call(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
                          void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // Without a server or a client the result is false and nothing is sent, so the callback should
    // not be waited for.
    return client && client->CallRpc(kPath, method, params, target, callback, userData, 0, kDefaultTimeout);
}

bool vqScoreService::RequestSubjects(int schoolId, int classId, bool school, cocos2d::CCObject* target,
                                     SEL_HttpResponse callback, void* userData) {
    return RequestList("getschoolsubject", "getclasssubject", schoolId, classId, school, target, callback, userData);
}

bool vqScoreService::RequestExamTypes(int schoolId, int classId, bool school, cocos2d::CCObject* target,
                                      SEL_HttpResponse callback, void* userData) {
    return RequestList("getschoolexamtype", "getclassexamtype", schoolId, classId, school, target, callback,
                       userData);
}

bool vqScoreService::RequestAllExamTypes(int schoolId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                         void* userData) {
    // The method is the same for both cases; passing true for the school keeps the placeholder
    // class id 0 out of the parameters.
    return RequestList("getallexamtype", "getallexamtype", schoolId, 0, true, target, callback, userData);
}

bool vqScoreService::RequestClassAllExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                          SEL_HttpResponse callback, void* userData) {
    return RequestExams("getclassallexamlist", "class_id", classId, pageIndex, filter, target, callback, userData);
}

bool vqScoreService::RequestStudentExams(int studentId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                         SEL_HttpResponse callback, void* userData) {
    return RequestExams("getstudentexamlist", "student_id", studentId, pageIndex, filter, target, callback,
                        userData);
}

bool vqScoreService::RequestClassExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                       SEL_HttpResponse callback, void* userData) {
    return RequestExams("getclassexamlist", "class_id", classId, pageIndex, filter, target, callback, userData);
}

// The subject is sent as given. SaveBands stores the bands of the whole exam under subject 0, so
// that is the value to pass here to ask for them.
bool vqScoreService::RequestSavedBands(int teacherId, int examId, int subjectId, cocos2d::CCObject* target,
                                       SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("TeacherID", teacherId);
    params.setInt("ExamNameID", examId);
    params.setInt("ExamSubjectID", subjectId);
    return Call("GetSaveRecord", &params, target, callback, userData);
}

bool vqScoreService::SaveBands(int teacherId, int examId, vqJson* settings, cocos2d::CCObject* target,
                               SEL_HttpResponse callback, void* userData) {
    // Checked first because the settings are read and cloned below.
    if (!settings)
        return false;
    vqJson params;
    params.setInt("TeacherID", teacherId);
    params.setInt("ExamNameID", examId);
    const int id = settings->getInt("id", 0);
    // Settings whose id is the exam's own belong to the exam as a whole and go out as subject 0.
    // For exam 50, id 50 gives 0 and id 7 gives 7; a missing id gives 0 as well.
    params.setInt("ExamSubjectID", id == examId ? 0 : id);
    // A clone goes into the parameters, so the caller's settings stay its own and can be changed
    // or freed afterwards.
    params.setObject("Detail", settings->clone(), true);
    return Call("AddSaveRecord", &params, target, callback, userData);
}

// Subject 0 means the total score. It changes two things that must agree: the subject id is left
// out, and the method is the one for sums. With subject 7, the id is sent and the method is the
// one for a single subject.
bool vqScoreService::RequestBandCounts(int classId, int examId, int subjectId, const std::vector<int>& bounds,
                                       cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("class_id", classId);
    if (subjectId != 0)
        params.setInt("subject_id", subjectId);
    params.setInt("exam_id", examId);
    params.addIntVector("score", &bounds);
    return Call(subjectId != 0 ? "getclasssubjectscorecount" : "getclasssumscorecount", &params, target, callback,
                userData);
}

namespace {

// For calls that need nothing beyond the class and the exam, whether they read or delete.
bool ClassExamCall(const char* method, int classId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                   void* userData) {
    vqJson params;
    params.setInt("class_id", classId);
    params.setInt("exam_id", examId);
    return vqScoreService::Call(method, &params, target, callback, userData);
}

}  // namespace

bool vqScoreService::RequestClassExamRecord(int classId, int examId, cocos2d::CCObject* target,
                                            SEL_HttpResponse callback, void* userData) {
    return ClassExamCall("getclassexamrecord", classId, examId, target, callback, userData);
}

bool vqScoreService::RequestClassExamInfo(int classId, int examId, cocos2d::CCObject* target,
                                          SEL_HttpResponse callback, void* userData) {
    return ClassExamCall("getclassexaminfo", classId, examId, target, callback, userData);
}

// Subject 0 leaves the subject id out here too, but unlike RequestBandCounts the method stays the
// same.
bool vqScoreService::RequestClassExamScores(int classId, int examId, int subjectId, cocos2d::CCObject* target,
                                            SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("class_id", classId);
    params.setInt("exam_id", examId);
    if (subjectId != 0)
        params.setInt("subject_id", subjectId);
    return Call("getclassexamscore", &params, target, callback, userData);
}

// Has the same parameters as the reading calls and goes out at once, so any question to the user
// has to come before it.
bool vqScoreService::DeleteClassExam(int classId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                     void* userData) {
    return ClassExamCall("deleteclassexam", classId, examId, target, callback, userData);
}

bool vqScoreService::RequestPupilExamInfo(int studentId, int examId, cocos2d::CCObject* target,
                                          SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("student_id", studentId);
    params.setInt("exam_id", examId);
    return Call("getstudentexaminfo", &params, target, callback, userData);
}

// The filter is applied first and a given subject then takes the place of its subjects, so this
// order matters. With subject 3 the request carries the list [3] whatever the filter chose; with 0
// the filter's choice stands.
bool vqScoreService::RequestRankSummary(int studentId, vqJson* filter, int subjectId, cocos2d::CCObject* target,
                                        SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("student_id", studentId);
    vqExamFilter::AppendParams(filter, &params);
    if (subjectId != 0) {
        const std::vector<int> own{subjectId};
        // Whatever the filter put under this key is removed before the new list is added, so that
        // the two cannot mix. The subject goes out as a list of one, not as a plain number.
        params.remove("subject_id", true);
        params.addIntVector("subject_id", &own);
    }
    return Call("getstudentexamsummary", &params, target, callback, userData);
}
