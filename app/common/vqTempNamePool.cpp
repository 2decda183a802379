#include "app/common/vqTempNamePool.h"

#include <algorithm>

namespace {

constexpr int kBatch = 10;
constexpr size_t kMaxDigits = 9;

// -1 when the path has no number that fits an int.
int LastNumberIn(const std::string& path) {
    size_t end = path.find_last_of("0123456789");
    if (end == std::string::npos)
        return -1;
    size_t begin = end;
    while (begin > 0 && path[begin - 1] >= '0' && path[begin - 1] <= '9')
        --begin;
    if (end + 1 - begin > kMaxDigits)
        return -1;
    return std::stoi(path.substr(begin, end + 1 - begin));
}

}  // namespace

int vqTempNamePool::Take() {
    std::lock_guard<std::mutex> lock(m_lock);
    // The free list is empty only while every number made so far is in use.
    if (m_free.empty()) {
        int made = static_cast<int>(m_inUse.size());
        for (int i = 1; i <= kBatch; ++i)
            m_free.push_back(made + i);
    }
    int number = m_free.front();
    m_free.pop_front();
    m_inUse.push_back(number);
    return number;
}

void vqTempNamePool::Release(const std::string& path) {
    int number = LastNumberIn(path);
    if (number < 0)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = std::find(m_inUse.begin(), m_inUse.end(), number);
    if (found == m_inUse.end())
        return;
    m_inUse.erase(found);
    m_free.push_back(number);
}
