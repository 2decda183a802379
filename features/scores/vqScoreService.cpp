#include "features/scores/vqScoreService.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/scores/vqExamFilter.h"

namespace {

// The client's default time-out.
constexpr int kDefaultTimeout = -1;

bool RequestList(const char* schoolMethod, const char* classMethod, int schoolId, int classId, bool school,
                 cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("page_index", 1);
    params.setInt("page_size", vqScoreService::kListPageSize);
    params.setInt("school_id", schoolId);
    if (!school)
        params.setInt("class_id", classId);
    return vqScoreService::Call(school ? schoolMethod : classMethod, &params, target, callback, userData);
}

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

bool vqScoreService::Call(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
                          void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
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

bool vqScoreService::RequestStudentExams(int studentId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                         SEL_HttpResponse callback, void* userData) {
    return RequestExams("getstudentexamlist", "student_id", studentId, pageIndex, filter, target, callback,
                        userData);
}

bool vqScoreService::RequestClassExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                       SEL_HttpResponse callback, void* userData) {
    return RequestExams("getclassexamlist", "class_id", classId, pageIndex, filter, target, callback, userData);
}

bool vqScoreService::RequestSavedBands(int teacherId, int examId, int subjectId, cocos2d::CCObject* target,
                                       SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("TeacherID", teacherId);
    params.setInt("ExamNameID", examId);
    params.setInt("ExamSubjectID", subjectId);
    return Call("GetSaveRecord", &params, target, callback, userData);
}
