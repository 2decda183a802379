/*
 * Follows one teacher through the import scene: a phone number is checked, then either an existing
 * account is looked up and added, or a form for a new person is filled in and sent. After a
 * creation the chosen details, department and title go out as separate requests, each only if
 * needed. Every route answers from its own string field, so a test steers the path by changing
 * replies before the click that triggers them. The added flag, shared with the scene, must be set
 * exactly when a teacher was added or created, even if a later step failed.
 */
#include "features/organization/add/vqNewOrganizationImportSingleScene.h"
#include "features/organization/add/vqNewOrganizationNewUserScene.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "tests/features/organization/OrgAddingFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kCheck = "/platform/register/checkphoneexist";
constexpr const char* kLookup = "/platform/school/getteacherschoolinfo";
constexpr const char* kAdd = "/platform/school/addteachertoschool";
constexpr const char* kCreate = "/platform/import/importteachertoschool";
constexpr const char* kProps = "/platform/school/setmemberprops";
constexpr const char* kDepartment = "/platform/school/adddepartmember";
constexpr const char* kTitle = "/platform/school/setmembertitle";
// A successful creation; the id 1077 is what the steps after it must send.
constexpr const char* kCreated = R"({"result":0,"data":{"teacher_info":{"id":1077,"name":"XuJie"}}})";

class OrgSingleTeacherImport : public OrgAddingFixture {
protected:
    // The routes point at this class's reply strings, so the server stops before they are
    // destroyed.
    ~OrgSingleTeacherImport() override { server.stop(); }
    void SetUp() override {
        startAdding();
        // Pairs each path with the address of its reply. The handlers copy the pointer and not the
        // text, so they outlive this local vector and still see later assignments.
        const std::vector<std::pair<const char*, std::string*>> routes = {
            {kCheck, &checkReply}, {kLookup, &schoolReply}, {kAdd, &addReply},   {kCreate, &createReply},
            {kProps, &propsReply}, {kDepartment, &departmentReply}, {kTitle, &titleReply}};
        for (const auto& [path, body] : routes)
            server.on("POST", path, [body](const RecordedRequest&) { return jsonReply(*body); });
    }
    vqNewOrganizationImportSingleScene* open() {
        vqOrgScreens::OpenSingleTeacherImport(added);
        harness.step();
        return running<vqNewOrganizationImportSingleScene>();
    }
    // Searches from the root, so it reaches the pages ("jia01" phone, "jia02" form, "jia03" done,
    // "jia04" message) as well as widgets inside them. Buttons are looked up within their page.
    static CLCBase* page(vqNewOrganizationImportSingleScene* screen, const char* name) {
        return static_cast<CLCBase*>(screen->rootControl)->FindByName(name);
    }
    // Types the number and presses the check button, then settles, so the lookup and addition that
    // may follow have run by the time it returns.
    void checkPhone(vqNewOrganizationImportSingleScene* screen, const char* phone) {
        screen->phoneEdit->SetText(phone);
        click(page(screen, "jia01")->FindByName("Button_17"));
        settle();
    }
    // A widget of the form's rows.
    static CLCBase* inForm(vqNewOrganizationImportSingleScene* screen, const char* name) {
        // The form's widgets are looked for in its rows one after another; the first match wins,
        // and null means that no row has the name.
        for (CLCBase* row : screen->formRows) {
            if (CLCBase* found = row->FindByName(name))
                return found;
        }
        return nullptr;
    }
    // Null both for a missing widget and for one of another type, because dynamic_cast passes null
    // on.
    static CLCEdit* field(vqNewOrganizationImportSingleScene* screen, const char* name) {
        return dynamic_cast<CLCEdit*>(inForm(screen, name));
    }
    static std::string formText(vqNewOrganizationImportSingleScene* screen, const char* name) {
        auto* text = dynamic_cast<CLCText*>(inForm(screen, name));
        return text ? text->text : "<none>";
    }
    // The form of a number no account has, with the name typed.
    vqNewOrganizationImportSingleScene* openForm(const char* name = "XuJie") {
        // Relies on checkReply still being a plain result 0, the answer that leads to the form.
        // Tests that need another reply to the creation set createReply, which is not read until
        // submit().
        vqNewOrganizationImportSingleScene* screen = open();
        if (!screen)
            return nullptr;
        checkPhone(screen, "13712345678");
        field(screen, "TextField_165")->SetText(name);
        return screen;
    }
    void submit(vqNewOrganizationImportSingleScene* screen) {
        click(page(screen, "jia02")->FindByName("Button_167"));
        settle();
    }
    size_t sentTo(const char* path) { return server.requestsTo(path).size(); }

