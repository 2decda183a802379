/*
 * Makes ids and time values from the system clock. The id makers mix that clock with std::rand,
 * with a second clock reading, or with a call count and kernel random bytes. MakeRandomMd5Id
 * builds on MakeTimeHexString and hashes the result; the others stand alone.
 */
#include "runtime/vqIds.h"

#include "base/vqDigest.h"

#include <sys/random.h>
#include <sys/time.h>

#include <atomic>

#include <cstdio>
#include <cstdlib>

std::string MakeRandomId() {
    int r = 0;
    // A zero factor would turn the whole product into zero, so zero is drawn again here and zero
    // clock fields are skipped below.
    while (r == 0)
        r = std::rand();
    timeval now{};
    gettimeofday(&now, nullptr);
    // Unsigned arithmetic: the product is meant to wrap.
    uint64_t id = static_cast<uint64_t>(r);
    if (now.tv_sec != 0)
        id *= static_cast<uint64_t>(now.tv_sec);
    if (now.tv_usec != 0)
        id *= static_cast<uint64_t>(now.tv_usec);
    return std::to_string(id);
}

int64_t GetTimeMs() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

std::string MakeTimeHexString() {
    timeval now{};
    gettimeofday(&now, nullptr);
    uint32_t s = static_cast<uint32_t>(now.tv_sec);
    timeval after{};
    gettimeofday(&after, nullptr);
    uint32_t t = static_cast<uint32_t>(after.tv_sec);
    uint32_t u = static_cast<uint32_t>(after.tv_usec);
    char text[17];
    // Both products wrap at 32 bits, so each fits eight digits and the text fills the buffer with
    // its terminator: s = t = 3 and u = 5 give 0000000f00000009.
    std::snprintf(text, sizeof text, "%08x%08x", s * u, s * t);
    return text;
}

std::string MakeRandomMd5Id() {
    // The time alone repeats within a microsecond: a process-wide count and random bytes keep ids apart.
    static std::atomic<uint64_t> s_count{0};
    std::string seed = MakeTimeHexString();
    seed += std::to_string(s_count.fetch_add(1, std::memory_order_relaxed));
    unsigned char random[16] = {};
    if (getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random))
        seed.append(reinterpret_cast<const char*>(random), sizeof random);
    char hex[33];
    vq_md5_hex(seed.data(), static_cast<int>(seed.size()), hex);
    return hex;
}
