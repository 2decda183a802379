#include "features/organization/titles/vqNewOrganizationChangeTitleScene.h"
#include "features/organization/titles/vqNewOrganizationTitleListScene.h"
#include "features/organization/vqOrgScreens.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kAdd = "/platform/school/addtitle";
constexpr const char* kRename = "/platform/school/settitlename";
constexpr const char* kDelete = "/platform/school/deltitle";
// The titles after a change: "Head of year" renamed and a third one added.
constexpr const char* kChangedTree =
    R"({"titles":{"2":{"name":"Year head","sys":0},"1":{"name":"Principal","sys":1},"7":{"name":"Librarian"}},)"
    R"("num":5,"root":{"id":501,"name":"Demo School","num":5,"subs":[]}})";

class OrgJobTitles : public OrgFixture {
protected:
    ~OrgJobTitles() override { server.stop(); }
    void SetUp() override {
        start();
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        for (const char* path : {kAdd, kRename, kDelete})
            server.on("POST", path, [this](const RecordedRequest&) { return jsonReply(changeReply); });
    }
    vqNewOrganizationChangeTitleScene* openPicker() {
        vqOrgScreens::OpenTitleChoice(&titleId, opener);
        harness.step();
        return running<vqNewOrganizationChangeTitleScene>();
    }
    static std::vector<std::string> names(const std::vector<CLCBase*>& rows) {
        std::vector<std::string> shown;
        for (CLCBase* row : rows)
            shown.push_back(textOf(row, "Label_24"));
        return shown;
    }
    static std::vector<std::string> checked(vqNewOrganizationChangeTitleScene* picker) {
        std::vector<std::string> ticked;
        for (CLCBase* row : picker->GetTitleRows()) {
            if (static_cast<CLCCheckButton*>(row->FindByName("CheckBox_25"))->checked)
                ticked.push_back(textOf(row, "Label_24"));
        }
        return ticked;
    }
    void tick(vqNewOrganizationChangeTitleScene* picker, size_t index) {
        auto* box = static_cast<CLCCheckButton*>(picker->GetTitleRows().at(index)->FindByName("CheckBox_25"));
        box->event.Fire(vqEvents::kClicked, box, nullptr);
        harness.step();
    }
    vqNewOrganizationTitleListScene* openList() {
        vqOrgScreens::OpenJobTitles(opener);
        harness.step();
        return running<vqNewOrganizationTitleListScene>();
    }
    void typeAndConfirm(vqNewOrganizationTitleListScene* list, const char* text) {
        static_cast<CLCEdit*>(list->GetPopup()->FindByName("TextField_29"))->SetText(text);
        click(list->GetPopup()->FindByName("Button_31"));
    }
    size_t sent() {
        return server.requestsTo(kAdd).size() + server.requestsTo(kRename).size() + server.requestsTo(kDelete).size();
    }

    int titleId = 0;
    std::string changeReply = definitionReply(kChangedTree);
    vqOrgChangedFlag opener = MakeChangedFlag();
};

