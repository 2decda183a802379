#pragma once

#include "runtime/vqServiceSlot.h"

namespace vqtest {

// Registers a provider of `Service` for the lifetime of this object and puts the provider it replaced
// back when it leaves scope, however the test leaves it (a failed ASSERT returns early), so no test can
// leave a registration to a dead object behind for the tests after it.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service* provider) : previous_(vqServiceSlot<Service>::exchange(provider)) {}
    explicit ScopedService(Service& provider) : ScopedService(&provider) {}
    ~ScopedService() { vqServiceSlot<Service>::exchange(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

}  // namespace vqtest
