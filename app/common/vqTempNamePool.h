#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Numbers of temporary file names ("tmp7.dat"): unique for the whole process while their holders keep
// them; a released number is handed out again after the ones already waiting. Any thread.
class vqTempNamePool {
public:
    int Take();
    // The number is the last run of digits in the path; a number not in use is ignored.
    void Release(const std::string& path);

private:
    std::mutex m_lock;
    std::deque<int> m_free;
    std::vector<int> m_inUse;
};
