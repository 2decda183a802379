#pragma once

#include "base/vqJson.h"

#include <memory>
#include <string>

class CLCListView;

enum ScoreTargetKind { kScoreTargetStudent = 0, kScoreTargetClass = 1, kScoreTargetSchool = 2 };

// Whose scores one page shows: a pupil, a class or a school, with the page's list state. The lists and the
// filter are borrowed from the screen and its cache, except in a clone, which owns copies of them.
class vqScoreQueryTarget {
public:
    static constexpr int kNoClass = 1;
    static constexpr int kChildNoClass = 4;
    static constexpr int kLoadFailed = 8;

    vqScoreQueryTarget() = default;
    vqScoreQueryTarget(const vqScoreQueryTarget&) = delete;
    vqScoreQueryTarget& operator=(const vqScoreQueryTarget&) = delete;

    std::unique_ptr<vqScoreQueryTarget> Clone() const;
    // Gives a clone its own copies of the source's subject and exam kind lists that it still lacks; true
    // once it has both.
    bool CopyMissingLists(const vqScoreQueryTarget& source);
    // "uid#%d", "cid#%d" or "sid#%d".
    std::string Key() const;
    // The key of its subject and exam kind lists: "s%d" for a school, else "c%d" of the class.
    std::string ListKey() const;
    std::string Name() const;

    int nextPageIndex = 1;
    int studentId = 0;
    int classId = 0;
    int schoolId = 0;
    std::string studentName;
    std::string className;
    std::string thirdName;
    int targetKind = kScoreTargetStudent;
    CLCListView* pageList = nullptr;
    vqJson* subjectList = nullptr;
    vqJson* examTypeList = nullptr;
    vqJson* filter = nullptr;
    vqJson extra;
    int targetFlags = 0;
    // The exam list request last sent: replies of an older one are dropped; one page at a time.
    int requestGeneration = 0;
    bool pageRequestOut = false;
    // Whether the list shown has a page after the last one read: a short page ends it.
    bool morePages = false;

private:
    std::unique_ptr<vqJson> m_ownedSubjects;
    std::unique_ptr<vqJson> m_ownedExamTypes;
    std::unique_ptr<vqJson> m_ownedFilter;
};
