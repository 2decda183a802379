#pragma once

#include <cstddef>

namespace os {

// Anonymous memory that starts on a huge-page boundary and is advised for huge pages, for large
// short-lived structures: where the system grants them, each 2 MiB costs one page fault instead of 512.
// Where it does not (huge pages off, none free), the same memory comes in small pages.
class HugePages {
public:
    static constexpr std::size_t kPageSize = std::size_t{2} << 20;

    // At least bytes of zeroed memory, readable and writable; null when none can be mapped. Only whole
    // huge pages inside the region can be huge, so callers ask for multiples of kPageSize where they can.
    static void* map(std::size_t bytes);
    // Returns a region from map(), given the same bytes.
    static void unmap(void* region, std::size_t bytes);
};

}  // namespace os
