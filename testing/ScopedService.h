#pragma once

#include "runtime/vqServiceSlot.h"

namespace vqtest {

// A test registers its fakes the way the program registers its providers: for a scope, putting back the
// provider it replaced however the test leaves (a failed ASSERT returns early), so no test leaves a
// registration to a dead object behind for the tests after it.
template <class Service>
using ScopedService = vqServiceRegistration<Service>;

}  // namespace vqtest
