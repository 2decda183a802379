/*
 * Switches a plane between its own bytes and a holder's; a non-null m_shared selects the latter
 * for every reader.
 */
#include "ui/common/vqVideoPlane.h"

#include <utility>

void vqVideoPlane::assign(size_t count, char value) {
    assign(std::string(count, value));
}

void vqVideoPlane::assign(const char* bytes, size_t count) {
    assign(std::string(bytes, count));
}

void vqVideoPlane::assign(std::string bytes) {
    m_holder.reset();
    m_shared = nullptr;
    m_sharedSize = 0;
    m_own = std::move(bytes);
}

void vqVideoPlane::Share(std::shared_ptr<const void> holder, const unsigned char* bytes, size_t count) {
    // Swapping with an empty string gives up the old buffer, whereas clear() would usually keep
    // its capacity.
    std::string().swap(m_own);
    m_holder = std::move(holder);
    m_shared = reinterpret_cast<const char*>(bytes);
    m_sharedSize = count;
}
