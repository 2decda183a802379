#pragma once

#include <string>
#include <vector>

// One value of a dictionary of personal information (political states, titles, education levels, ...).
struct vqDictItem {
    int value = 0;
    std::string name;
};

// A teaching subject of a school stage (2 primary, 4 junior, 16 senior).
struct vqSubjectItem {
    int stage = 0;
    int value = 0;
    bool lastInStage = false;
    std::string name;
};

// The screen that holds a teacher's subjects: all of them, the chosen ones and the row that shows them.
class vqSubjectChoiceOwner {
public:
    virtual ~vqSubjectChoiceOwner() = default;
    virtual const std::vector<vqSubjectItem>& GetSubjectList() const = 0;
    virtual const std::vector<const vqSubjectItem*>& GetSelectedSubjects() const = 0;
    // Replaces the chosen subjects (items of the list, in list order) and shows them in their row.
    virtual void SetSelectedSubjects(std::vector<const vqSubjectItem*> subjects) = 0;
};
