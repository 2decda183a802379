#pragma once

#include <atomic>

namespace vqtest {

// A SQLite VFS over the default one whose writes fail, or kill the process, from a chosen write on, so a
// test can show what a store keeps when the disk fills, errs or the power goes in the middle of a commit.
// Register it once (install) and open the store with its name; the plan applies to every file opened
// through it. Writes are counted from the last plan.
class FailingSqliteVfs {
public:
    static constexpr const char* kName = "vqtest-failing";
    enum class Failure { None, Full, IoError, Kill };

    // Registers the VFS (once per process) and returns it with no failure planned.
    static FailingSqliteVfs& install();

    // The n-th write from now (1 = the next one) and every later one fail as planned.
    void failFromWrite(int n, Failure failure);
    void heal() { failFromWrite(0, Failure::None); }
    int writes() const { return writes_.load(); }

    // Called by the file methods: 0 to go on, else the SQLite code to return (or the process ends).
    int beforeWrite();

private:
    FailingSqliteVfs() = default;

    std::atomic<int> writes_{0};
    std::atomic<int> failFrom_{0};
    std::atomic<Failure> failure_{Failure::None};
};

}  // namespace vqtest
