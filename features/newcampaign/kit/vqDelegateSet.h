#pragma once

#include <set>
#include <vector>

// The listeners of a broadcast, ordered by address. A broadcast walks the set as it was when it began and
// skips a listener removed meanwhile, which may already be gone.
template <typename Delegate>
class vqDelegateSet {
public:
    void add(Delegate* delegate) {
        if (delegate)
            m_delegates.insert(delegate);
    }
    void remove(Delegate* delegate) { m_delegates.erase(delegate); }
    template <typename Call>
    void notify(Call call) const {
        const std::vector<Delegate*> walk(m_delegates.begin(), m_delegates.end());
        for (Delegate* delegate : walk) {
            if (m_delegates.count(delegate))
                call(*delegate);
        }
    }

private:
    std::set<Delegate*> m_delegates;
};
