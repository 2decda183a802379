/*
 * Turns one record of an exam list reply into a flat entry by walking tables that pair an entry
 * key with a reply key and a kind. FromRecord chooses the tables, CopyFields walks one of them,
 * and Copy reads each node through the helper for its kind. The helpers replace a missing or
 * mistyped node by 0 or an empty text, so a listed key is written even when the record lacks it.
 */
#include "features/scores/vqExamEntry.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr signed char kFloatDigits = 2;

using Field = vqExamEntry::Field;

// Copied in addition to kFields, and only for a pupil's list.
constexpr Field kPupilFields[] = {
    {"student_name", "student_name", Field::Text},
    {"score", "exam_score", Field::Float},
    {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},
};

constexpr Field kFields[] = {
    {"cid", "class_id", Field::Int},
    {"eid", "exam_id", Field::Int},
    {"etid", "exam_type_id", Field::Int},
    {"grade_name", "grade_name", Field::Text},
    {"class_name", "class_name", Field::Text},
    {"exam_name", "exam_name", Field::Text},
    {"exam_type_name", "exam_type_name", Field::Text},
    {"classes", "class_count", Field::Int},
    {"subjects", "subject_count", Field::Int},
    {"students", "students_count", Field::Int},
    {"pass", "pass_percent", Field::Float},
    {"prk", "publish_order", Field::Int},
    {"date", "exam_date", Field::Date},
    {"chs", "class_high_score", Field::Float},
    {"cas", "class_avg_score", Field::Float},
    {"ghs", "grade_high_score", Field::Float},
    {"gas", "grade_avg_score", Field::Float},
    {"state", "exam_state", Field::Int},
    {"exam_comment", "exam_comment", Field::Text},
};

// Numbers sent as text are not converted: a string node holding "85" reads as 0.
double NumberOf(vqJsonNode* node) {
    if (!node)
        return 0;
    switch (node->kind) {
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
        case vqJsonNode::kFloat:
        case vqJsonNode::kDouble:
            return node->getNumberAsDouble();
        default:
            return 0;
    }
}

int IntOf(vqJsonNode* node) {
    const double value = NumberOf(node);
    // The range test must come before the cast, since converting a double outside the int range is
    // undefined. So 3e9 gives 0 and 7.9 gives 7. The bounds themselves are excluded too.
    if (!std::isfinite(value) || value <= INT_MIN || value >= INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// The returned pointer may point into the node, so it must be used before the record changes or
// goes away.
const char* TextOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

// A date that does not read as one stays as it came.
std::string DateOf(const char* text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // Text after the day is ignored, so "2024-3-5 08:00" becomes "2024-03-05". "2024/3/5" yields
    // just one number and is returned unchanged.
    if (std::sscanf(text, "%4d-%2d-%2d", &year, &month, &day) != 3)
        return text;
    char out[48];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

void Copy(vqJson* record, const Field& field, vqJson* entry) {
    vqJsonNode* node = record->findNode(field.replyKey, false);
    switch (field.kind) {
        case Field::Text:
            entry->setString(field.entryKey, TextOf(node));
            break;
        case Field::Int:
            entry->setInt(field.entryKey, IntOf(node));
            break;
        case Field::Float: {
            const double value = NumberOf(node);
            // A reply value of 90.0 is stored as the integer 90, while 85.5 stays a float. Whole
            // numbers outside the int range also take the float branch, and a value that is not
            // finite is stored there as 0.
            if (std::isfinite(value) && value == std::trunc(value) && value > INT_MIN && value < INT_MAX)
                entry->setInt(field.entryKey, static_cast<int>(value));
            else
                entry->setFloat(field.entryKey, static_cast<float>(std::isfinite(value) ? value : 0), kFloatDigits);
            break;
        }
        case Field::Date:
            entry->setStdString(field.entryKey, DateOf(TextOf(node)));
            break;
    }
}

}  // namespace

std::unique_ptr<vqJson> vqExamEntry::FromRecord(vqJson* record, List list) {
    auto entry = std::make_unique<vqJson>();
    // A null record gives an entry without any keys, not a null pointer. This differs from an
    // empty record, whose entry has all the listed keys with 0 or empty texts.
    if (!record)
        return entry;
    if (list == List::Pupil)
        CopyFields(record, kPupilFields, std::size(kPupilFields), entry.get());
    CopyFields(record, kFields, std::size(kFields), entry.get());
    return entry;
}

// A null record copies nothing, but entry is used untested and must exist.
void vqExamEntry::CopyFields(vqJson* record, const Field* fields, size_t count, vqJson* entry) {
    for (size_t i = 0; record && i < count; ++i)
        Copy(record, fields[i], entry);
}
