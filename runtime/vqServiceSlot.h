#pragma once

#include "runtime/vqServiceCatalog.h"

#include <atomic>
#include <tuple>
#include <utility>

// Where a lower layer finds a service that a higher subsystem implements and registers at start-up.
// Each interface names its provider in `kServiceName`. Until a provider is registered the interface's own
// defaults answer; the first such answer is logged once. Registration happens before the workers start;
// reading is safe from any thread.
template <class Service>
class vqServiceSlot {
public:
    static Service& get() {
        Service* registered = slot().load(std::memory_order_acquire);
        if (registered)
            return *registered;
        vqServiceCatalog::NoteDefaultAnswer(s_entry);
        return fallback();
    }
    // Null restores the defaults. The caller keeps ownership and unregisters before destroying it.
    static void set(Service* service) { exchange(service); }
    // Registers service and answers the provider it replaces (null for none).
    static Service* exchange(Service* service) {
        (void)s_entry;  // listed even when only ever registered
        return slot().exchange(service, std::memory_order_acq_rel);
    }

private:
    static bool isRegistered() { return slot().load(std::memory_order_acquire) != nullptr; }
    static std::atomic<Service*>& slot() {
        static std::atomic<Service*> registered{nullptr};
        return registered;
    }
    static Service& fallback() {
        static Service defaults;
        return defaults;
    }

    // Every interface a program links in is listed, so a start-up check can name those left without one.
    static inline vqServiceCatalog::Entry* const s_entry =
        vqServiceCatalog::Add(Service::kServiceName, &vqServiceSlot::isRegistered);
};

// Registers a provider for as long as it is in scope, then puts back the one it replaced.
template <class Service>
class vqServiceRegistration {
public:
    explicit vqServiceRegistration(Service* service) : m_pPrevious(vqServiceSlot<Service>::exchange(service)) {}
    explicit vqServiceRegistration(Service& service) : vqServiceRegistration(&service) {}
    ~vqServiceRegistration() { vqServiceSlot<Service>::set(m_pPrevious); }
    vqServiceRegistration(const vqServiceRegistration&) = delete;
    vqServiceRegistration& operator=(const vqServiceRegistration&) = delete;

private:
    Service* m_pPrevious;
};

// Registers one provider for each of the interfaces it implements, for as long as it is in scope.
template <class... Services>
class vqServiceRegistrations {
public:
    template <class Provider>
    explicit vqServiceRegistrations(Provider* provider)
        : m_registrations(static_cast<Services*>(provider)...) {}

private:
    std::tuple<vqServiceRegistration<Services>...> m_registrations;
};

// A provider that registers itself for the interfaces it implements for as long as it lives.
template <class Provider, class... Services>
class vqRegisteredProvider {
public:
    template <class... Args>
    explicit vqRegisteredProvider(Args&&... args) : m_provider(std::forward<Args>(args)...) {}
    Provider& get() { return m_provider; }

private:
    Provider m_provider;
    vqServiceRegistrations<Services...> m_registrations{&m_provider};
};
