#pragma once

#include <cstddef>
#include <memory>

class vqJson;

// The exam entry the score screens hand each other, made from one record of a pupil's or a class's exam
// list reply: short keys, the date written again as "%04d-%02d-%02d", integral floats as integers.
class vqExamEntry {
public:
    enum class List { Pupil, Class };
    // One member of an entry and the reply key it is read from.
    struct Field {
        const char* entryKey;
        const char* replyKey;
        enum Kind { Text, Int, Float, Date } kind;
    };

    // An entry for any object; missing or mistyped members read as 0 or "".
    static std::unique_ptr<vqJson> FromRecord(vqJson* record, List list);
    // Copies the fields of the record into entry by the same rules.
    static void CopyFields(vqJson* record, const Field* fields, size_t count, vqJson* entry);
};
