/*
 * Opens the homework editor on the shared fixture and checks whom a homework goes to: classes or,
 * through the school button, grades. Each test prepares session, powers, saved settings and the
 * grades reply first, since the editor works out its starting choice from them while it opens. The
 * tests then read the result from the record (recvRange, receivers, receiverNames), the row's
 * label and the two range buttons. Picks are handed straight to onSelected, and what they leave
 * behind is read back from the settings on disk.
 */
#include "tests/features/homework/editor/EditorFixture.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "features/homework/editor/vqHWEditorReceivers.h"
#include "runtime/vqSessionInfoServices.h"
#include "testing/RecordingSessionInfo.h"
#include "ui/common/vqDateObject.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hweditor {
namespace {

// The zone's own id, which the grades request sends as Schid; the record's schid carries the other
// id, kSchool.
constexpr int kSchoolZone = 901;

// The editor's receivers for a teacher of classes 601 and 602 in school zone 901; the school range is
// offered once the teacher holds the homework app's power.
class Receivers : public EditorFixture {
protected:
    // The base SetUp runs first because session and names are the fixture's. The name given for
    // zone 901 is what the school button's label shows later.
    void SetUp() override {
        EditorFixture::SetUp();
        CGroupInfo* school = session.addZone(kSchoolZone, vqtest::SessionUser::kSchoolForm);
        school->m_nSchoolId = kSchool;
        session.schoolZoneId = kSchoolZone;
        names.NameArrived(kSchoolZone, true, "North School");
    }
    // Called before open() in the tests that need it, so the power is in place when the editor
    // decides whether to offer the school range.
    void givePublishPower() { info.appPowers[1146] = {1}; }
    // Puts the settings member of a JSON object text into the user settings, as an earlier session left it.
    static void saveSetting(const std::string& json) {
        // The text is parsed into a temporary object whose members are then moved into the live
        // settings, so an empty object changes nothing. A failing ASSERT leaves just this helper;
        // the calling test runs on.
        std::unique_ptr<vqJson> saved(new vqJson());
        ASSERT_TRUE(saved->parse(json.c_str()));
        vqJson* settings = vqApp::GetUserSettings();
        ASSERT_NE(settings, nullptr);
        settings->moveNodesFrom(nullptr, saved.get());
    }
    // Gives a placeholder text for a missing label, so the comparison fails with a readable
    // difference and no null pointer is followed.
    static std::string labelText(vqHWEditorScene* editor) {
        CLCText* label = editor->GetReceivers()->GetLabel();
        return label ? label->text : "<no label>";
    }
    static bool hasRow(vqHWEditorScene* editor, const char* name) {
        for (const auto& row : rows(editor))
            if (row.first == name)
                return true;
        return false;
    }
    // The picker opened from the receiver row, once its items are listed.
    vqPickerScene* openPicker(vqHWEditorScene* editor) {
        // The picker becomes the running scene some frames later, so each poll looks it up anew.
        // The scene's user data is a bare pointer: it is read as a CCObject, and the dynamic_cast
        // then turns down anything that is not a picker. Waiting for a first child matters because
        // items() would otherwise read an unfilled list. Callers check the result for null.
        editor->GetReceivers()->OpenPicker();
        vqPickerScene* picker = nullptr;
        harness.stepUntil([&] {
            cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
            picker =
                running
                    ? dynamic_cast<vqPickerScene*>(static_cast<cocos2d::CCObject*>(running->getUserData()))
                    : nullptr;
            return picker && picker->GetRoot() && picker->GetRoot()->ChildCount() > 0;
        });
        return picker;
    }
    // The picker's items as (id, selected), in order.
    static std::vector<std::pair<int, bool>> items(vqPickerScene* picker) {
        std::vector<std::pair<int, bool>> found;
        for (unsigned i = 0; i < picker->GetRoot()->ChildCount(); ++i)
            found.emplace_back(picker->GetRoot()->ChildAt(i)->id, picker->GetRoot()->ChildAt(i)->selected);
        return found;
    }
    // A missing waiting box alone would also be true if no request had been made; the non-empty
    // grade choice shows that the reply has been taken in. Gives false when the steps run out
    // first.
    bool waitForGrades(vqHWEditorScene* editor) {
        return harness.stepUntil(
            [&] { return !dialogs.waitingShown && !editor->GetReceivers()->GetSelectedGrades().empty(); });
    }

