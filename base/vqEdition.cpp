#include "base/vqEdition.h"

#include <atomic>

namespace {

// Set before any worker starts and read-only afterwards; atomic so that readers on workers stay sound.
std::atomic<Edition> g_edition{Edition::Student};

}  // namespace

namespace vqEdition {

Edition Get() {
    return g_edition.load(std::memory_order_relaxed);
}

bool IsParent() {
    return Get() == Edition::Parent;
}

void Set(Edition edition) {
    g_edition.store(edition, std::memory_order_relaxed);
}

ScopedForTest::ScopedForTest(Edition edition) : m_previous(Get()) {
    Set(edition);
}

ScopedForTest::~ScopedForTest() {
    Set(m_previous);
}

}  // namespace vqEdition
