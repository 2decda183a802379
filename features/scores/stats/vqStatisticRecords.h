#pragma once

#include <memory>

class vqJson;

// The stores the statistics screens keep, built from the score service's replies with short keys. Replies
// are bounded: at most kMaxSubjects subjects and kMaxRecords trend records are kept, the rest is logged once.
class vqStatisticRecords {
public:
    static constexpr int kMaxSubjects = 100;
    static constexpr int kMaxRecords = 1000;
    static constexpr int kScored = 1;
    static constexpr int kGraded = 2;
    static constexpr int kScoredAndGraded = 3;

    // The class exam summary of a "getclassexamrecord" record.
    static std::unique_ptr<vqJson> ClassExamSummary(vqJson* record);
    // {"summary", "subjects"} of a "getstudentexaminfo" reply's "v"; null unless "v"."info" is an object.
    static std::unique_ptr<vqJson> PupilExamInfo(vqJson* v);
    // {"subjects": [...]} of a "getclassexaminfo" reply's "v"; null without a non-empty "subject" array.
    static std::unique_ptr<vqJson> ClassExamSubjects(vqJson* v);
    // {"students": [...]} of a "getclassexamscore" reply's "v" for one subject: elements without "info" or
    // with an empty "score" are left out; "subject" is the element of "score" of that subject, if any.
    static std::unique_ptr<vqJson> ClassSubjectStudents(vqJson* v, int subjectId);
    // A pupil of the class score table from one "getclassexamscore" record element: "id", "name", "score",
    // "crk", "grk", "exam_comment" and "subjects" (each element of "score": "id", "name", "type", "score",
    // "level", or null for an element that is not an object); null without "info" or any subject score.
    static std::unique_ptr<vqJson> ClassTablePupil(vqJson* element);
    // {"records": [...]} of a "getstudentexamsummary" reply's "v", in reply order; empty for anything else.
    static std::unique_ptr<vqJson> RankSummary(vqJson* v);
    // "score_type" outside 1 to 3 is taken as 1.
    static int ScoreType(int type);
};