TEST_F(OrgJobTitles, ThePickerKeepsExactlyOneTitleAndWritesItBackOnlyOnConfirm) {
    struct Case {
        int start;
        std::vector<size_t> taps;
        bool confirm;
        std::vector<std::string> ticked;
        int written;
    } const cases[] = {
        {2, {}, true, {"Head of year"}, 2},
        {2, {1}, true, {"Head of year"}, 2},       // the checked one stays checked
        {2, {0}, true, {"Principal"}, 1},
        {2, {0, 1}, true, {"Head of year"}, 2},
        {2, {0}, false, {"Principal"}, 2},         // back leaves the opener's id
        {9, {}, true, {}, 9},                      // an id that is no title checks none
        {0, {1}, true, {"Head of year"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        titleId = c.start;
        vqNewOrganizationChangeTitleScene* picker = openPicker();
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(names(picker->GetTitleRows()), (std::vector<std::string>{"Principal", "Head of year"}));
        for (size_t tap : c.taps)
            tick(picker, tap);
        EXPECT_EQ(checked(picker), c.ticked);
        click(static_cast<CLCBase*>(picker->rootControl)->FindByName(c.confirm ? "Button_112" : "back"));
        harness.step();
        EXPECT_EQ(titleId, c.written);
        EXPECT_EQ(running<vqNewOrganizationChangeTitleScene>(), nullptr) << "closed";
    }
    EXPECT_FALSE(*opener) << "choosing changes no title";
}

TEST_F(OrgJobTitles, APickerWithoutTitlesWritesTheStartingIdBack) {
    GetSessionInfoServices().LoadOrganDefine(R"({"titles":{},"root":{"id":501,"name":"Demo School"}})", true);
    titleId = 4;
    vqNewOrganizationChangeTitleScene* picker = openPicker();
    ASSERT_NE(nullptr, picker);
    EXPECT_TRUE(picker->GetTitleRows().empty());
    EXPECT_EQ(picker->titleList->GetCellCount(), 0) << "no add row either";
    click(static_cast<CLCBase*>(picker->rootControl)->FindByName("Button_112"));
    EXPECT_EQ(titleId, 4);
}

TEST_F(OrgJobTitles, TheListAddsRenamesAndDeletesAndShowsTheNewDefinitionsTitles) {
    vqNewOrganizationTitleListScene* list = openList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(names(list->GetTitleRows()), (std::vector<std::string>{"Principal", "Head of year"}));
    EXPECT_EQ(list->titleList->GetCellCount(), 4) << "the header, the add row and one row per title";

    struct Case {
        const char* path;
        const char* button;
        size_t row;
        const char* typed;
        std::vector<std::pair<std::string, std::string>> fields;
    } const cases[] = {
        {kAdd, nullptr, 0, "Librarian", {{"school_id", "501"}, {"title_name", "Librarian"}}},
        {kRename, "Button_14", 1, "Year head", {{"title_name", "Year head"}, {"title_id", "2"}}},
        {kDelete, "Button_13", 0, nullptr, {{"school_id", "501"}, {"title_id", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GetSessionInfoServices().LoadOrganDefine(tree, true);
        list = openList();
        ASSERT_NE(nullptr, list);
        *opener = false;
        if (c.button)
            click(list->GetTitleRows().at(c.row)->FindByName(c.button));
        else
            click(static_cast<CLCBase*>(list->titleList->GetItemAt(1))->FindByName("Button_14"));
        if (c.typed) {
            ASSERT_TRUE(list->GetPopup()->isVisible());
            typeAndConfirm(list, c.typed);
        }
        ASSERT_TRUE(waitForRequests(c.path, 1));
        settle();
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(formValue(c.path, name, server.requestsTo(c.path).size() - 1), value) << name;
        EXPECT_EQ(names(list->GetTitleRows()), (std::vector<std::string>{"Year head", "Principal", "Librarian"}));
        EXPECT_TRUE(*opener);
        EXPECT_FALSE(list->GetPopup()->isVisible());
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgJobTitles, ARenameStartsWithTheNameAndAnEmptyNameSendsNothing) {
    vqNewOrganizationTitleListScene* list = openList();
    ASSERT_NE(nullptr, list);
    click(list->GetTitleRows().at(1)->FindByName("Button_14"));
    auto* field = static_cast<CLCEdit*>(list->GetPopup()->FindByName("TextField_29"));
    EXPECT_STREQ(field->GetText(), "Head of year");
    typeAndConfirm(list, "");
    harness.steps(3);
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_title_name_empty", ""));
    EXPECT_EQ(sent(), 0u);
    EXPECT_TRUE(list->GetPopup()->isVisible());
    click(list->GetPopup()->FindByName("Button_30"));
    EXPECT_FALSE(list->GetPopup()->isVisible()) << "cancel closes it";
    EXPECT_EQ(sent(), 0u);
}

TEST_F(OrgJobTitles, AFailedChangeKeepsThePopupWithTheTypedTextAndTheTitlesShown) {
    struct Case {
        std::string reply;
        bool named;
        const char* box;
    } const cases[] = {
        {R"({"result":0})", true, "@organization_title_name_fail"},
        {R"({"result":0,"data":{"organ_define":"not json"}})", true, "@organization_title_name_fail"},
        {R"({"result":0})", false, "@organization_title_delete_fail"},
        {R"({"result":3,"msg":"Refused"})", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        changeReply = c.reply;
        vqNewOrganizationTitleListScene* list = openList();
        ASSERT_NE(nullptr, list);
        *opener = false;
        const size_t before = sent();
        const size_t boxes = dialogs.boxTexts().size();
        if (c.named) {
            click(static_cast<CLCBase*>(list->titleList->GetItemAt(1))->FindByName("Button_14"));
            typeAndConfirm(list, "Coach");
        } else {
            click(list->GetTitleRows().at(0)->FindByName("Button_13"));
        }
        ASSERT_TRUE(harness.stepUntil([&] { return sent() == before + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() > boxes; }));
        if (c.box) {
            EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString(c.box, ""));
        }
        EXPECT_EQ(names(list->GetTitleRows()), (std::vector<std::string>{"Principal", "Head of year"}));
        EXPECT_FALSE(*opener);
        if (c.named) {
            EXPECT_TRUE(list->GetPopup()->isVisible());
            EXPECT_STREQ(static_cast<CLCEdit*>(list->GetPopup()->FindByName("TextField_29"))->GetText(), "Coach");
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgJobTitles, ManyLongAndRepeatedTitlesAreListedOnceEachAndCut) {
    std::string titles;
    for (int id = 1; id <= 1000; ++id)
        titles += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + R"(":{"name":"T)" + std::to_string(id) + "\"}";
    const std::string longName(1 << 20, 'n');
    GetSessionInfoServices().LoadOrganDefine(
        R"({"titles":{)" + titles + R"(,"7":{"name":"again"},"1001":{"name":")" + longName +
            R"("}},"root":{"id":501,"name":"Demo School"}})",
        true);
    titleId = 1001;
    vqNewOrganizationChangeTitleScene* picker = openPicker();
    ASSERT_NE(nullptr, picker);
    const std::vector<std::string> shown = names(picker->GetTitleRows());
    ASSERT_EQ(shown.size(), 1001u) << "id 7 once";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "T7") + std::count(shown.begin(), shown.end(), "again"), 1);
    EXPECT_LE(shown.back().size(), 200u);
    EXPECT_EQ(checked(picker).size(), 1u);
    click(static_cast<CLCBase*>(picker->rootControl)->FindByName("Button_112"));
    EXPECT_EQ(titleId, 1001);
}

}  // namespace
