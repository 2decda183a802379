#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"

#include <map>
#include <memory>
#include <vector>

// One pupil of the class score table: the pupil's figures and subjects, and the column the table sorts by.
class vqStudentRecord : public cocos2d::CCObject {
public:
    // Sort keys, also the keys of the table's columns; a subject's column has its id as key.
    enum Key { kName = 100000, kTotal = 100001, kClassRank = 100002, kGradeRank = 100003 };
    // A type-3 subject's level column: its id plus this; it does not sort.
    static constexpr int kLevelOffset = 200000;

    static vqStudentRecord* create();
    // The pupil of one "getclassexamscore" record element; null without "info" or any subject score.
    static vqStudentRecord* FromReply(vqJson* element);

    vqJson* data() const { return m_data.get(); }
    // The pupil's subject of that id; null when he has none.
    vqJson* Subject(int id) const;
    float GetSortValue() const;
    // -1, 0 or 1 of the values rounded to hundredths, so that values within 0.01 compare equal and the
    // order stays a strict weak one.
    static int CompareAscending(const vqStudentRecord* a, const vqStudentRecord* b);
    static int CompareDescending(const vqStudentRecord* a, const vqStudentRecord* b);
    // Stable: equal values keep their order.
    static void Sort(std::vector<vqStudentRecord*>* records, int key, bool ascending);

    int sortKey = 0;

private:
    vqStudentRecord() : m_data(std::make_unique<vqJson>()) {}
    void IndexSubjects();

    std::unique_ptr<vqJson> m_data;
    std::map<int, vqJson*> m_subjectScores;
    // The figures a sort reads, taken from data once.
    float m_score = 0;
    float m_classRank = 0;
    float m_gradeRank = 0;
    std::map<int, float> m_subjectValues;
};
