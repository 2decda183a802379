#pragma once

// Which of the two client programs this process is. Each program's entry sets it before anything else
// runs; shared code that has a parent form asks it. Both programs link the same libraries, so there is
// no build-time switch.
enum class Edition { Student, Parent };

namespace vqEdition {

// Student until the program's entry says otherwise.
Edition Get();
bool IsParent();
// Called once by a program's entry, before the application object exists.
void Set(Edition edition);

// Tests only: the edition for the scope's lifetime, then the one before.
class ScopedForTest {
public:
    explicit ScopedForTest(Edition edition);
    ~ScopedForTest();
    ScopedForTest(const ScopedForTest&) = delete;
    ScopedForTest& operator=(const ScopedForTest&) = delete;

private:
    Edition m_previous;
};

}  // namespace vqEdition
