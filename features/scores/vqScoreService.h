#pragma once

#include "runtime/CVQHttpClient.h"

#include <vector>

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
    // The school's exam kinds for the score upload ("getallexamtype").
    static bool RequestAllExamTypes(int schoolId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                    void* userData);
    // One page of a class's exams for the score upload ("getclassallexamlist"), with who created each.
    static bool RequestClassAllExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                     SEL_HttpResponse callback, void* userData);
    // One page of a pupil's ("getstudentexamlist") or a class's ("getclassexamlist") exams under the filter.
    static bool RequestStudentExams(int studentId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                    SEL_HttpResponse callback, void* userData);
    static bool RequestClassExams(int classId, int pageIndex, vqJson* filter, cocos2d::CCObject* target,
                                  SEL_HttpResponse callback, void* userData);
    // The teacher's saved band settings of an exam (subject 0) or of one of its subjects.
    static bool RequestSavedBands(int teacherId, int examId, int subjectId, cocos2d::CCObject* target,
                                  SEL_HttpResponse callback, void* userData);
    // Saves the settings as the teacher's bands of the exam, or of the subject when their "id" is not the exam.
    static bool SaveBands(int teacherId, int examId, vqJson* settings, cocos2d::CCObject* target,
                          SEL_HttpResponse callback, void* userData);
    // The pupils of the class per band of the whole exam (subject 0) or of one subject; bounds in pairs.
    static bool RequestBandCounts(int classId, int examId, int subjectId, const std::vector<int>& bounds,
                                  cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
    // "getclassexamrecord", "getclassexaminfo" and "deleteclassexam" of one exam of a class.
    static bool RequestClassExamRecord(int classId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                       void* userData);
    static bool RequestClassExamInfo(int classId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                     void* userData);
    // Every pupil of a class exam with his subjects ("getclassexamscore"), for one subject when not 0.
    static bool RequestClassExamScores(int classId, int examId, int subjectId, cocos2d::CCObject* target,
                                       SEL_HttpResponse callback, void* userData);
    static bool DeleteClassExam(int classId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                void* userData);
    // A pupil's exam with his subjects ("getstudentexaminfo").
    static bool RequestPupilExamInfo(int studentId, int examId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                     void* userData);
    // A pupil's ranks over the exams of the filter ("getstudentexamsummary"); a subject id other than 0 is sent
    // alone in place of the filter's subjects.
    static bool RequestRankSummary(int studentId, vqJson* filter, int subjectId, cocos2d::CCObject* target,
                                   SEL_HttpResponse callback, void* userData);
};
