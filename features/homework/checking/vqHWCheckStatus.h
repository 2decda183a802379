#pragma once

#include <unordered_set>
#include <vector>

class vqJson;

// Who of a class has read and submitted one homework, from the "hwstu" object of the homework
// information: eight lists of student ids. Each list holds each id above 0 once, in reply order; the
// readers are taken out of the students who have not read.
class vqHWCheckStatus {
public:
    enum List {
        kNotRead,
        kRead,
        kReadNotSubmit,
        kSubmitted,
        kNormalRead,
        kNormalSubmit,
        kOverdueRead,
        kOverdueSubmit,
        kListCount
    };

    // False, with every list empty, without an object "hwstu" in data.
    bool Read(vqJson* data);
    const std::vector<int>& Get(List list) const { return lists[list]; }
    bool IsLateReader(int uid) const { return lateReaders.count(uid) != 0; }
    bool IsLateSubmitter(int uid) const { return lateSubmitters.count(uid) != 0; }
    // Students who have not read plus readers; never 0, so that shares can divide by it.
    int Total() const;

    // Raises a class's "cnt_read" and "cnt_submit" to the distinct readers and submitters of the reply,
    // at most "cnt_stu", never lowering them. True when one changed.
    static bool CorrectClassCounts(vqJson* classEntry, vqJson* hwstu);

    // The distinct ids above 0 of an array (none when it is not one), in order.
    static std::vector<int> DistinctIds(vqJson* object, const char* key);

private:
    std::vector<int> lists[kListCount];
    std::unordered_set<int> lateReaders;
    std::unordered_set<int> lateSubmitters;
};
