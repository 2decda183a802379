#pragma once

#include "runtime/CVQHttpClient.h"

class vqJson;

// The score service: remote calls of "/score/score.ashx" on the API server. Each call is false, with
// nothing sent, when there is no API client.
class vqScoreService {
public:
    static constexpr const char* kPath = "/score/score.ashx";
    static constexpr int kListPageSize = 100;
    static constexpr int kExamPageSize = 10;

    static bool Call(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
                     void* userData);
    // "getschoolsubject" with a school id alone, else "getclasssubject"; the same for the exam kinds.
    static bool RequestSubjects(int schoolId, int classId, bool school, cocos2d::CCObject* target,
                                SEL_HttpResponse callback, void* userData);
    static bool RequestExamTypes(int schoolId, int classId, bool school, cocos2d::CCObject* target,
                                 SEL_HttpResponse callback, void* userData);
    // One page of a pupil's ("getstudentexamlist") or a class's ("getclassexamlist") exams under the filter.
    static bool RequestStudentExams(int studentId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                    SEL_HttpResponse callback, void* userData);
    static bool RequestClassExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                  SEL_HttpResponse callback, void* userData);
    // The teacher's saved band settings of an exam (subject 0) or of one of its subjects.
    static bool RequestSavedBands(int teacherId, int examId, int subjectId, cocos2d::CCObject* target,
                                  SEL_HttpResponse callback, void* userData);
};
