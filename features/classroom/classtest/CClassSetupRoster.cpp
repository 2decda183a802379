/*
 * Sorts the students of a class into three lists and keeps those lists in step with the class's
 * keypad mapping while keypads are given out. Build fills the lists from the members and the
 * mapping; ApplyKeypad and BindAll then change the lists and the caller's mapping together. The
 * mapping belongs to the caller and is passed in on each call, so it should be the one the lists
 * were built from.
 */
#include "features/classroom/classtest/CClassSetupRoster.h"

#include <algorithm>
#include <set>

namespace {

// A keypad id as the number it spells; 0 when it is not a plain decimal.
int NumberOf(const std::string& keypadId) {
    // Nine digits give at most 999999999, which fits an int, so stoi cannot throw for range.
    // Leading zeros are accepted: "007" gives 7.
    if (keypadId.empty() || keypadId.size() > 9 ||
        !std::all_of(keypadId.begin(), keypadId.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(keypadId);
}

}  // namespace

void CClassSetupRoster::Build(std::vector<int> members, const CCTClassMapping* mapping, Keypads keypads) {
    m_bound.clear();
    m_unbound.clear();
    m_foreign.clear();
    // The binary search in isMember needs sorted members, and dropping duplicates keeps a student
    // from being listed twice and from enlarging the number pool.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    const auto isMember = [&](int userId) {
        return std::binary_search(members.begin(), members.end(), userId);
    };
    if (mapping) {
        for (const CCTStudentMapping& student : mapping->Students())
            (isMember(student.userId) ? m_bound : m_foreign).push_back(student);
    }
    // Proposals are the lowest free numbers from 1 to the member count. With members 11, 12, 13
    // and 12 bound to "2", the pool {1, 2, 3} shrinks to {1, 3}, so 11 is offered "1" and 13 "3".
    std::set<int> pool;
    for (int n = 1; n <= static_cast<int>(members.size()); ++n)
        pool.insert(n);
    // An id that is no plain number gives 0, which is never in the pool, so erasing it changes
    // nothing.
    for (const CCTStudentMapping& student : m_bound)
        pool.erase(NumberOf(student.keypadId));
    for (int userId : members) {
        if (mapping && !mapping->FindKeypad(userId).empty())
            continue;
        CCTStudentMapping student{userId, ""};
        if (keypads == Keypads::kNumbered && !pool.empty()) {
            student.keypadId = std::to_string(*pool.begin());
            pool.erase(pool.begin());
        }
        m_unbound.push_back(student);
    }
}

CClassSetupRoster::Applied CClassSetupRoster::ApplyKeypad(int userId, const std::string& keypadId,
                                                          CCTClassMapping* mapping, Keypads keypads) {
    for (auto* list : {&m_bound, &m_unbound, &m_foreign}) {
        if (CCTStudentMapping* record = FindIn(*list, userId))
            record->keypadId = keypadId;
    }
    const CCTStudentMapping edited{userId, keypadId};
    if (!mapping) {
        if (keypads == Keypads::kOwnIds) {
            // Without a mapping the proposals are all there is, so the same id is cleared from any
            // other unbound student to keep it with one of them.
            for (CCTStudentMapping& other : m_unbound) {
                if (other.userId != userId && other.keypadId == keypadId)
                    other.keypadId.clear();
            }
        }
        return Applied::kRedrawUnbound;
    }
    if (keypads == Keypads::kOwnIds) {
        ApplyOwnId(edited, *mapping);
    } else {
        if (FindIn(m_bound, userId))
            return Applied::kAlreadyBound;
        if (const int holder = mapping->FindUser(keypadId)) {
            mapping->RemoveUser(holder);
            RemoveFrom(m_foreign, holder);
            RemoveFrom(m_bound, holder);
        }
        mapping->Add(edited);
        m_bound.push_back(edited);
    }
    RemoveFrom(m_unbound, userId);
    return Applied::kSave;
}

void CClassSetupRoster::ApplyOwnId(const CCTStudentMapping& edited, CCTClassMapping& mapping) {
    // A copy is walked because RemoveUser changes the mapping inside the loop.
    const std::vector<CCTStudentMapping> before = mapping.Students();
    for (const CCTStudentMapping& other : before) {
        if (other.userId == edited.userId || other.keypadId != edited.keypadId)
            continue;
        mapping.RemoveUser(other.userId);
        // Must be read before the removals below. A member who loses the keypad returns to the
        // unbound list with an empty id; a foreign student is no member and leaves the lists
        // altogether.
        const bool wasForeign = FindIn(m_foreign, other.userId) != nullptr;
        RemoveFrom(m_foreign, other.userId);
        RemoveFrom(m_bound, other.userId);
        if (!wasForeign)
            m_unbound.push_back({other.userId, ""});
    }
    // The student's older keypad goes; the mapping keeps one keypad per student.
    mapping.RemoveUser(edited.userId);
    mapping.Add(edited);
    // A student who was bound already has the new id in the list, written by ApplyKeypad before
    // this call.
    if (!FindIn(m_bound, edited.userId))
        m_bound.push_back(edited);
}

bool CClassSetupRoster::BindAll(CCTClassMapping& mapping, Keypads keypads) {
    std::vector<CCTStudentMapping> moving;
    std::vector<CCTStudentMapping> staying;
    // On a numbered receiver everyone moves; with own ids, students without an id stay unbound.
    for (const CCTStudentMapping& student : m_unbound)
        (keypads == Keypads::kNumbered || !student.keypadId.empty() ? moving : staying).push_back(student);
    // Leaves before the mapping or the lists are touched.
    if (moving.empty() && keypads == Keypads::kOwnIds)
        return false;
    for (const CCTStudentMapping& student : moving) {
        mapping.Add(student);
        m_bound.push_back(student);
    }
    m_unbound = staying;
    return true;
}

std::string CClassSetupRoster::ExportText(const std::function<std::string(int)>& nameOf) const {
    std::string text;
    for (const auto* list : {&m_bound, &m_unbound}) {
        for (const CCTStudentMapping& student : *list)
            text += nameOf(student.userId) + "  " + student.keypadId + "\r\n";
    }
    return text;
}

// The pointer leads into one of the lists, so it holds only until the next call that changes them.
const CCTStudentMapping* CClassSetupRoster::Find(int userId) const {
    for (const auto* list : {&m_bound, &m_unbound, &m_foreign}) {
        for (const CCTStudentMapping& student : *list) {
            if (student.userId == userId)
                return &student;
        }
    }
    return nullptr;
}

CCTStudentMapping* CClassSetupRoster::FindIn(std::vector<CCTStudentMapping>& list, int userId) {
    for (CCTStudentMapping& student : list) {
        if (student.userId == userId)
            return &student;
    }
    return nullptr;
}

void CClassSetupRoster::RemoveFrom(std::vector<CCTStudentMapping>& list, int userId) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [userId](const CCTStudentMapping& s) { return s.userId == userId; }),
               list.end());
}
