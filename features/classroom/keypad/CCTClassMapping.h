#pragma once

#include <string>
#include <vector>

class vqJson;

// One student's keypad.
struct CCTStudentMapping {
    int userId = 0;
    std::string keypadId;

    // "u" the user, "os" the keypad id, or a non-zero "o" in decimal when "os" is missing or empty.
    static CCTStudentMapping FromJson(vqJson* json);
    bool IsValid() const { return userId > 0 && !keypadId.empty(); }
};

// Which keypad belongs to which student of one class; the students are kept in keypad-id byte order.
class CCTClassMapping {
public:
    explicit CCTClassMapping(int classId = 0) : m_nClassId(classId) {}

    // False without a non-zero "classid"; invalid students are skipped.
    bool ReadJson(vqJson* json);
    // {"classid", "list": [{"u", "os"}, ...]}
    void WriteJson(vqJson* out) const;

    // Keeps the order; an invalid mapping is not added.
    void Add(const CCTStudentMapping& student);
    void Clear() { m_students.clear(); }
    // The first student holding exactly that keypad id, 0 when none.
    int FindUser(const std::string& keypadId) const;
    // Empty when the user has no keypad here.
    std::string FindKeypad(int userId) const;
    bool RemoveUser(int userId);

    int GetClassId() const { return m_nClassId; }
    const std::vector<CCTStudentMapping>& Students() const { return m_students; }

private:
    int m_nClassId;
    std::vector<CCTStudentMapping> m_students;
};
