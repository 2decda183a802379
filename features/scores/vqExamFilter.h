#pragma once

#include <memory>
#include <string>

class vqJson;

// The exam filter of one target ("pid", the period kind "date", "begin" and "end", the chosen "subject"
// and "examtype" ids) and the request parameters it turns into.
class vqExamFilter {
public:
    static constexpr int kWeek = 0;
    static constexpr int kMonth = 1;
    static constexpr int kSemester = 2;
    static constexpr int kSchoolYear = 3;
    static constexpr int kCustom = 4;

    // A new filter of the target key over the current semester.
    static std::unique_ptr<vqJson> MakeDefault(const std::string& pid);
    // Puts a filter read from a file right: a period kind outside 0 to 4 and dates that are no texts go back
    // to the current semester, ids that are no int arrays are dropped.
    static void Repair(vqJson* filter);
    // The current semester's first and last days, "%04d-%02d-%02d", from today.
    static void CurrentSemester(std::string* begin, std::string* end);
    // "subject_id" and "exam_type_id" only for non-empty id lists without 0; "date_begin" and "date_end"
    // only for dates whose parts all stay non-zero.
    static void AppendParams(vqJson* filter, vqJson* params);
};