    std::string checkReply = R"({"result":0})";
    // Data without school_info stands for a teacher of no school.
    std::string schoolReply = R"({"result":0,"data":{}})";
    std::string addReply = R"({"result":0})";
    std::string createReply = kCreated;
    std::string propsReply = R"({"result":0})";
    std::string departmentReply = R"({"result":0})";
    // The title route answers with an organisation definition, unlike the other steps, which need
    // only a result.
    std::string titleReply = definitionReply(kOrgTree);
    vqOrgChangedFlag added = MakeChangedFlag();
};

// The refused rows are an empty text, blanks, ten digits, eleven digits starting with 2, and a
// number ending in a full-width digit. Spaces and tabs around a good number are dropped, but the
// +86 prefix is sent as typed.
TEST_F(OrgSingleTeacherImport, OnlyAMobileNumberIsCheckedAndItIsSentTrimmedAsTyped) {
    struct Case {
        const char* typed;
        const char* sent;  // null: refused before sending
    } const cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"1371234567", nullptr},
        {"23712345678", nullptr},
        {"1371234567８", nullptr},
        {" +8613712345678\t", "+8613712345678"},
        {"13712345678", "13712345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vqNewOrganizationImportSingleScene* screen = open();
        ASSERT_NE(nullptr, screen);
        // Counted after opening and before the check, so a refused number must leave it unchanged.
        const size_t before = sentTo(kCheck);
        checkPhone(screen, c.typed);
        if (!c.sent) {
            EXPECT_EQ(lastBox(), "Wrong phone");
            EXPECT_EQ(sentTo(kCheck), before);
        } else {
            ASSERT_EQ(sentTo(kCheck), before + 1);
            EXPECT_EQ(formValue(kCheck, "phone", before), c.sent);
        }
        harness.director().popScene();
        harness.step();
    }
}