    // Declared before its registration: members are built in this order and destroyed in reverse,
    // so the registration ends while info still exists.
    vqtest::RecordingSessionInfo info;
    vqtest::ScopedService<vqSessionInfoServices> infoRegistered{info};
};

// Saved classes are filtered by those taught now, and an empty result falls back to all of them.
// With 602 and 999 saved, 999 drops out and 602 stays; with 999 alone nothing is left, so 601 and
// 602 are both chosen. In the bad elements case 5 and "x" are no objects, "601" is text and not a
// number, and the second 602 is a duplicate, which leaves one 602.
TEST_F(Receivers, SavedClassesAreCheckedAgainstTheClassesTaughtNow) {
    struct Case {
        const char* what;
        const char* saved;
        std::vector<int> shown;
        const char* label;
    } cases[] = {
        {"nothing saved", R"({})", {601, 602}, "Class 601, Class 602"},
        {"one class still taught",
         R"({"ClassRecvGroups":[{"ClassRecvGroup":602},{"ClassRecvGroup":999}]})",
         {602},
         "Class 602"},
        {"no class taught any more",
         R"({"ClassRecvGroups":[{"ClassRecvGroup":999}]})",
         {601, 602},
         "Class 601, Class 602"},
        {"bad elements",
         R"({"ClassRecvGroups":[5,"x",{"ClassRecvGroup":"601"},{"ClassRecvGroup":602},{"ClassRecvGroup":602}]})",
         {602},
         "Class 602"},
        {"not an array", R"({"ClassRecvGroups":{"ClassRecvGroup":602}})", {601, 602}, "Class 601, Class 602"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings outlive each round, so the key is cleared first; the first case saves an
        // empty object and would not overwrite anything.
        vqApp::GetUserSettings()->remove("ClassRecvGroups", true);
        saveSetting(c.saved);
        vqHWEditorScene* editor = open(vqHomework::kNotice);
        ASSERT_NE(editor, nullptr);
        // No case saves a RecvRange, and a teacher with classes then starts on the class range.
        EXPECT_EQ(editor->GetHomework()->recvRange, vqHWEditorReceivers::kClasses);
        EXPECT_EQ(editor->GetHomework()->receivers, c.shown);
        EXPECT_EQ(labelText(editor), c.label);
        // Names run parallel to the ids, one for each receiver that was kept.
        EXPECT_EQ(editor->GetHomework()->receiverNames.size(), c.shown.size());
        // The next round needs a newly opened editor to read its settings; the two steps let the
        // popped one go.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Opens the editor three times in one fixture: as a teacher without the power, in role 4 still
// without it, and as a teacher who has it. Role or power is each enough to bring up the school
// row.
TEST_F(Receivers, TheSchoolRangeIsOfferedToOtherRolesAndToTeachersWithThePublishPower) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(hasRow(editor, "Panel_171_0")) << "a teacher without the power";
    // Without the school row the grades are not even asked for.
    EXPECT_TRUE(server.requestsTo(kGradesPath).empty());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    vqApp::GetLoginUserInfo()->m_nUserRole = 4;
    editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(hasRow(editor, "Panel_171_0")) << "another role";
    ASSERT_TRUE(waitForGrades(editor));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    vqApp::GetLoginUserInfo()->m_nUserRole = 3;
    givePublishPower();
    editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(hasRow(editor, "Panel_171_0"));
    ASSERT_TRUE(waitForGrades(editor));
    const auto asked = server.requestsTo(kGradesPath);
    // The request log covers all three editors: none from the first, one each from the second and
    // third. Index 1 is therefore the third editor's request.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].query, "Schid=901");
    EXPECT_EQ(editor->GetHomework()->schid, kSchool);
    auto* schoolLabel =
        dynamic_cast<CLCText*>(editor->GetReceivers()->GetSchoolButton()->FindByName("Label_51"));
    ASSERT_NE(schoolLabel, nullptr);
    EXPECT_EQ(schoolLabel->text, "North School");
    EXPECT_TRUE(editor->GetReceivers()->GetClassButton()->checked) << "classes stay the range at first";
    EXPECT_EQ(labelText(editor), "Class 601, Class 602");
}

// With no class to choose, the editor starts on the grades although no range was saved and no
// button clicked.
TEST_F(Receivers, ATeacherWithoutClassesSeesOnlyTheSchoolButtonCheckedInItsPlace) {
    givePublishPower();
    // The classes the fixture gave become other zones: the teacher teaches none.
    for (int id : {601, 602})
        session.findZone(id)->m_nModeForm = 0;
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    vqHWEditorReceivers* receivers = editor->GetReceivers();
    CLCCheckButton* school = receivers->GetSchoolButton();
    CLCCheckButton* classes = receivers->GetClassButton();
    ASSERT_TRUE(school && classes);
    EXPECT_FALSE(classes->isVisible());
    EXPECT_TRUE(school->isVisible());
    // The school button moves to the hidden class button's x, so no gap stays in the row.
    EXPECT_EQ(school->getPosition().x, classes->getPosition().x);
    EXPECT_TRUE(school->checked);
    EXPECT_EQ(editor->GetHomework()->recvRange, vqHWEditorReceivers::kGrades);
    ASSERT_TRUE(waitForGrades(editor));
    EXPECT_EQ(editor->GetHomework()->receivers, (std::vector<int>{1, 2}))
        << "every grade without a saved one";
    EXPECT_EQ(labelText(editor), "Grade 1, Grade 2");
}

// Of the six reply elements two survive. 7 is no object, "3" is a text id, the second grade 1 is a
// duplicate whose name "Again" is ignored, and one element has no id. That leaves grades 1 and 3.
TEST_F(Receivers, GradesComeFromTheReplyAndHashNamesShowTheGradeName) {
    givePublishPower();
    // Set before open(), because opening the editor is what sends the request.
    gradesReply =
        R"({"result":0,"data":[7,{"grade":"3"},{"grade":1,"gradeName":"Grade 1"},)"
        R"({"grade":1,"gradeName":"Again"},{"gradeName":"No id"},{"grade":3,"gradeName":"Grade 3"}]})";
    // The name known for id 1 starts with a hash, so the label must take "Grade 1" from the reply.
    names.NameArrived(1, true, "#1");
    // With this range saved the editor opens on the school button, even though the teacher has
    // classes.
    saveSetting(R"({"RecvRange":15})");
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitForGrades(editor));
    EXPECT_TRUE(editor->GetReceivers()->GetSchoolButton()->checked);
    EXPECT_EQ(editor->GetHomework()->receivers, (std::vector<int>{1, 3}));
    EXPECT_EQ(labelText(editor), "Grade 1, Grade 3");

    // The two buttons exclude each other: checking one unchecks the other and puts that range's
    // own choice into the record at once.
    click(editor->GetReceivers()->GetClassButton());
    EXPECT_EQ(editor->GetHomework()->recvRange, vqHWEditorReceivers::kClasses);
    EXPECT_FALSE(editor->GetReceivers()->GetSchoolButton()->checked);
    EXPECT_EQ(labelText(editor), "Class 601, Class 602");
}

// A pick reaches three places together: the record, the label and the settings file. The publish
// power is given so that the same test can switch to grades later.
TEST_F(Receivers, APickIsSavedInPickingOrderAndBecomesTheRecordsReceivers) {
    givePublishPower();
    saveSetting(R"({"ClassRecvGroups":[{"ClassRecvGroup":601}]})");
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitForGrades(editor));
    vqPickerScene* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(items(picker), (std::vector<std::pair<int, bool>>{{601, true}, {602, false}}));
    // The picker lists 601 first, so handing over 602 first tells picking order from list order.
    editor->GetReceivers()->onSelected(picker, {602, 601});
    EXPECT_EQ(editor->GetHomework()->receivers, (std::vector<int>{602, 601}));
    EXPECT_EQ(editor->GetHomework()->receiverNames, (std::vector<std::string>{"Class 602", "Class 601"}));
    EXPECT_EQ(labelText(editor), "Class 602, Class 601");
    // Read back from disk with nothing published yet, which shows that the pick itself saves the
    // choice.
    std::unique_ptr<vqJson> saved = settingsOnDisk();
    ASSERT_NE(saved, nullptr);
    std::string classes;
    ASSERT_NE(saved->getArray("ClassRecvGroups"), nullptr);
    for (vqJsonNode* element : *saved->getArray("ClassRecvGroups"))
        classes += std::to_string(element->getObject()->getInt("ClassRecvGroup", 0)) + " ";
    EXPECT_EQ(classes, "602 601 ");
    EXPECT_EQ(saved->getInt("RecvRange", 0), vqHWEditorReceivers::kClasses);

    // The same picker is passed both times, so it is the checked range that decides where a pick
    // goes: after this click, 2 is stored as a grade under SchoolRecvGroups.
    click(editor->GetReceivers()->GetSchoolButton());
    editor->GetReceivers()->onSelected(picker, {2});
    saved = settingsOnDisk();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getInt("RecvRange", 0), vqHWEditorReceivers::kGrades);
    ASSERT_NE(saved->getArray("SchoolRecvGroups"), nullptr);
    ASSERT_EQ(saved->getArray("SchoolRecvGroups")->size(), 1u);
    EXPECT_EQ(saved->getArray("SchoolRecvGroups")->at(0)->getObject()->getInt("SchoolRecvGroup", 0), 2);
    EXPECT_EQ(saved->getArray("ClassRecvGroups")->size(), 2u) << "the other range's choice stays";
    EXPECT_EQ(editor->GetHomework()->receivers, std::vector<int>{2});
    EXPECT_EQ(labelText(editor), "Grade 2");
}

