#pragma once

#include <memory>

class vqJson;

// The exam entry the score screens hand each other, made from one record of a pupil's or a class's exam
// list reply: short keys, the date written again as "%04d-%02d-%02d", integral floats as integers.
class vqExamEntry {
public:
    enum class List { Pupil, Class };
    // An entry for any object; missing or mistyped members read as 0 or "".
    static std::unique_ptr<vqJson> FromRecord(vqJson* record, List list);
};
