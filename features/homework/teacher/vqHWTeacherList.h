#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d {
class CCArray;
}
class vqHWTeacherHomework;
class vqJsonNode;

// The state of one paged list of the teacher's view (published, class or managed homework): the homework
// received so far, the page to ask next, how many were turned into rows, and the load number.
//
// A reply carries the load number it was asked under and is dropped once the list was loaded again (pull
// to refresh, a kind or filter change), so homework of an earlier load never mixes in. Each homework turned
// into rows takes the next number of a sequence that only grows until the list is loaded again: keys stay
// unique after a delete, and a delete lowers the shown count with the cache, so no homework of a later page
// is skipped or shown twice.
class vqHWTeacherList {
public:
    static constexpr int kOpenKeyBase = 1001;
    static constexpr int kClosedKeyBase = 100001;

    explicit vqHWTeacherList(int kind);
    ~vqHWTeacherList();
    vqHWTeacherList(const vqHWTeacherList&) = delete;
    vqHWTeacherList& operator=(const vqHWTeacherList&) = delete;

    int kind() const { return m_kind; }
    // From page 1: the next reply of this load replaces the rows.
    void StartLoad();
    int load() const { return m_load; }
    bool IsCurrent(int load) const { return load == m_load; }
    // Takes the reset of this load once: true for the first reply.
    bool TakeReset();
    // Copies every object element with an "hw_id" not cached yet; answers how many were added.
    int Append(const std::vector<vqJsonNode*>& elements);
    // The cached homework not yet turned into rows, in order; each is counted as shown.
    std::vector<vqHWTeacherHomework*> TakeUnshown();
    // The next row key of an open or a closed homework.
    int TakeKey(bool open);
    // Drops the cached homework of the id; false when none is cached.
    bool Remove(const std::string& id);
    bool empty() const;
    int size() const;
    vqHWTeacherHomework* at(int index) const;

    int pageNumber = 1;
    int requestedPage = 1;
    // Replies of the class list's two sections since its load.
    int replies = 0;

private:
    int m_kind;
    int m_load = 0;
    bool m_reset = true;
    int m_shown = 0;
    int m_sequence = 0;
    cocos2d::CCArray* m_cache;  // retained, of vqHWTeacherHomework
    std::unordered_set<std::string> m_ids;
};
