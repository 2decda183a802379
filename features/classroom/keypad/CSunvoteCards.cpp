/*
 * Keeps two maps under one lock: the keypads written to the base with the student each one names,
 * and the temporary cards. Changes to the maps are made first and the resulting base commands
 * collected, then sent once the lock is released. WriteKeypadList fills the base for a class,
 * AddCard changes single cards afterwards, and FindUser resolves a press. When the base's list is
 * restarted, ForgetWritten must run before the next WriteKeypadList, or keypads still recorded as
 * written are skipped.
 */
#include "features/classroom/keypad/CSunvoteCards.h"

#include "features/classroom/keypad/CCTClassMapping.h"

#include <algorithm>

namespace {

constexpr int kListParam = 48;
constexpr int kAddParam = 64;
constexpr size_t kGroupSize = 10;
constexpr size_t kMostGroups = 20;
constexpr size_t kMostEntries = 200;
constexpr size_t kMostCardChars = 64;

}  // namespace

void CSunvoteCards::EraseFirstOtherTemp(int userId, const std::string& card) {
    for (auto it = m_temp.begin(); it != m_temp.end(); ++it) {
        if (it->second == userId && it->first != card) {
            // Erasing invalidates the iterator, so the loop must end here.
            m_temp.erase(it);
            return;
        }
    }
}

void CSunvoteCards::AddLocked(const std::string& card, int userId, Mode mode, const CCTClassMapping* mapping,
                              Writes& out) {
    if (mode == Mode::kReplace) {
        EraseFirstOtherTemp(userId, card);
        m_temp[card] = userId;
    } else if (mode == Mode::kKeep) {
        m_temp.erase(card);
        EraseFirstOtherTemp(userId, card);
    }
    // The first keypad starts the list as group 0; later ones are added singly. A card already
    // written is not sent again, only its student changes.
    if (m_written.empty()) {
        out.push_back({kListParam, "0:" + card});
    } else {
        // This leaves one written keypad naming the student. The card itself is exempt, since it
        // gets its student below.
        for (auto& [keypad, user] : m_written) {
            if (user == userId && keypad != card)
                user = kStale;
        }
        if (!m_written.count(card))
            out.push_back({kAddParam, card});
    }
    m_written[card] = userId;
    if (mode == Mode::kSingle || !mapping)
        return;
    // Example: K5 belongs to student 5 and is stale because 5 uses temporary card T. Giving T to
    // student 6 with kReplace frees 5, so K5 names 5 again, while 6's own keypad stays stale
    // because 6 is now on T.
    for (auto& [keypad, user] : m_written) {
        if (user != kStale)
            continue;
        const int owner = mapping->FindUser(keypad);
        const bool onTemp = std::any_of(m_temp.begin(), m_temp.end(),
                                        [owner](const auto& temp) { return temp.second == owner; });
        if (owner != 0 && !onTemp)
            user = owner;
    }
}

void CSunvoteCards::AddCard(const std::string& card, int userId, Mode mode, const CCTClassMapping* mapping) {
    // The exam status file keeps one card and its student per line, split at whitespace.
    if (card.empty() || card.size() > kMostCardChars || card.find_first_of(" \t\r\n") != std::string::npos)
        return;
    // The mutex is not recursive, so a writer that led back into this object while it was held
    // would deadlock.
    Writes writes;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        AddLocked(card, userId, mode, mapping, writes);
    }
    Flush(writes);
}

void CSunvoteCards::ClearTempCards(const CCTClassMapping* mapping) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_temp.clear();
    for (auto& [keypad, user] : m_written) {
        // Written cards without an owner in the class turn stale, as do all of them when there is
        // no mapping. The base's own list is not touched.
        const int owner = mapping ? mapping->FindUser(keypad) : 0;
        user = owner != 0 ? owner : kStale;
    }
}

void CSunvoteCards::WriteKeypadList(int classId, const CCTClassMapping* mapping) {
    Writes writes;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The remembered class starts at 0, so class 0 writes nothing on a fresh object.
        if (classId == m_nWrittenClass)
            return;
        m_nWrittenClass = classId;
        const std::vector<CCTStudentMapping> none;
        const std::vector<CCTStudentMapping>& students = mapping ? mapping->Students() : none;
        // Rounds up: 23 students need (23 + 9) / 10 = 3 groups. Students beyond the 20th group are
        // left out.
        const size_t groups = std::min(kMostGroups, (students.size() + kGroupSize - 1) / kGroupSize);
        for (size_t g = 0; g < groups; ++g) {
            std::string text = std::to_string(g) + ":";
            for (size_t i = g * kGroupSize; i < std::min(students.size(), (g + 1) * kGroupSize); ++i) {
                const CCTStudentMapping& student = students[i];
                if (student.keypadId.empty() || m_written.count(student.keypadId))
                    continue;
                text += student.keypadId + ",";
                m_written[student.keypadId] = student.userId;
            }
            // Drops the last comma, or the colon if no keypad was added. An empty group 12 shrinks
            // from "12:" to "12", so the size test skips it, while "0:x" with its three characters
            // is written.
            text.pop_back();
            if (text.size() > 2)
                writes.push_back({kListParam, text});
        }
        size_t room = kMostEntries - groups;
        const std::map<std::string, int> temp = m_temp;
        for (const auto& [card, user] : temp) {
            if (room-- == 0)
                break;
            // Runs after the class list so that a temporary card turns the student's own keypad
            // stale.
            AddLocked(card, user, Mode::kSingle, mapping, writes);
        }
    }
    Flush(writes);
}

void CSunvoteCards::ForgetWritten() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_written.clear();
    m_nWrittenClass = 0;
}

void CSunvoteCards::ForgetAll() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_written.clear();
    m_temp.clear();
    m_nWrittenClass = 0;
}

int CSunvoteCards::FindUser(const std::string& keypadId) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_written.find(keypadId);
    // A stale keypad returns kStale, not 0, so callers must treat both as no student.
    return found == m_written.end() ? 0 : found->second;
}

std::map<std::string, int> CSunvoteCards::TempCards() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_temp;
}

void CSunvoteCards::SetTempCards(const std::map<std::string, int>& cards) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Merges into the existing cards and sends nothing; WriteKeypadList passes them to the base.
    for (const auto& [card, user] : cards)
        m_temp[card] = user;
}

void CSunvoteCards::Flush(const Writes& writes) {
    if (!m_writer)
        return;
    for (const auto& [param, value] : writes)
        m_writer(param, value);
}
