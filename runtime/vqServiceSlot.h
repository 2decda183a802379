#pragma once

#include <atomic>

// Where a lower layer finds a service that a higher subsystem implements and registers at start-up.
// Until something is registered the interface's own defaults answer (they do nothing and show nothing).
// Registration happens before the workers start; reading is safe from any thread.
template <class Service>
class vqServiceSlot {
public:
    static Service& get() {
        Service* registered = slot().load(std::memory_order_acquire);
        return registered ? *registered : fallback();
    }
    // Null restores the defaults. The caller keeps ownership and unregisters before destroying it.
    static void set(Service* service) { slot().store(service, std::memory_order_release); }
    // Registers `service` and answers the provider it replaces (null when the defaults answered).
    static Service* exchange(Service* service) { return slot().exchange(service, std::memory_order_acq_rel); }

private:
    static std::atomic<Service*>& slot() {
        static std::atomic<Service*> registered{nullptr};
        return registered;
    }
    static Service& fallback() {
        static Service defaults;
        return defaults;
    }
};
