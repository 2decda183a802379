#include "app/common/vqAppNameTable.h"

#include <gtest/gtest.h>

namespace {

TEST(AppNameTable, NamesIdsAndLabelsLookUpBothWays) {
    const struct {
        const char* name;
        int id;
        const char* label;
    } cases[] = {
        {"notice", 1005, "notice"},
        {"NOTICE", 1005, "notice"},
        {"ClassMoments", 1054, "ClassMoments"},
        {"classmoments", 1054, "ClassMoments"},
        {"mysetup", 14, "mysetup"},
        {"vqshelltool", 99999, "vqshelltool"},
        {"vqapp", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vqAppNameTable::IdOf(c.name), c.id);
        if (c.label) {
            EXPECT_STREQ(vqAppNameTable::NameOf(c.id), c.label);
            EXPECT_EQ(vqAppNameTable::LabelOf(c.id), c.label);
        }
    }
    EXPECT_EQ(vqAppNameTable::IdOf(nullptr), 0);
    EXPECT_EQ(vqAppNameTable::NameOf(5), nullptr);
    EXPECT_EQ(vqAppNameTable::LabelOf(5), "AppID:5");
}

TEST(AppNameTable, OnlyMarkedAppsChargeFees) {
    const struct {
        int id;
        bool fee;
    } cases[] = {
        {1068, true}, {1155, true}, {1165, true}, {1242, true}, {1040, false},
        {1005, false}, {11, false}, {5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(vqAppNameTable::IsFee(c.id), c.fee);
    }
}

}  // namespace