// Result 0 means no account has the number, and 110 that one has, with its user id in data. An id
// that is 0, negative, not a number or absent cannot be looked up, so the scene stays on the phone
// page.
TEST_F(OrgSingleTeacherImport, OnlyANumberOfNoAccountOpensTheNewPersonForm) {
    struct Case {
        const char* reply;
        // Used only when lookedUp is false; the looked-up case is compared with kExistingPage
        // below.
        int page;
        bool lookedUp;
        const char* box;
    } const cases[] = {
        {R"({"result":0})", vqNewOrganizationImportSingleScene::kFormPage, false, "<none>"},
        {R"({"result":110,"data":1014})", vqNewOrganizationImportSingleScene::kPhonePage, true, "<none>"},
        // A refusal or a broken answer could hide an account of the number.
        {R"({"result":10006,"msg":"Too many checks"})", vqNewOrganizationImportSingleScene::kPhonePage, false,
         "Too many checks"},
        {R"({"result":110,"data":0})", vqNewOrganizationImportSingleScene::kPhonePage, false, "Unknown error"},
        {R"({"result":110,"data":-4})", vqNewOrganizationImportSingleScene::kPhonePage, false, "Unknown error"},
        {R"({"result":110,"data":"x"})", vqNewOrganizationImportSingleScene::kPhonePage, false, "Unknown error"},
        {R"({"result":110})", vqNewOrganizationImportSingleScene::kPhonePage, false, "Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        dialogs.boxes.clear();
        checkReply = c.reply;
        // The account belongs to school 502, so the looked-up case stops on the existing-account
        // page instead of going on to add the teacher.
        schoolReply = R"({"result":0,"data":{"school_info":{"zone_id":502}}})";
        vqNewOrganizationImportSingleScene* screen = open();
        ASSERT_NE(nullptr, screen);
        const size_t lookups = sentTo(kLookup);
        checkPhone(screen, "13712345678");
        EXPECT_EQ(sentTo(kLookup), lookups + (c.lookedUp ? 1 : 0));
        EXPECT_EQ(screen->pageMode, c.lookedUp ? vqNewOrganizationImportSingleScene::kExistingPage : c.page);
        EXPECT_EQ(lastBox(), c.box);
        harness.director().popScene();
        harness.step();
    }
}

// The current school is 501. That id shows the panel for a teacher already here, and 502 the one
// for another school. An unreadable zone_id such as "?" is treated as another school, so a
// doubtful answer never adds anybody.
TEST_F(OrgSingleTeacherImport, AKnownTeacherIsAddedOnlyWhenOfNoSchool) {
    struct Case {
        const char* reply;
        const char* panel;  // the message panel shown; null: added at once
    } const cases[] = {
        {R"({"result":0,"data":{"school_info":{"zone_id":501}}})", "Panel_184"},
        {R"({"result":0,"data":{"school_info":{"zone_id":502}}})", "Panel_183"},
        {R"({"result":0,"data":{"school_info":{"zone_id":"?"}}})", "Panel_183"},
        {R"({"result":10301,"msg":"No"})", "Panel_185"},
        // Without an answer nothing is known, and nobody is added.
        {"<html>busy</html>", "Panel_185"},
        {R"({"result":0,"data":{}})", nullptr},
        {R"({"result":0})", nullptr},
    };
    // The same known account, 1014, for every case; only the answer about its school differs.
    checkReply = R"({"result":110,"data":1014})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        schoolReply = c.reply;
        *added = false;
        vqNewOrganizationImportSingleScene* screen = open();
        ASSERT_NE(nullptr, screen);
        const size_t adds = sentTo(kAdd);
        checkPhone(screen, "13700001014");
        // The latest lookup, since the server keeps those of earlier cases.
        EXPECT_EQ(formValue(kLookup, "user_id", sentTo(kLookup) - 1), "1014");
        if (c.panel) {
            EXPECT_EQ(sentTo(kAdd), adds);
            EXPECT_TRUE(page(screen, "jia04")->isVisible());
            // Exactly one of the three message panels may show, so the other two are checked to be
            // hidden.
            for (const char* panel : {"Panel_183", "Panel_184", "Panel_185"})
                EXPECT_EQ(page(screen, panel)->isVisible(), std::string(panel) == c.panel) << panel;
            EXPECT_FALSE(*added);
        } else {
            // The addition follows the lookup at once, with no further click, and carries the
            // current school and the id found.
            ASSERT_EQ(sentTo(kAdd), adds + 1);
            EXPECT_EQ(formValue(kAdd, "zone_id", adds), "501");
            EXPECT_EQ(formValue(kAdd, "user_id", adds), "1014");
            EXPECT_TRUE(page(screen, "jia03")->isVisible());
            EXPECT_EQ(textOf(page(screen, "jia03"), "Label_8"), "Joined");
            EXPECT_FALSE(page(screen, "Label_13")->isVisible()) << "no info labels for a known account";
            EXPECT_FALSE(page(screen, "Label_14")->isVisible());
            EXPECT_TRUE(*added);
        }
        harness.director().popScene();
        harness.step();
    }
}

