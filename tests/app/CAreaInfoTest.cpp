/*
 * Checks the records of a region tree with nation, province, city and county levels. The fixture
 * builds areas from JSON and keeps them until the test ends, and the tests compare areas by their
 * ids, then link them into a tree to check names, look-ups and sorting. Parsing depends on a word
 * from the installed text table, so the table must be in place before an area is made.
 */
#include "app/public/CAreaInfo.h"

#include "base/vqJson.h"
#include "testing/AppTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AreaInfoTest : public vqtest::AppTestFixture {
protected:
    // An area whose name contains this word is marked as directly administered.
    void SetUp() override { installTextTables(R"({"RscStrings":{"common_zhishu":"Direct"}})"); }
    void TearDown() override {
        // Drops the reference that came with new; links made by a test through AddChild are not
        // undone here.
        for (CAreaInfo* area : made)
            area->release();
    }
    CAreaInfo* area(int id, int level, int province, int city, const std::string& name) {
        vqJson json;
        json.setInt("area_id", id);
        json.setInt("area_type", level);
        json.setInt("province_id", province);
        json.setInt("city_id", city);
        json.setString("area_name", name.c_str());
        auto* made_ = new CAreaInfo();
        // The result is not checked, so an area that was refused would still be returned.
        made_->ParseJson(&json);
        made.push_back(made_);
        return made_;
    }
    std::vector<CAreaInfo*> made;
};

// The codes are 0 for the same area, 1 when the first contains the second, 2 for the reverse and 3
// for neither. Nothing is linked by AddChild, so the answer must come from ids and levels alone.
TEST_F(AreaInfoTest, RelationsFollowTheLevels) {
    CAreaInfo* province = area(440000, 1, 440000, 0, "Guang");
    CAreaInfo* city = area(440100, 2, 440000, 440100, "Zhou");
    CAreaInfo* county = area(440103, 3, 440000, 440100, "Li");
    CAreaInfo* otherCounty = area(440104, 3, 440000, 440100, "Yue");
    CAreaInfo* elsewhere = area(450103, 3, 450000, 450100, "Far");
    CAreaInfo nation;
    // Set by hand, because parsing refuses the nation.
    nation.m_nId = 0;
    nation.m_nLevel = 0;
    struct Case {
        const CAreaInfo* a;
        const CAreaInfo* b;
        int relation;
    } cases[] = {
        {province, county, 1},   {county, province, 2},   {county, otherCounty, 3},
        {county, county, 0},     {city, county, 1},       {city, elsewhere, 3},
        {&nation, elsewhere, 1}, {elsewhere, &nation, 2}, {province, elsewhere, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a->GetRelation(*c.b), c.relation) << c.a->m_nId << " to " << c.b->m_nId;
}

TEST_F(AreaInfoTest, ParsingRejectsTheNationAndNamelessAreasAndMarksDirectOnes) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"area_id":0,"area_type":0,"area_name":"Nation"})"));
    CAreaInfo rejected;
    EXPECT_FALSE(rejected.ParseJson(&json));
    CAreaInfo* direct = area(110000, 1, 110000, 0, "Bei Direct City");
    EXPECT_TRUE(direct->m_bDirectlyAdministered);
    EXPECT_TRUE(direct->IsSpecialProvince());
    vqJson nameless;
    ASSERT_TRUE(nameless.parse(R"({"area_id":5,"area_type":1})"));
    EXPECT_FALSE(rejected.ParseJson(&nameless));
    // Without the word in the table even an ordinary named area is refused.
    installTextTables(R"({"RscStrings":{}})");
    vqJson plain;
    ASSERT_TRUE(plain.parse(R"({"area_id":5,"area_type":1,"area_name":"A"})"));
    EXPECT_FALSE(rejected.ParseJson(&plain));
}

TEST_F(AreaInfoTest, FullNamesSortingAndLookUps) {
    CAreaInfo* root = area(0, 1, 0, 0, "Nation");
    // Parsed as a level 1 area to get its name, then turned into the nation. Its name is left out
    // of the full names below it.
    root->m_nId = 0;
    root->m_nLevel = 0;
    CAreaInfo* province = area(440000, 1, 440000, 0, "Guang");
    CAreaInfo* city = area(440100, 2, 440000, 440100, "Zhou");
    CAreaInfo* county = area(440103, 3, 440000, 440100, "Li");
    root->AddChild(province);
    province->AddChild(city);
    city->AddChild(county);
    EXPECT_EQ(county->GetFullName(), "GuangZhouLi");
    EXPECT_EQ(root->GetFullName(), "Nation");
    EXPECT_EQ(root->FindById(440103), county);
    EXPECT_EQ(root->FindChildByProvince(440000), province);
    EXPECT_EQ(province->FindChildByCity(440100), city);
    EXPECT_EQ(county->GetCountyId(), 440103);
    EXPECT_EQ(city->GetCountyId(), 0);
    EXPECT_EQ(province->GetCityId(), 0);

    CAreaInfo* b = area(1, 2, 440000, 1, "B");
    CAreaInfo* a = area(2, 2, 440000, 2, "A Direct");
    CAreaInfo* c = area(3, 2, 440000, 3, "C");
    province->AddChild(a);
    province->AddChild(c);
    province->AddChild(b);
    // Sorting starts at the root but must reach the province's children. "A Direct" comes last
    // although its name sorts first, and m_nOrder counts from 1.
    root->SortChildren();
    ASSERT_EQ(province->Children().size(), 4u);
    EXPECT_EQ(province->Children()[0], b);
    EXPECT_EQ(province->Children()[1], c);
    EXPECT_EQ(province->Children()[2], city);
    EXPECT_EQ(province->Children()[3], a);
    EXPECT_EQ(b->m_nOrder, 1);
    EXPECT_EQ(a->m_nOrder, 4);
}

}  // namespace
