/*
 * Checks how one pupil's reply element turns into a record and how two records compare. Both tests
 * build their records from JSON text through Record and FromReply, where a null result means the
 * element is not listed. A record's sort value and the comparisons depend on its sortKey, so the
 * cases set that first.
 */
#include "features/scores/stats/vqStudentRecord.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parsed document ends with this call while the record is used after it, so the record must
// not point into it. Null stands for text that does not parse as well as for an element FromReply
// refuses.
vqStudentRecord* Record(const std::string& element) {
    vqJson json;
    if (!json.parse(element.c_str()))
        return nullptr;
    return vqStudentRecord::FromReply(&json);
}

std::string Subjects(int count) {
    std::string list;
    // Ids run from 1, so a count of 2 gives subjects 1 and 2 with one comma between them.
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"subject_id":)") + std::to_string(i + 1) + R"(,"exam_score":1})";
    return "[" + list + "]";
}

// Replies the table lists or leaves out, and what a listed pupil carries.
TEST(StudentRecord, ReplyElementsAreReadWithinBounds) {
    const struct {
        std::string element;
        bool listed;
        size_t subjects;
        // A score_type of 7 reads as 1, as does the missing one in the last case, while 2 is kept.
        int firstType;
        // A score sent as text counts 0, so "85" gives 0 rather than 85.
        float total;
    } cases[] = {
        {R"({"score":[{"subject_id":1}]})", false, 0, 0, 0},
        {R"({"info":{"student_id":1},"score":[]})", false, 0, 0, 0},
        {R"({"info":{"student_id":1},"score":{"subject_id":1}})", false, 0, 0, 0},
        {R"({"info":[1],"score":[{"subject_id":1}]})", false, 0, 0, 0},
        {R"({"info":{"exam_score":"85"},"score":[{"subject_id":1,"score_type":7}]})", true, 1, 1, 0},
        {R"({"info":{"exam_score":1e30},"score":[{"subject_id":1,"score_type":2}]})", true, 1, 2, 1e30f},
        {R"({"info":{"exam_score":-1000},"score":)" + Subjects(200) + "}", true, 100, 1, -1000},
    };
    for (const auto& c : cases) {
        vqStudentRecord* record = Record(c.element);
        EXPECT_EQ(record != nullptr, c.listed) << c.element;
        if (!record)
            continue;
        std::vector<vqJsonNode*>* subjects = record->data()->getArray("subjects");
        ASSERT_NE(subjects, nullptr);
        EXPECT_EQ(subjects->size(), c.subjects) << c.element;
        EXPECT_EQ((*subjects)[0]->getObject()->getInt("type", 0), c.firstType) << c.element;
        record->sortKey = vqStudentRecord::kTotal;
        EXPECT_FLOAT_EQ(record->GetSortValue(), c.total) << c.element;
    }
}

// Values within 0.01 compare equal in both directions; a subject the pupil lacks counts 0; ranks compare
// as numbers.
TEST(StudentRecord, ComparisonsRoundToHundredths) {
    const struct {
        const char* a;
        const char* b;
        // Besides the named keys a subject id can be the key: with 5, a has score 3 and b lacks
        // the subject, hence 1 whatever the student ids are.
        int key;
        int ascending;
    } cases[] = {
        {R"("exam_score":90.004)", R"("exam_score":90)", vqStudentRecord::kTotal, 0},
        {R"("exam_score":90.02)", R"("exam_score":90)", vqStudentRecord::kTotal, 1},
        {R"("exam_score":-1000)", R"("exam_score":0)", vqStudentRecord::kTotal, -1},
        {R"("class_ranking":2)", R"("class_ranking":10)", vqStudentRecord::kClassRank, -1},
        {R"("grade_ranking":7)", R"("grade_ranking":7)", vqStudentRecord::kGradeRank, 0},
        {R"("student_id":1)", R"("student_id":2)", 5, 1},
    };
    for (const auto& c : cases) {
        vqStudentRecord* a = Record(std::string(R"({"info":{)") + c.a +
                                    R"(},"score":[{"subject_id":5,"exam_score":3}]})");
        vqStudentRecord* b = Record(std::string(R"({"info":{)") + c.b + R"(},"score":[{"subject_id":6}]})");
        ASSERT_TRUE(a && b);
        a->sortKey = b->sortKey = c.key;
        EXPECT_EQ(vqStudentRecord::CompareAscending(a, b), c.ascending) << c.a << " " << c.b;
        EXPECT_EQ(vqStudentRecord::CompareDescending(a, b), -c.ascending) << c.a << " " << c.b;
    }
}

}  // namespace