// Lengths are measured after trimming: an employee number of 50 characters between two spaces
// passes, 51 characters do not. The office phone takes at most 50 digits and nothing else, so
// "010-1234" is refused while " 1234 " is sent.
TEST_F(OrgSingleTeacherImport, TheFormRefusesDetailsAndNamesBeforeAnythingIsSent) {
    struct Case {
        std::string name, officePhone, employeeNo;
        const char* box;  // null: sent
    } const cases[] = {
        {"XuJie", std::string(51, '1'), "", "Too long"},
        {"XuJie", std::string(50, '1'), "", nullptr},
        {"XuJie", "010-1234", "", "Digits only"},
        {"XuJie", " 1234 ", "", nullptr},
        {"XuJie", "", std::string(51, 'e'), "Number too long"},
        {"XuJie", "", " " + std::string(50, 'e') + " ", nullptr},
        {"", "", "", "Type the name"},
        {"X", "", "", "Bad name"},
        {"Abcdefghijk", "", "", "Bad name"},
        {"Xu1", "", "", "Bad name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.officePhone + "/" + c.employeeNo);
        dialogs.boxes.clear();
        // The names that fail are an empty one, a single letter, eleven letters, and one with a
        // digit.
        vqNewOrganizationImportSingleScene* screen = openForm(c.name.c_str());
        ASSERT_NE(nullptr, screen);
        field(screen, "TextField_168")->SetText(c.officePhone.c_str());
        field(screen, "TextField_169")->SetText(c.employeeNo.c_str());
        const size_t before = sentTo(kCreate);
        submit(screen);
        // Exactly one creation when no box is expected, and none when there is one.
        EXPECT_EQ(sentTo(kCreate), before + (c.box ? 0 : 1));
        EXPECT_EQ(lastBox(), c.box ? c.box : "<none>");
        harness.director().popScene();
        harness.step();
    }
}

// The chain sends what was chosen, in order, with the values that passed the checks.
TEST_F(OrgSingleTeacherImport, ANewTeacherGetsTheChosenDetailsDepartmentAndTitle) {
    struct Case {
        // 0 and 1 both lead to no department request; only a real department such as 12 does.
        int department;
        int title;
        const char* email;
        // Collected by the loop below in the order kProps, kDepartment, kTitle, so a new case has
        // to list its paths in that order.
        std::vector<const char*> sent;
    } const cases[] = {
        {0, 0, "", {}},
        {1, 0, " xu@school.test ", {kProps}},
        {12, 0, "", {kDepartment}},
        {12, 2, "", {kDepartment, kTitle}},
        // The chosen title is given without a department too.
        {0, 2, "", {kTitle}},
        {1, 2, "a@b", {kProps, kTitle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.department) + "/" + std::to_string(c.title));
        // One count per path, because each case adds a different set of requests to those of the
        // cases before it.
        std::map<std::string, size_t> before;
        for (const char* path : {kCreate, kProps, kDepartment, kTitle})
            before[path] = sentTo(path);
        *added = false;
        vqNewOrganizationImportSingleScene* screen = openForm();
        ASSERT_NE(nullptr, screen);
        // Set directly instead of through the pickers; the scene reads both when the form is
        // submitted.
        screen->departmentId = c.department;
        screen->titleId = c.title;
        field(screen, "TextField_170")->SetText(c.email);
        submit(screen);
        ASSERT_EQ(sentTo(kCreate), before[kCreate] + 1);
        EXPECT_EQ(formValue(kCreate, "name", before[kCreate]), "XuJie");
        EXPECT_EQ(formValue(kCreate, "phone", before[kCreate]), "13712345678");
        EXPECT_EQ(formValue(kCreate, "gender", before[kCreate]), "1");
        EXPECT_EQ(formValue(kCreate, "zone_id", before[kCreate]), "501");
        std::vector<const char*> sent;
        for (const char* path : {kProps, kDepartment, kTitle}) {
            if (sentTo(path) > before[path])
                sent.push_back(path);
        }
        EXPECT_EQ(sent, c.sent);
        if (sentTo(kProps) > before[kProps]) {
            EXPECT_EQ(formValue(kProps, "props", before[kProps]),
                      R"({"phone":"","email":")" + vqOrgWidgets::Trimmed(c.email) + R"(","employee_no":""})");
        }
        if (sentTo(kDepartment) > before[kDepartment]) {
            // The id comes from the creation's reply, inside a list although there is only one
            // teacher.
            EXPECT_EQ(formValue(kDepartment, "user_ids", before[kDepartment]), "[1077]");
        }
        if (sentTo(kTitle) > before[kTitle]) {
            EXPECT_EQ(formValue(kTitle, "title_id", before[kTitle]), "2");
        }
        EXPECT_EQ(screen->pageMode, vqNewOrganizationImportSingleScene::kDonePage);
        // The info labels belong to a new account; for a known one they stay hidden on the same
        // page.
        EXPECT_TRUE(page(screen, "Label_13")->isVisible());
        EXPECT_TRUE(*added);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgSingleTeacherImport, QuotesInTheDetailsStayInsideTheirValues) {
    vqNewOrganizationImportSingleScene* screen = openForm();
    ASSERT_NE(nullptr, screen);
    // Pasted unescaped into the JSON, this text would close the email value and bring in a second
    // employee_no. Escaped, it stays one value.
    field(screen, "TextField_170")->SetText(R"(a@b","employee_no":"x)");
    submit(screen);
    vqJson props;
    ASSERT_TRUE(props.parse(formValue(kProps, "props").c_str()));
    EXPECT_STREQ(props.getString("email", ""), R"(a@b","employee_no":"x)");
    // The "?" default shows up if the key is missing, so the empty string must really have been
    // sent.
    EXPECT_STREQ(props.getString("employee_no", "?"), "");
}

// A result of 0 counts as a creation only with a usable teacher id; without teacher_info, or with
// id 0, the scene reports an error and does not set the flag.
TEST_F(OrgSingleTeacherImport, ARefusedCreationSaysWhyAndKeepsTheForm) {
    struct Case {
        std::string reply;
        const char* box;
    } const cases[] = {
        {R"({"result":1,"msg":"Refused here"})", "Refused here"},
        {R"({"result":0,"data":{}})", "Unknown error"},
        {R"({"result":0,"data":{"teacher_info":{"id":0}}})", "Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        createReply = c.reply;
        *added = false;
        vqNewOrganizationImportSingleScene* screen = openForm();
        ASSERT_NE(nullptr, screen);
        submit(screen);
        EXPECT_EQ(lastBox(), c.box);
        EXPECT_EQ(screen->pageMode, vqNewOrganizationImportSingleScene::kFormPage);
        // The typed name survives the refusal, so the user can submit again without filling in the
        // form anew.
        EXPECT_STREQ(field(screen, "TextField_165")->GetText(), "XuJie");
        EXPECT_FALSE(*added);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgSingleTeacherImport, AConfirmedDeviceSubmitsAgainAndAFailedStepIsRepeatedWithoutCreatingAgain) {
    createReply = R"({"result":414000,"msg":"Confirm your phone"})";
    vqNewOrganizationImportSingleScene* screen = openForm();
    ASSERT_NE(nullptr, screen);
    screen->departmentId = 12;
    submit(screen);
    ASSERT_EQ(loginServices.smsChecks.size(), 1u);
    // Both replies are changed before the check passes, because passing it submits the form at
    // once: the creation now works and the department step fails.
    createReply = kCreated;
    departmentReply = R"({"result":1,"msg":"Department refused"})";
    loginServices.PassSmsDeviceCheck();
    settle();
    // The first creation was answered with the request to confirm, the second made the teacher.
    EXPECT_EQ(sentTo(kCreate), 2u);
    EXPECT_EQ(lastBox(), "Department refused");
    // The flag follows the creation and not the end of the chain, so the opener learns of the
    // teacher although the department step failed.
    EXPECT_TRUE(*added) << "the teacher exists";

    departmentReply = R"({"result":0})";
    submit(screen);
    EXPECT_EQ(sentTo(kCreate), 2u) << "not created again";
    // One refused and one repeated request. The third submit starts at the department step, so the
    // creations stay at two.
    EXPECT_EQ(sentTo(kDepartment), 2u);
    EXPECT_EQ(screen->pageMode, vqNewOrganizationImportSingleScene::kDonePage);
}

TEST_F(OrgSingleTeacherImport, TheNextTeacherStartsWithAResetForm) {
    vqNewOrganizationImportSingleScene* screen = openForm();
    ASSERT_NE(nullptr, screen);
    screen->departmentId = 12;
    screen->titleId = 2;
    // Checks the second gender box, which is sent as 2; the box checked by default, CheckBox_33,
    // is sent as 1.
    click(inForm(screen, "CheckBox_34"));
    submit(screen);
    EXPECT_EQ(formValue(kCreate, "gender"), "2");
    ASSERT_EQ(screen->pageMode, vqNewOrganizationImportSingleScene::kDonePage);
    // Starts the next teacher in the same scene, so everything the first one left behind has to be
    // cleared by the scene itself.
    click(page(screen, "jia03")->FindByName("Button_16"));
    EXPECT_EQ(screen->pageMode, vqNewOrganizationImportSingleScene::kPhonePage);
    EXPECT_STREQ(screen->phoneEdit->GetText(), "");
    checkPhone(screen, "13712345679");
    // The form is shown a second time here; rows added again without clearing the list would
    // double the count.
    EXPECT_EQ(screen->formList->GetCellCount(), vqNewOrganizationImportSingleScene::kFormRows)
        << "every form row shows, once";
    EXPECT_EQ(formText(screen, "Label_40"), "None");
    EXPECT_EQ(formText(screen, "Label_42"), "None");
    EXPECT_EQ(formText(screen, "Label_15_0"), "13712345679");
    EXPECT_STREQ(field(screen, "TextField_165")->GetText(), "");
    EXPECT_TRUE(static_cast<CLCCheckButton*>(inForm(screen, "CheckBox_33"))->checked);
    EXPECT_FALSE(static_cast<CLCCheckButton*>(inForm(screen, "CheckBox_34"))->checked);
    field(screen, "TextField_165")->SetText("ZhouLi");
    submit(screen);
    // Both counts are still those of the first teacher. A department or title left over would have
    // raised them to 2.
    EXPECT_EQ(sentTo(kDepartment), 1u) << "neither department nor title unless chosen again";
    EXPECT_EQ(sentTo(kTitle), 1u);
}

TEST_F(OrgSingleTeacherImport, TheChosenDepartmentAndTitleShowWhenThePickersClose) {
    vqNewOrganizationImportSingleScene* screen = openForm();
    ASSERT_NE(nullptr, screen);
    // The picker covers the form, so values set now stand for a choice made in it.
    click(inForm(screen, "Button_15"));
    harness.step();
    ASSERT_NE(running<vqNewOrganizationImportSingleScene>(), screen) << "the title picker is shown";
    screen->titleId = 2;
    screen->departmentId = 12;
    // The labels are filled when the form comes back into view, not when the fields are assigned;
    // 12 and 2 then appear by name.
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(formText(screen, "Label_40"), "Mathematics group");
    EXPECT_EQ(formText(screen, "Label_42"), "Head of year");
}

// The menu marks its opener only after an import added somebody.
TEST_F(OrgSingleTeacherImport, TheAddingMenuMarksItsOpenerOnlyAfterAnAddition) {
    for (const bool adds : {false, true}) {
        for (const bool withFlag : {false, true}) {
            SCOPED_TRACE(std::to_string(adds) + "/" + std::to_string(withFlag));
            // The flag is optional: with a null opener the menu and the import must still work,
            // and nothing is compared below.
            vqOrgChangedFlag opener = withFlag ? MakeChangedFlag() : nullptr;
            vqOrgScreens::OpenAddMember(opener);
            harness.step();
            auto* menu = running<vqNewOrganizationNewUserScene>();
            ASSERT_NE(nullptr, menu);
            EXPECT_EQ(menu->list->GetCellCount(), 4) << "the spare rows are not offered";
            click(menu->singleRow->FindByName("Button_17"));
            harness.step();
            auto* screen = running<vqNewOrganizationImportSingleScene>();
            ASSERT_NE(nullptr, screen);
            // Without this part the scene is opened and left untouched, and the opener's flag must
            // stay false.
            if (adds) {
                checkPhone(screen, "13712345678");
                field(screen, "TextField_165")->SetText("XuJie");
                submit(screen);
            }
            // Leaves through the scene's own back button, so the menu learns of an addition the
            // way it does in use.
            click(static_cast<CLCBase*>(screen->rootControl)->FindByName("back"));
            harness.step();
            // The same menu object must come back; it is what passes the result on to its opener.
            ASSERT_EQ(running<vqNewOrganizationNewUserScene>(), menu);
            if (opener) {
                EXPECT_EQ(*opener, adds);
            }
            // Removes the menu, so each of the four combinations opens a new one with its own
            // flag.
            harness.director().popScene();
            harness.step();
        }
    }
}

}  // namespace
