#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Who the random pick has picked in a class: the students, those not picked yet, those picked in any
// batch, and the batches, oldest first. Each batch holds a student at most once.
class CShakePicker {
public:
    enum class Result { kPicked, kTooFewStudents, kTooFewLeft };
    enum class Exclude { kNo, kYes };
    using Batch = std::vector<int>;

    CShakePicker();

    // The class's students in member order; every batch is forgotten.
    void SetStudents(std::vector<int> studentIds);
    bool HasStudents() const { return !m_students.empty(); }
    // A new batch of count students at random; available: the students that could be picked.
    Result Pick(int count, Exclude exclude, int* available);
    // A new batch of the phone's choice: each id of a student once, ids of nobody in the class left out.
    // False (no batch) when none of them is a student.
    bool PickThese(const std::vector<int>& ids);
    // The batches kept from an earlier opening, their students picked again.
    void Restore(const std::vector<Batch>& batches);
    // Forgets the newest batch; when it excluded, its students may be picked again.
    void DropNewest(Exclude excluded);
    void Clear();

    const std::vector<Batch>& Batches() const { return m_batches; }
    const std::vector<int>& Pool() const { return m_pool; }
    // Tests pick the same students every run.
    void Seed(uint32_t seed) { m_random.seed(seed); }

private:
    bool IsStudent(int id) const;
    void MarkPicked(int id);

    std::vector<int> m_students;
    std::vector<int> m_pool;
    std::vector<int> m_picked;
    std::vector<Batch> m_batches;
    std::mt19937 m_random;
};
