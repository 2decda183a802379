#pragma once

#include "features/classroom/keypad/CCTClassMapping.h"

#include <functional>
#include <string>
#include <vector>

// The students of one class on the keypad set-up screen: bound (mapped members), unbound (members without
// a keypad, with proposed ids on a numbered receiver) and foreign (mapped students who are no members).
class CClassSetupRoster {
public:
    enum class Keypads { kNumbered, kOwnIds };
    enum class Applied { kRedrawUnbound, kAlreadyBound, kSave };

    // members in any order; mapping null when the class has none.
    void Build(std::vector<int> members, const CCTClassMapping* mapping, Keypads keypads);
    // Gives the student the keypad and moves whoever held it; mapping null for a class without one.
    Applied ApplyKeypad(int userId, const std::string& keypadId, CCTClassMapping* mapping, Keypads keypads);
    // Fills a new mapping from the unbound students; false when a receiver with own ids has none set.
    bool BindAll(CCTClassMapping& mapping, Keypads keypads);
    // Bound then unbound students: the name, two spaces, the keypad id, CR LF.
    std::string ExportText(const std::function<std::string(int userId)>& nameOf) const;

    const std::vector<CCTStudentMapping>& Bound() const { return m_bound; }
    const std::vector<CCTStudentMapping>& Unbound() const { return m_unbound; }
    const std::vector<CCTStudentMapping>& Foreign() const { return m_foreign; }
    // The record of the student on any list; null when none.
    const CCTStudentMapping* Find(int userId) const;

private:
    CCTStudentMapping* FindIn(std::vector<CCTStudentMapping>& list, int userId);
    void RemoveFrom(std::vector<CCTStudentMapping>& list, int userId);
    void ApplyOwnId(const CCTStudentMapping& edited, CCTClassMapping& mapping);

    std::vector<CCTStudentMapping> m_bound;
    std::vector<CCTStudentMapping> m_unbound;
    std::vector<CCTStudentMapping> m_foreign;
};
