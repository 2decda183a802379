/*
 * Checks the file names and CSV lines of a campaign export as exact text, so a changed separator,
 * quote or column order shows at once. The fixture loads the text tables before each test, since
 * the expected titles come from them. Detail lines are built straight from a JSON element, while
 * work list lines need a parsed work item and the resolver that supplies its names.
 */
#include "features/newcampaign/export/vqCampaignExportTables.h"

#include "base/vqJson.h"
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignWorkItem.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The shipped text tables, so the column titles are the ones users read.
class CampaignExportTables : public ::testing::Test {
protected:
    CampaignExportTables() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // Without VQ_SOURCE_DIR the path is relative to the working directory, so the tests must
        // then start in the source root.
        std::ifstream in(std::string(source ? source : ".") + "/res/TextTables.json");
        std::stringstream text;
        text << in.rdbuf();
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(text.str().c_str());
        vqSetTextTables(std::move(tables));
    }
    // Takes the tables away again, so that no later test in the process reads them by accident.
    ~CampaignExportTables() override { vqSetTextTables(nullptr); }
};

TEST_F(CampaignExportTables, FileNamesAreMadeSafeWithTheirDefaults) {
    struct Case {
        const char* campaign;
        const char* scope;
        const char* page;
        const char* table;
    };
    // An empty campaign name gives main.html whatever the scope, and "..." ends up empty too. In
    // "Art: 2027/28" the colon and the slash each become a space, hence the two spaces after Art.
    const Case cases[] = {
        {"", "Class 1", "main.html", "detail.csv"},
        {"...", "", "main.html", "detail.csv"},
        {"Spring", "", "Spring-.html", "Spring-_detail.csv"},
        {"Art: 2027/28", "../../etc", "Art  2027 28-etc.html", "Art  2027 28-etc_detail.csv"},
        {"<script>\"x\"", "a|b", "script  x-a b.html", "script  x-a b_detail.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vqCampaignExportTables::PageFileName(c.campaign, c.scope), c.page) << c.campaign;
        EXPECT_EQ(vqCampaignExportTables::TableFileName(c.campaign, c.scope), c.table) << c.campaign;
    }
    // Uncut, the name would have 400 + 2 + 5 = 407 characters. The cut to 255 spares the
    // extension, which leaves 250 for the rest.
    const std::string longName(400, 'n');
    const std::string page = vqCampaignExportTables::PageFileName(longName, "s");
    EXPECT_EQ(page.size(), 255u);
    EXPECT_EQ(page.substr(page.size() - 5), ".html");
}

TEST_F(CampaignExportTables, TheDetailTableHoldsTheSixteenColumns) {
    EXPECT_EQ(vqCampaignExportTables::DetailHeader(),
              "Work id,Name,Account,school,Class,Title,Description,Instructor,Kind of work,Document,"
              "Parent's phone,User id,province,city,county,State\r\n");
    struct Case {
        // An unreadable remark leaves the kind empty, but a readable one with the unknown type 99
        // counts as Text. A missing user id is written as 0.
        const char* element;
        // Commas in title and description turn into spaces, while quotes in a name are doubled. A
        // text starting with = or - gets an apostrophe, so a spreadsheet does not take it for a
        // formula; the phone's + and the user id -3 stay as they are.
        const char* line;
    };
    // The state "online" is the shared text, which begins with a space.
    const Case cases[] = {
        {R"({"ua_id":7,"name":"Ann","login_name":"ann01","sch_name":"North","class_name":"1A","title":"a,b",)"
         R"("note":"=SUM(A1),x","instructor":"Li","remark":"{\"main\":{\"type\":21},\"attachment\":{\"doclist\":)"
         R"([{\"rsc\":\"d 1/x.pdf\"}]}}","p_mobile":"+8613800000000","user_id":-3,"province":"P","city":"C",)"
         R"("county":"K","active_state":4})",
         "7,Ann,ann01,North,1A,a b,'=SUM(A1) x,Li,Picture,http://files/rest/dl/d%201%2Fx.pdf,+8613800000000,-3,P,C,"
         "K,Deleted\r\n"},
        {R"({"ua_id":8,"name":"-1","remark":"{\"main\":{\"type\":30}}","active_state":2})",
         "8,'-1,,,,,,,Video,,,0,,,, online\r\n"},
        {R"({"ua_id":9,"name":"Bo \"B\"","remark":"not json"})", "9,\"Bo \"\"B\"\"\",,,,,,,,,,0,,,, online\r\n"},
        {R"({"ua_id":10,"remark":"{\"main\":{\"type\":99}}"})", "10,,,,,,,,Text,,,0,,,, online\r\n"},
    };
    for (const Case& c : cases) {
        vqJson element;
        ASSERT_TRUE(element.parse(c.element)) << c.element;
        EXPECT_EQ(vqCampaignExportTables::DetailLine(element, "http://files"), c.line) << c.element;
    }
}

TEST_F(CampaignExportTables, TheWorkListShowsItsLastTwoColumnsOnlyToATopManager) {
    EXPECT_EQ(vqCampaignExportTables::WorkListHeader(false), "province,city,county,school,Class,Name,Title\r\n");
    EXPECT_EQ(vqCampaignExportTables::WorkListHeader(true),
              "province,city,county,school,Class,Name,Title,User id,Note\r\n");

    vqJson element;
    ASSERT_TRUE(element.parse(R"({"ua_id":7,"active_id":3,"user_id":11,"school_id":21,)"
                              R"("ua_content":"{\"name\":\"@cmd\",\"note\":\"n,1\",\"main\":{\"type\":1}}"})"));
    CCampaignExportResolver names;
    vqCampaignWorkItem work;
    ASSERT_TRUE(work.ParseJson(element, &names, vqCampaignWorkItem::Mode::Table));
    // Added after the parse, the name still shows, because the line looks names up when it is
    // written. User 11 gets none and appears as #U11.
    names.AddName(21, CCampaignExportResolver::kGroup, "North, East");
    const vqCampaignExportTables::AreaNames area{"P", "", ""};
    EXPECT_EQ(vqCampaignExportTables::WorkListLine(work, names, area, false), "P,,,\"North, East\",,#U11,'@cmd\r\n");
    // Here the comma in the note is kept by quoting, unlike in the detail table.
    EXPECT_EQ(vqCampaignExportTables::WorkListLine(work, names, area, true),
              "P,,,\"North, East\",,#U11,'@cmd,11,\"n,1\"\r\n");
}

}  // namespace
