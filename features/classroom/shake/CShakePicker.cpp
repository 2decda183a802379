/*
 * Draws batches of distinct students and keeps the pool of those not drawn yet in step with them.
 * SetStudents must come first, because the picking methods and Restore accept only ids from that
 * list. Batches are appended at the back, which is what DropNewest removes.
 */
#include "features/classroom/shake/CShakePicker.h"

#include <algorithm>

namespace {

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void erase(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

}  // namespace

CShakePicker::CShakePicker() : m_random(std::random_device{}()) {}

void CShakePicker::SetStudents(std::vector<int> studentIds) {
    m_students.clear();
    for (int id : studentIds) {
        if (!contains(m_students, id))
            m_students.push_back(id);
    }
    m_pool = m_students;
    m_picked.clear();
    m_batches.clear();
}

CShakePicker::Result CShakePicker::Pick(int count, Exclude exclude, int* available) {
    *available = static_cast<int>(exclude == Exclude::kYes ? m_pool.size() : m_students.size());
    // The whole class is checked before the pool, so the caller can tell a small class from a
    // used-up one. With 30 students, 27 of them picked, a count of 5 with exclusion gives
    // available = 3 and kTooFewLeft.
    if (static_cast<int>(m_students.size()) < count)
        return Result::kTooFewStudents;
    if (count < 1 || *available < count)
        return Result::kTooFewLeft;
    Batch batch;
    if (exclude == Exclude::kYes) {
        // Each draw leaves the pool at once, so the batch cannot repeat a student and the next
        // index is taken over the smaller pool.
        for (int i = 0; i < count; ++i) {
            const size_t at = m_random() % m_pool.size();
            batch.push_back(m_pool[at]);
            m_picked.push_back(m_pool[at]);
            m_pool.erase(m_pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
    } else {
        // Draws are repeated until enough different ids are found. This ends because the ids in
        // m_students are unique and count is no larger than their number.
        while (static_cast<int>(batch.size()) < count) {
            const int id = m_students[m_random() % m_students.size()];
            if (contains(batch, id))
                continue;
            batch.push_back(id);
            MarkPicked(id);
        }
    }
    m_batches.push_back(std::move(batch));
    return Result::kPicked;
}

bool CShakePicker::PickThese(const std::vector<int>& ids) {
    Batch batch;
    for (int id : ids) {
        if (!IsStudent(id) || contains(batch, id))
            continue;
        batch.push_back(id);
        MarkPicked(id);
    }
    if (batch.empty())
        return false;
    m_batches.push_back(std::move(batch));
    return true;
}

void CShakePicker::Restore(const std::vector<Batch>& batches) {
    for (const Batch& kept : batches) {
        Batch batch;
        for (int id : kept) {
            if (!IsStudent(id) || contains(batch, id))
                continue;
            batch.push_back(id);
            MarkPicked(id);
        }
        if (!batch.empty())
            m_batches.push_back(std::move(batch));
    }
}

// Without exclusion only the batch goes and its students stay out of the pool. With exclusion they
// return at the pool's end, unless already there.
void CShakePicker::DropNewest(Exclude excluded) {
    if (m_batches.empty())
        return;
    if (excluded == Exclude::kYes) {
        for (int id : m_batches.back()) {
            erase(m_picked, id);
            if (!contains(m_pool, id))
                m_pool.push_back(id);
        }
    }
    m_batches.pop_back();
}

void CShakePicker::Clear() {
    m_students.clear();
    m_pool.clear();
    m_picked.clear();
    m_batches.clear();
}

bool CShakePicker::IsStudent(int id) const {
    return id > 0 && contains(m_students, id);
}

// May be called again for a student picked before: neither list changes then.
void CShakePicker::MarkPicked(int id) {
    if (!contains(m_picked, id))
        m_picked.push_back(id);
    erase(m_pool, id);
}
