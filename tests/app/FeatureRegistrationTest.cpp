/*
 * Checks the bookkeeping of feature registrations, where a feature counts as present while its
 * registration object lives. Tests end a registration early by resetting an optional, then ask
 * which built features or screen slots are missing.
 */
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
    // The built names are separated by commas and empty entries are skipped. Missing names keep
    // the order of the list, so "login,chat,search,home" gives chat, then home.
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

// A feature with three screen slots: one filled, one left to tests, one whose screen the client lacks.
class SlotsRegistration : public vqFeatureRegistration {
public:
    // The first two checks read the object's fields through this when asked, so later changes
    // count. The third is always false, but its extra text marks a screen the client lacks, which
    // keeps it out of the list.
    SlotsRegistration() : vqFeatureRegistration("surveys") {
        AddScreenSlot("editor", [this] { return editorSet; });
        AddScreenSlot("view", [this] { return viewSet; });
        AddScreenSlot(
            "statistics", [] { return false; }, "the statistics");
    }
    bool editorSet = true;
    bool viewSet = false;
};

TEST(FeatureRegistration, ScreenSlotsLeftEmptyAreNamedUnlessTheirScreenIsNotInTheClient) {
    // Built in place, since the slot checks hold the object's address and a copy would still read
    // the original.
    std::optional<SlotsRegistration> surveys(std::in_place);
    EXPECT_EQ(vqFeatureRegistration::UnfilledScreens(), Folders{"surveys: view"});
    surveys->viewSet = true;
    surveys->editorSet = false;
    EXPECT_EQ(vqFeatureRegistration::UnfilledScreens(), Folders{"surveys: editor"}) << "read when asked";
    surveys.reset();
    EXPECT_TRUE(vqFeatureRegistration::UnfilledScreens().empty()) << "a registration gone";
}

}  // namespace