// The saved setting says 601 and the record says 602. The record wins when the editor opens, and a
// later pick replaces its receivers.
TEST_F(Receivers, ARecordWithReceiversKeepsThemUntilTheTeacherPicksAgain) {
    saveSetting(R"({"ClassRecvGroups":[{"ClassRecvGroup":601}]})");
    vqHomework* stored = vqHomework::create(vqHomework::kNotice);
    ASSERT_NE(stored, nullptr);
    // Holds the record for the whole test, whatever the editor does with its own reference; the
    // release at the end balances it.
    stored->retain();
    stored->expireDate->setTime(Now() + 2 * 86400);
    stored->editing = true;
    stored->recvRange = vqHWEditorReceivers::kClasses;
    stored->receivers = {602};
    vqHWEditorScene* editor = open(vqHomework::kNotice, stored);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetHomework()->receivers, std::vector<int>{602});
    EXPECT_EQ(labelText(editor), "Class 602");
    vqPickerScene* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    // The ticks follow the record's receivers and not the saved setting.
    EXPECT_EQ(items(picker), (std::vector<std::pair<int, bool>>{{601, false}, {602, true}}));
    editor->GetReceivers()->onSelected(picker, {601});
    EXPECT_EQ(editor->GetHomework()->receivers, std::vector<int>{601});
    EXPECT_EQ(labelText(editor), "Class 601");
    stored->release();
}

TEST_F(Receivers, APickerStillOpenWhenTheEditorGoesTakesThePickWithoutHarm) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    vqHWEditorReceivers* receivers = editor->GetReceivers();
    vqPickerScene* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    cocos2d::CCScene* pickerScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // Keeps the picker's scene, and what it holds, alive past the pop, because the pick is
    // delivered after both screens have left the stack.
    pickerScene->retain();
    // Both go at once, as a sign-out pops every screen; the editor is released first.
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);
    receivers->onSelected(picker, {602});
    // With no editor left to show it, the pick still ends up in the settings as one class.
    std::unique_ptr<vqJson> saved = settingsOnDisk();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->getArray("ClassRecvGroups"), nullptr);
    EXPECT_EQ(saved->getArray("ClassRecvGroups")->size(), 1u);
    pickerScene->release();
}

}  // namespace
}  // namespace hweditor
