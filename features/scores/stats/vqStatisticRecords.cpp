/*
 * Turns parsed replies of the score service into new JSON stores, driven by the constant field
 * tables at the top. A builder creates an object, fills it through vqExamEntry::CopyFields with
 * the table for that kind of entry, then attaches it to its store. Where one builder combines
 * tables, the nesting keeps equal short keys apart. Objects filters and bounds the arrays, except
 * in ClassTablePupil, which walks its array itself because positions matter there. Each subject's
 * score type goes through ScoreType after the copy. No state is kept between calls.
 */
#include "features/scores/stats/vqStatisticRecords.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/scores/vqExamEntry.h"

#include <iterator>

namespace {

using Field = vqExamEntry::Field;

// An entry names the stored key, then the reply's key, then the type. After a copy the value must
// be read by the first name: "publish_order" of the reply is found as "prk".
constexpr Field kClassSummary[] = {
    {"id", "class_id", Field::Int},
    {"sid", "school_id", Field::Int},
    {"eid", "exam_id", Field::Int},
    {"etid", "exam_type_id", Field::Int},
    {"school_name", "school_name", Field::Text},
    {"grade_name", "grade_name", Field::Text},
    {"class_name", "class_name", Field::Text},
    {"exam_name", "exam_name", Field::Text},
    {"exam_type_name", "exam_type_name", Field::Text},
    {"classes", "class_count", Field::Int},
    {"subjects", "subject_count", Field::Int},
    {"students", "students_count", Field::Int},
    {"total", "sum_score", Field::Float},
    {"pass", "pass_percent", Field::Float},
    {"prk", "publish_order", Field::Int},
    {"chs", "class_high_score", Field::Float},
    {"cas", "class_avg_score", Field::Float},
    {"ghs", "grade_high_score", Field::Float},
    {"gas", "grade_avg_score", Field::Float},
    {"state", "exam_state", Field::Int},
    {"timestamp", "last_update", Field::Text},
    {"date", "exam_date", Field::Date},
};

// Short keys are local to a table: "id" is the student here but the class in kClassSummary, so the
// two summaries can't be read interchangeably.
constexpr Field kPupilSummary[] = {
    {"id", "student_id", Field::Int},
    {"student_name", "student_name", Field::Text},
    {"score", "exam_score", Field::Float},
    {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},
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

// "prk" and "students" are absent here because the reply's subject elements aren't their source;
// PupilExamInfo adds both from the summary.
constexpr Field kPupilSubject[] = {
    {"id", "subject_id", Field::Int},         {"name", "subject_name", Field::Text},
    {"type", "score_type", Field::Int},       {"score", "exam_score", Field::Float},
    {"level", "exam_level", Field::Text},     {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},     {"chs", "class_high_score", Field::Float},
    {"cas", "class_avg_score", Field::Float}, {"ghs", "grade_high_score", Field::Float},
    {"gas", "grade_avg_score", Field::Float}, {"total", "full_score", Field::Float},
};

// "students" is read from "score_count" here, not from "students_count" as in the summaries, and
// "passes" is a count where their "pass" is a percentage.
constexpr Field kClassSubject[] = {
    {"id", "subject_id", Field::Int},         {"name", "subject_name", Field::Text},
    {"type", "score_type", Field::Int},       {"students", "score_count", Field::Int},
    {"passes", "pass_count", Field::Int},     {"chs", "class_high_score", Field::Float},
    {"cas", "class_avg_score", Field::Float}, {"ghs", "grade_high_score", Field::Float},
    {"gas", "grade_avg_score", Field::Float}, {"state", "subject_state", Field::Int},
};

// Read from an element's "info". "score", "crk" and "grk" also occur in kStudentSubject, whose
// values ClassSubjectStudents therefore nests under "subject" instead of writing them beside
// these.
constexpr Field kClassStudent[] = {
    {"id", "student_id", Field::Int},          {"name", "student_name", Field::Text},
    {"score", "exam_score", Field::Float},     {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},      {"cas", "class_avg_score", Field::Float},
    {"chs", "class_high_score", Field::Float}, {"gas", "grade_avg_score", Field::Float},
    {"ghs", "grade_high_score", Field::Float},
};

constexpr Field kStudentSubject[] = {
    {"id", "subject_id", Field::Int},     {"name", "subject_name", Field::Text},
    {"type", "score_type", Field::Int},   {"score", "exam_score", Field::Float},
    {"level", "exam_level", Field::Text}, {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},
};

constexpr Field kTablePupil[] = {
    {"id", "student_id", Field::Int},      {"name", "student_name", Field::Text},
    {"score", "exam_score", Field::Float}, {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},  {"exam_comment", "exam_comment", Field::Text},
};

constexpr Field kRankRecord[] = {
    {"eid", "exam_id", Field::Int},
    {"etid", "exam_type_id", Field::Int},
    {"crk", "class_ranking", Field::Int},
    {"grk", "grade_ranking", Field::Int},
    {"csc", "class_students_count", Field::Int},
    {"gsc", "grade_students_count", Field::Int},
    {"prk", "publish_order", Field::Int},
    {"state", "exam_state", Field::Int},
};

// The object elements of an array member, at most limit of them; the rest is logged once.
std::vector<vqJson*> Objects(vqJson* v, const char* key, int limit) {
    // The returned pointers are borrowed from v's tree, so they are usable only while v is alive
    // and its array unchanged. A null v or an absent array gives an empty list.
    std::vector<vqJson*> objects;
    std::vector<vqJsonNode*>* array = v ? v->getArray(key) : nullptr;
    if (!array)
        return objects;
    for (vqJsonNode* node : *array) {
        if (node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        // Tested after the filter, so only objects count towards the limit. With a limit of 100,
        // 100 objects followed by nulls are all returned and nothing is logged; a 101st object
        // causes the message.
        if (static_cast<int>(objects.size()) >= limit) {
            cocos2d::CCLog("score statistics: \"%s\" holds more than %d entries; the rest is left out", key,
                           limit);
            break;
        }
        objects.push_back(node->value.object);
    }
    return objects;
}

}  // namespace

// Types 1, 2 and 3 pass unchanged, while 0 or 4 becomes 1, so readers of a store need no branch
// for an unknown type.
int vqStatisticRecords::ScoreType(int type) {
    return type >= kScored && type <= kScoredAndGraded ? type : kScored;
}

std::unique_ptr<vqJson> vqStatisticRecords::ClassExamSummary(vqJson* record) {
    auto summary = std::make_unique<vqJson>();
    vqExamEntry::CopyFields(record, kClassSummary, std::size(kClassSummary), summary.get());
    return summary;
}

std::unique_ptr<vqJson> vqStatisticRecords::PupilExamInfo(vqJson* v) {
    vqJson* info = v ? v->getObject("info", false) : nullptr;
    if (!info)
        return nullptr;
    auto store = std::make_unique<vqJson>();
    auto* summary = new vqJson();
    vqExamEntry::CopyFields(info, kPupilSummary, std::size(kPupilSummary), summary);
    // Read back from the filled summary, hence by short key and with 0 as the fallback, to be
    // repeated in each subject below.
    const int prk = summary->getInt("prk", 0);
    const int students = summary->getInt("students", 0);
    store->setObject("summary", summary, true);
    // Set before the loop so that a reply with "info" but no "score" still yields a store, with an
    // empty "subjects" array.
    store->setEmptyArray("subjects");
    for (vqJson* element : Objects(v, "score", kMaxSubjects)) {
        auto* subject = new vqJson();
        vqExamEntry::CopyFields(element, kPupilSubject, std::size(kPupilSubject), subject);
        // Two fallbacks work together: a missing type reads as kScored through the default, and
        // one out of range, such as 7, becomes kScored in ScoreType.
        subject->setInt("type", ScoreType(subject->getInt("type", kScored)));
        subject->setInt("prk", prk);
        subject->setInt("students", students);
        store->appendObjectToArray("subjects", subject, true);
    }
    return store;
}

std::unique_ptr<vqJson> vqStatisticRecords::ClassExamSubjects(vqJson* v) {
    const std::vector<vqJson*> elements = Objects(v, "subject", kMaxSubjects);
    // Tested on the filtered list, so an array holding nothing but nulls also gives a null result,
    // unlike PupilExamInfo, which accepts having no subjects.
    if (elements.empty())
        return nullptr;
    auto store = std::make_unique<vqJson>();
    store->setEmptyArray("subjects");
    for (vqJson* element : elements) {
        auto* subject = new vqJson();
        vqExamEntry::CopyFields(element, kClassSubject, std::size(kClassSubject), subject);
        subject->setInt("type", ScoreType(subject->getInt("type", kScored)));
        store->appendObjectToArray("subjects", subject, true);
    }
    return store;
}

std::unique_ptr<vqJson> vqStatisticRecords::ClassTablePupil(vqJson* element) {
    vqJson* info = element ? element->getObject("info", false) : nullptr;
    std::vector<vqJsonNode*>* scores = element ? element->getArray("score") : nullptr;
    // Emptiness is tested on the raw array: a pupil whose scores are all nulls is still returned,
    // with one placeholder for each.
    if (!info || !scores || scores->empty())
        return nullptr;
    auto pupil = std::make_unique<vqJson>();
    vqExamEntry::CopyFields(info, kTablePupil, std::size(kTablePupil), pupil.get());
    pupil->setEmptyArray("subjects");
    int kept = 0;
    for (vqJsonNode* node : *scores) {
        // Counts every element, placeholders included, unlike Objects. The hundredth is still
        // stored; the next one logs and ends the loop.
        if (++kept > kMaxSubjects) {
            cocos2d::CCLog("score statistics: a pupil holds more than %d subjects; the rest is left out",
                           kMaxSubjects);
            break;
        }
        if (node->kind != vqJsonNode::kObject || !node->value.object) {
            // The placeholder keeps positions equal to those in "score". From an object, a null
            // and an object come three entries, the last still at index 2; skipping the null would
            // move it to index 1.
            pupil->appendArrayNode("subjects", new vqJsonNode());
            continue;
        }
        auto* subject = new vqJson();
        vqExamEntry::CopyFields(node->value.object, kStudentSubject, std::size(kStudentSubject), subject);
        subject->setInt("type", ScoreType(subject->getInt("type", kScored)));
        pupil->appendObjectToArray("subjects", subject, true);
    }
    return pupil;
}

std::unique_ptr<vqJson> vqStatisticRecords::ClassSubjectStudents(vqJson* v, int subjectId) {
    auto store = std::make_unique<vqJson>();
    store->setEmptyArray("students");
    // The limit applies to the record objects before the check below, so skipped ones use it up:
    // 1000 objects of which 10 lack "info" give 990 students.
    for (vqJson* element : Objects(v, "record", kMaxRecords)) {
        vqJson* info = element->getObject("info", false);
        const std::vector<vqJson*> scores = Objects(element, "score", kMaxSubjects);
        if (!info || scores.empty())
            continue;
        auto* student = new vqJson();
        vqExamEntry::CopyFields(info, kClassStudent, std::size(kClassStudent), student);
        for (vqJson* score : scores) {
            vqJsonNode* id = score->findNode("subject_id", false);
            // Compared in 64 bits, so a large id isn't cut down to a false match: 4294967301
            // differs from 5, though their low 32 bits are equal.
            if (!id || id->getNumberAsInt64() != subjectId)
                continue;
            auto* subject = new vqJson();
            vqExamEntry::CopyFields(score, kStudentSubject, std::size(kStudentSubject), subject);
            subject->setInt("type", ScoreType(subject->getInt("type", kScored)));
            student->setObject("subject", subject, true);
            // The first matching score wins; later duplicates of the same subject are ignored.
            break;
        }
        // Reached without a match too, so the student then has no "subject" member and readers
        // must check for it.
        store->appendObjectToArray("students", student, true);
    }
    return store;
}

// Never returns null: without usable records the caller gets an empty "records" array, so
// emptiness must be tested on the array.
std::unique_ptr<vqJson> vqStatisticRecords::RankSummary(vqJson* v) {
    auto store = std::make_unique<vqJson>();
    store->setEmptyArray("records");
    for (vqJson* element : Objects(v, "record", kMaxRecords)) {
        auto* record = new vqJson();
        vqExamEntry::CopyFields(element, kRankRecord, std::size(kRankRecord), record);
        store->appendObjectToArray("records", record, true);
    }
    return store;
}
