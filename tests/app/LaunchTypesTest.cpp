/*
 * Checks the launch type registry through scoped registrations: the constructor puts a factory in
 * place for its type, Find reads it back, and the end of the scope restores what stood there
 * before.
 */
#include "app/public/vqLaunchTypes.h"

#include <gtest/gtest.h>

namespace {

// Only the addresses of these two factories are compared; the tests call neither, so null is
// enough.
AppLaunchDelegate* makeFirst() {
    return nullptr;
}
AppLaunchDelegate* makeSecond() {
    return nullptr;
}

TEST(LaunchTypes, ARegistrationHoldsItsTypeForItsScopeAndPutsBackTheOneItReplaced) {
    {
        vqLaunchTypeRegistration first(5, {&makeFirst});
        EXPECT_EQ(vqLaunchTypes::Find(5).makeDelegate, &makeFirst);
        {
            vqLaunchTypeRegistration second(5, {&makeSecond});
            EXPECT_EQ(vqLaunchTypes::Find(5).makeDelegate, &makeSecond);
            EXPECT_EQ(vqLaunchTypes::Find(4).makeDelegate, nullptr);
        }
        EXPECT_EQ(vqLaunchTypes::Find(5).makeDelegate, &makeFirst);
    }
    EXPECT_EQ(vqLaunchTypes::Find(5).makeDelegate, nullptr);
}

// Type 1 is the normal client, built in; nothing else is a mode.
TEST(LaunchTypes, OnlyTheModeTypesTwoToSixCanBeRegistered) {
    // The refused values include both neighbours of the range, 1 and 7; Find then gives a null
    // factory.
    for (int type : {-1, 0, 1, 7}) {
        SCOPED_TRACE(type);
        vqLaunchTypeRegistration registration(type, {&makeFirst});
        EXPECT_EQ(vqLaunchTypes::Find(type).makeDelegate, nullptr);
    }
    for (int type : {2, 6}) {
        SCOPED_TRACE(type);
        vqLaunchTypeRegistration registration(type, {&makeFirst});
        EXPECT_EQ(vqLaunchTypes::Find(type).makeDelegate, &makeFirst);
    }
}

}  // namespace
