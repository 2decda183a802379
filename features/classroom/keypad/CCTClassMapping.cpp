/*
 * Keeps a class's pairs of user and keypad id, and reads, writes and searches them. ReadJson sends
 * each entry through FromJson and Add, which drops invalid pairs and keeps the order. Nothing
 * prevents a user or a keypad id from occurring twice, so the lookups return the first match in
 * that order.
 */
#include "features/classroom/keypad/CCTClassMapping.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>

CCTStudentMapping CCTStudentMapping::FromJson(vqJson* json) {
    CCTStudentMapping student;
    student.userId = json->getInt("u", 0);
    student.keypadId = json->getString("os", "");
    const int number = json->getInt("o", 0);
    if (student.keypadId.empty() && number != 0)
        student.keypadId = std::to_string(number);
    return student;
}

bool CCTClassMapping::ReadJson(vqJson* json) {
    m_nClassId = json->getInt("classid", 0);
    // Cleared before the class id is checked, so a failed read leaves no students of the previous
    // class. A missing list is no failure: the class then has no students.
    m_students.clear();
    if (m_nClassId == 0)
        return false;
    if (std::vector<vqJsonNode*>* list = json->getArray("list")) {
        for (vqJsonNode* node : *list) {
            vqJson* item = node ? node->getObject() : nullptr;
            if (item)
                Add(CCTStudentMapping::FromJson(item));
        }
    }
    return true;
}

void CCTClassMapping::WriteJson(vqJson* out) const {
    out->setInt("classid", m_nClassId);
    // Written up front so that a class without students still has a list.
    out->setEmptyArray("list");
    for (const CCTStudentMapping& student : m_students) {
        auto* item = new vqJson();
        item->setInt("u", student.userId);
        item->setStdString("os", student.keypadId);
        out->appendObjectToArray("list", item, true);
    }
}

// The order is by bytes, not by number: "10" comes before "9".
void CCTClassMapping::Add(const CCTStudentMapping& student) {
    if (!student.IsValid())
        return;
    // Equal ids keep their arrival order.
    auto at = std::upper_bound(
        m_students.begin(), m_students.end(), student,
        [](const CCTStudentMapping& a, const CCTStudentMapping& b) { return a.keypadId < b.keypadId; });
    m_students.insert(at, student);
}

// When several students share the id, the one added first wins.
int CCTClassMapping::FindUser(const std::string& keypadId) const {
    for (const CCTStudentMapping& student : m_students) {
        if (student.keypadId == keypadId)
            return student.userId;
    }
    return 0;
}

// A user with several keypads gets the first in byte order, so "10" rather than "9".
std::string CCTClassMapping::FindKeypad(int userId) const {
    for (const CCTStudentMapping& student : m_students) {
        if (student.userId == userId)
            return student.keypadId;
    }
    return {};
}

// Removes every pair of the user, not just the first.
bool CCTClassMapping::RemoveUser(int userId) {
    auto at = std::remove_if(m_students.begin(), m_students.end(),
                             [userId](const CCTStudentMapping& s) { return s.userId == userId; });
    // Must be worked out before the erase, which invalidates the iterator.
    const bool removed = at != m_students.end();
    m_students.erase(at, m_students.end());
    return removed;
}
