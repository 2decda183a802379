/*
 * Turns one reply element into a pupil record and sorts such records by a chosen column. FromReply
 * takes over the parsed pupil and IndexSubjects copies the figures out of it, so that GetSortValue
 * needs no JSON access. The subject pointers in m_subjectScores point into m_data and last no
 * longer than it does.
 */
#include "features/scores/stats/vqStudentRecord.h"

#include "base/vqJsonNode.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// NaN and infinity become 0, since a NaN would break the ordering; 87.456 becomes 8746.
double Hundredths(double value) {
    return std::isfinite(value) ? std::round(value * 100.0) : 0.0;
}

// Each record is read through its own sortKey, so both must carry the same key before they are
// compared.
int Compare(const vqStudentRecord* a, const vqStudentRecord* b) {
    const double x = Hundredths(a->GetSortValue());
    const double y = Hundredths(b->GetSortValue());
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

vqStudentRecord* vqStudentRecord::create() {
    auto* record = new vqStudentRecord();
    record->autorelease();
    return record;
}

vqStudentRecord* vqStudentRecord::FromReply(vqJson* element) {
    std::unique_ptr<vqJson> pupil = vqStatisticRecords::ClassTablePupil(element);
    if (!pupil)
        return nullptr;
    vqStudentRecord* record = create();
    record->m_data = std::move(pupil);
    record->IndexSubjects();
    return record;
}

void vqStudentRecord::IndexSubjects() {
    m_score = static_cast<float>(vqStatisticSections::Number(m_data.get(), "score"));
    m_classRank = static_cast<float>(m_data->getInt("crk", 0));
    m_gradeRank = static_cast<float>(m_data->getInt("grk", 0));
    std::vector<vqJsonNode*>* subjects = m_data->getArray("subjects");
    for (size_t i = 0; subjects && i < subjects->size(); ++i) {
        vqJson* subject = (*subjects)[i]->getObject();
        if (!subject)
            continue;
        const int id = subject->getInt("id", 0);
        // The map borrows the pointer from m_data. emplace keeps the first entry when an id occurs
        // twice, here and for the value below.
        m_subjectScores.emplace(id, subject);
        m_subjectValues.emplace(id, static_cast<float>(vqStatisticSections::Number(subject, "score")));
    }
}

vqJson* vqStudentRecord::Subject(int id) const {
    auto found = m_subjectScores.find(id);
    return found == m_subjectScores.end() ? nullptr : found->second;
}

float vqStudentRecord::GetSortValue() const {
    switch (sortKey) {
        case kTotal:
            return m_score;
        case kClassRank:
            return m_classRank;
        case kGradeRank:
            return m_gradeRank;
        // Any other key is taken as a subject id; a pupil without that subject sorts as 0.
        default: {
            auto found = m_subjectValues.find(sortKey);
            return found == m_subjectValues.end() ? 0.0f : found->second;
        }
    }
}

int vqStudentRecord::CompareAscending(const vqStudentRecord* a, const vqStudentRecord* b) {
    return Compare(a, b);
}

int vqStudentRecord::CompareDescending(const vqStudentRecord* a, const vqStudentRecord* b) {
    return Compare(b, a);
}

void vqStudentRecord::Sort(std::vector<vqStudentRecord*>* records, int key, bool ascending) {
    // Each value is read once, not once per comparison.
    std::vector<std::pair<double, vqStudentRecord*>> keyed;
    keyed.reserve(records->size());
    for (vqStudentRecord* record : *records) {
        record->sortKey = key;
        keyed.emplace_back(Hundredths(record->GetSortValue()), record);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        // Descending swaps the operands instead of negating the result, so equal values stay
        // equivalent and keep their order.
        return ascending ? a.first < b.first : b.first < a.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        (*records)[i] = keyed[i].second;
}
