/*
 * Writes small JSON files into a temporary home, loads them through AreaListFile and reads them
 * back through its typed getters. A member that is missing or of another type reads as 0, an empty
 * string or a null array. A successful Load replaces the held document, a failed one leaves it in
 * place, and Release empties it.
 */
#include "ui/common/AreaListFile.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

TEST(AreaListFile, MembersOfTheWrongTypeOrMissingGiveDefaults) {
    vqtest::TempHome home;
    const std::string path =
        home.writeFile("areas.json", R"({"version":3,"count":"7","area_name":"北京","data":[{"id":11}]})").string();
    AreaListFile areas;
    ASSERT_TRUE(areas.Load(path.c_str()));
    EXPECT_EQ(areas.GetInt("version"), 3);
    EXPECT_EQ(areas.GetInt("count"), 0) << "a string";
    EXPECT_EQ(areas.GetInt("missing"), 0);
    EXPECT_STREQ(areas.GetAreaName(), "北京");
    ASSERT_NE(areas.GetDataArray(), nullptr);
    EXPECT_EQ(areas.GetDataArray()->Size(), 1u);

    // Loading into the same object shows that nothing of the first document shines through: the
    // numeric area_name reads as empty, not as the earlier name.
    const std::string odd = home.writeFile("odd.json", R"({"area_name":5,"data":{"id":1}})").string();
    ASSERT_TRUE(areas.Load(odd.c_str()));
    EXPECT_STREQ(areas.GetAreaName(), "");
    EXPECT_EQ(areas.GetDataArray(), nullptr);
    areas.Release();
    EXPECT_STREQ(areas.GetAreaName(), "");
    EXPECT_EQ(areas.GetInt("version"), 0);
}

TEST(AreaListFile, AFileThatDoesNotParseKeepsThePreviousDocument) {
    vqtest::TempHome home;
    const std::string good = home.writeFile("areas.json", R"({"area_name":"上海"})").string();
    AreaListFile areas;
    ASSERT_TRUE(areas.Load(good.c_str()));
    // An unclosed object, an array as the root, an empty file and brackets nested 100000 deep.
    for (const std::string& bad : {std::string(R"({"area_name":"x")"), std::string("[1,2]"), std::string(""),
                                   std::string(100000, '[')}) {
        const std::string path = home.writeFile("bad.json", bad).string();
        EXPECT_FALSE(areas.Load(path.c_str())) << bad.substr(0, 20);
        EXPECT_STREQ(areas.GetAreaName(), "上海");
    }
    EXPECT_FALSE(areas.Load((home.root() / "missing.json").string().c_str()));
    EXPECT_STREQ(areas.GetAreaName(), "上海");
}
