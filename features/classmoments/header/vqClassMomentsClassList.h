#pragma once

#include <cstddef>
#include <vector>

class CFriendUserInfo;
class CGroupInfo;

// One class the class moments screen can show, with how the user belongs to it.
struct vqClassMomentsClassEntry {
    enum Role { kOwnClass = 0, kChildsClass = 1, kTaught = 2, kTaughtAndChilds = 3, kGiven = 10 };
    int classId = 0;
    int role = kOwnClass;
    bool operator==(const vqClassMomentsClassEntry&) const = default;
};

// The classes of the user that the screen switches between: a pupil's own classes, a teacher's taught
// classes (graduated ones grouped behind one entry when there are four or more) and the classes of the
// user's children; or only the class the screen was opened for.
class vqClassMomentsClassList {
public:
    static constexpr int kClassForm = 201;
    static constexpr int kGraduatedForm = 210;
    static constexpr int kChildRelation = 201;
    static constexpr int kHeadTeacherRole = 0x20;
    // Fewer graduated classes than this join the list as ordinary entries.
    static constexpr size_t kGroupedGraduates = 4;

    static vqClassMomentsClassList Build(int givenClassId, int userRole,
                                         const std::vector<CGroupInfo*>& zones,
                                         const std::vector<CFriendUserInfo*>& contacts);

    const std::vector<vqClassMomentsClassEntry>& entries() const { return m_entries; }
    const std::vector<vqClassMomentsClassEntry>& graduated() const { return m_graduated; }
    // The entry shown first: the first class the user is head teacher of, else the first; -1 when empty.
    int firstIndex(const std::vector<CGroupInfo*>& zones) const;
    // The entry of that class; null when the list has none.
    const vqClassMomentsClassEntry* find(int classId) const;

private:
    void addChildrensClasses(const std::vector<CFriendUserInfo*>& contacts);

    std::vector<vqClassMomentsClassEntry> m_entries;
    std::vector<vqClassMomentsClassEntry> m_graduated;
};
