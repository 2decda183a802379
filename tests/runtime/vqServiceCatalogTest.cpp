/*
 * Checks that the catalog lists a service interface exactly while it has no provider, using an
 * interface private to this test so that other registrations cannot disturb it.
 */
#include "runtime/vqServiceCatalog.h"
#include "runtime/vqServiceSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CatalogProbe {
public:
    static constexpr const char* kServiceName = "CatalogProbe";
    virtual ~CatalogProbe() = default;
    // This base answer of 0 is what the slot gives when no provider is registered.
    virtual int Answer() { return 0; }
};

class ProbeProvider : public CatalogProbe {
public:
    explicit ProbeProvider(int value) : value_(value) {}
    int Answer() override { return value_; }

private:
    int value_;
};

bool Listed(const char* name) {
    std::vector<std::string> names = vqServiceCatalog::Unregistered();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ServiceCatalog, ListsAnInterfaceOnlyWhileNoProviderIsRegistered) {
    EXPECT_EQ(vqServiceSlot<CatalogProbe>::get().Answer(), 0);
    EXPECT_TRUE(Listed("CatalogProbe"));
    {
        ProbeProvider provider(7);
        // Declared after the provider, so it is destroyed first and never refers to a dead object.
        vqServiceRegistration<CatalogProbe> registration(&provider);
        EXPECT_EQ(vqServiceSlot<CatalogProbe>::get().Answer(), 7);
        EXPECT_FALSE(Listed("CatalogProbe"));
    }
    EXPECT_TRUE(Listed("CatalogProbe"));
    EXPECT_EQ(vqServiceSlot<CatalogProbe>::get().Answer(), 0);
}

}  // namespace
