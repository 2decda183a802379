#include "app/public/vqFeatureRegistration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Folders = std::vector<std::string>;

TEST(FeatureRegistration, TheBuiltFeaturesWithoutARegistrationAliveAreMissing) {
    vqFeatureRegistration login("login");
    std::optional<vqFeatureRegistration> search(std::in_place, "search");
    struct Case {
        const char* built;
        Folders missing;
    };
    const Case cases[] = {
        {"login,search", {}},
        {"login,chat,search,home", {"chat", "home"}},
        {"", {}},
        {",login,,", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqFeatureRegistration::Missing(c.built), c.missing) << c.built;

    search.reset();
    EXPECT_EQ(vqFeatureRegistration::Registered(), Folders{"login"});
    EXPECT_EQ(vqFeatureRegistration::Missing("login,search"), Folders{"search"}) << "a registration gone";
}

}  // namespace
