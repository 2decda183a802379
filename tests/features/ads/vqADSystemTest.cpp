/*
 * Checks the parts of the ad system that need no server: the text form of zone keys, the device
 * mapping, and the reading of a configuration into slots and ordered providers. JSON texts go in
 * through one helper, and the slots are then looked up by id or key and inspected. The slots
 * belong to the system, so their pointers are used before it is cleared or released.
 */
#include "base/vqJson.h"
#include "features/ads/vqADProviderInfo.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AD::vqADSystem;

// The app takes at least four digits and the other three at least two each: 1044, 0, 1, 2 gives
// 1044 00 01 02. The widths are minimums, so 123456 and 100 are printed whole and the key grows.
TEST(AdZoneKey, PrintsThePageIdentityInItsFieldsAndWiderWhenAValueIsWider) {
    struct Case {
        unsigned app, sub, page, position;
        const char* key;
    } cases[] = {
        {1044, 0, 1, 2, "1044000102"},
        {11, 0, 0, 0, "0011000000"},
        {123456, 100, 7, 3,
         "12345610007"
         "03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqADSystem::zoneKey(c.app, c.sub, c.page, c.position), c.key) << c.app;
}

// Kinds 4 and 5 become 2, and 6 and 7 become 4. The rest of the table, including -1 and the
// out-of-range 8, falls back to 1.
TEST(AdDeviceType, MapsTheDeviceKindsTheServerKnows) {
    const int expected[][2] = {{4, 2}, {5, 2}, {6, 4}, {7, 4}, {2, 1}, {0, 1}, {3, 1}, {8, 1}, {-1, 1}};
    for (const auto& [kind, type] : expected)
        EXPECT_EQ(vqADSystem::deviceType(kind), type) << kind;
}

// False covers both a text that is not JSON and a configuration that was refused. The parsed reply
// ends with this call, so later checks see what the slots themselves hold.
bool Apply(vqADSystem& system, const char* text) {
    vqJson reply;
    return reply.parse(text) && system.applyConfig(&reply);
}

// Entries that are not objects are skipped without spoiling their neighbours. A width of 0 and an
// absent height both become 100, and a timeout is held between 0 and 60000.
TEST(AdZoneConfig, ReadsZonesWithTheirDefaultsAndSkipsWhatIsNotAZone) {
    vqADSystem* system = new vqADSystem();
    ASSERT_TRUE(Apply(*system, R"({"result":0,"data":[
        {"ZoneID":1,"ZoneKey":"0011000000","Width":0,"Priority":2,
         "providers":[{"ProviderType":1,"ProviderID":9},"text",{"ProviderType":0,"ProviderID":3}]},
        7, "zone", null,
        {"ZoneID":2,"ZoneKey":"0011000001","SlotType":4,"Width":50,"Height":60,"Timeout":2147483647},
        {"ZoneID":4,"Timeout":-3}]})"));
    AD::vqADSlot* first = system->findSlotByZoneID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 100);
    EXPECT_EQ(first->slotType, 0) << "a zone without a slot type is a launch zone";
    ASSERT_EQ(first->providers().size(), 1u) << "type 1 has no provider, a text is no entry";
    EXPECT_EQ(first->providers()[0]->providerId(), 3);
    EXPECT_EQ(system->findSlotByKey("0011000001"), system->findSlotByZoneID(2));
    EXPECT_EQ(system->findSlotByZoneID(2)->width, 50);
    EXPECT_EQ(system->findSlotByZoneID(2)->timeout, 60000) << "a cycle waits at most a minute";
    EXPECT_EQ(system->findSlotByZoneID(4)->timeout, 0);
    // The four numbers form the key 0011000000 of zone 1, which has priority 2. Position 5 matches
    // no zone and gives -1.
    EXPECT_EQ(system->getSlotPriority(11, 0, 0, 0), 2);
    EXPECT_EQ(system->getSlotPriority(11, 0, 0, 5), -1);

    // A later configuration keeps the zone it already holds under an id and adds the new ones.
    ASSERT_TRUE(Apply(*system, R"({"data":[{"ZoneID":1,"ZoneKey":"other","Priority":8},{"ZoneID":3}]})"));
    // The same address and the old priority 2, not 8, show that the second entry for id 1 was
    // dropped, not merged.
    EXPECT_EQ(system->findSlotByZoneID(1), first);
    EXPECT_EQ(first->priority, 2);
    EXPECT_NE(system->findSlotByZoneID(3), nullptr);

    // The data must be an array. A result field is not required here, as the configuration applied
    // just before had none.
    for (const char* notConfig : {R"({"data":{}})", R"({"data":"x"})", R"({"result":0})"})
        EXPECT_FALSE(Apply(*system, notConfig)) << notConfig;
    system->clear();
    EXPECT_EQ(system->findSlotByZoneID(1), nullptr);
    system->release();
}

TEST(AdZoneConfig, CutsAnOversizedConfigurationAndDropsAHugeKey) {
    std::string text = R"({"data":[{"ZoneID":1,"ZoneKey":")" + std::string(1 << 20, '7') + R"("})";
    // The ids run without gaps from 1 to kMaxZones + 49, so an id equals its place in the array
    // and the two lookups below sit on either side of the cut.
    for (unsigned id = 2; id < vqADSystem::kMaxZones + 50; ++id)
        text += R"(,{"ZoneID":)" + std::to_string(id) + "}";
    text += "]}";
    vqADSystem* system = new vqADSystem();
    ASSERT_TRUE(Apply(*system, text.c_str()));
    ASSERT_NE(system->findSlotByZoneID(1), nullptr);
    // The key of 1048576 characters is dropped whole, not shortened, and its zone stays.
    EXPECT_EQ(system->findSlotByZoneID(1)->zoneKey, "");
    EXPECT_NE(system->findSlotByZoneID(vqADSystem::kMaxZones), nullptr);
    EXPECT_EQ(system->findSlotByZoneID(vqADSystem::kMaxZones + 1), nullptr);
    system->release();
}

// Order keys far apart (an overflow of their difference in int) still order the providers.
TEST(AdProviderOrder, PutsGuaranteedEntriesLastAndOrdersEachGroupByOrderId) {
    // Provider 1 has a low order id but is guaranteed, so it goes last. The others follow
    // -2147483647, 3, 5, 2147483647, which gives 3, 5, 4, 2.
    vqADSystem* system = new vqADSystem();
    ASSERT_TRUE(Apply(*system, R"({"data":[{"ZoneID":1,"providers":[
        {"ProviderType":0,"ProviderID":1,"OrderID":1,"Guaranteed":true},
        {"ProviderType":0,"ProviderID":2,"OrderID":2147483647},
        {"ProviderType":0,"ProviderID":3,"OrderID":-2147483647},
        {"ProviderType":0,"ProviderID":4,"OrderID":5},
        {"ProviderType":0,"ProviderID":5,"OrderID":3}]}]})"));
    std::vector<int> order;
    for (const AD::vqADProviderInfo* provider : system->findSlotByZoneID(1)->providers())
        order.push_back(provider->providerId());
    EXPECT_EQ(order, (std::vector<int>{3, 5, 4, 2, 1}));
    system->release();
}

}  // namespace
