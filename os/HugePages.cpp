#include "os/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace os {

namespace {

std::size_t smallPageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundedToSmallPages(std::size_t bytes) {
    const std::size_t page = smallPageSize();
    return (bytes + page - 1) / page * page;
}

}  // namespace

void* HugePages::map(std::size_t bytes) {
    // A size the rounding or the boundary's slack would wrap past the top is refused, not mapped small.
    if (bytes == 0 || bytes > SIZE_MAX - 2 * kPageSize) {
        return nullptr;
    }
    const std::size_t length = roundedToSmallPages(bytes);
    // Map a huge page more than asked and cut the ends away, so the region starts on a boundary.
    const std::size_t reserved = length + kPageSize;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    char* region = start + ((kPageSize - address % kPageSize) % kPageSize);
    if (region > start) {
        munmap(start, static_cast<std::size_t>(region - start));
    }
    char* end = region + length;
    if (start + reserved > end) {
        munmap(end, static_cast<std::size_t>(start + reserved - end));
    }
    // Refused only where the system has no huge pages; small pages serve the same.
    madvise(region, length, MADV_HUGEPAGE);
    return region;
}

void HugePages::unmap(void* region, std::size_t bytes) {
    if (region != nullptr) {
        munmap(region, roundedToSmallPages(bytes));
    }
}

}  // namespace os
