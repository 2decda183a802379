/*
 * Drives the field that writes a sentence about chosen students, from its button sheet through the
 * student picker to the saved JSON. The fixture supplies text tables, known names, a signed-in
 * user and recording class tools, so a test can choose a sheet button, confirm users as the picker
 * would, and read the sentence from the editor. Names missing from the cache are fetched, and the
 * answer may rewrite the sentence later. Fields made with create() are for composing; those made
 * from JSON are for reading and may show a notice in place of the message.
 */
#include "ui/widgets/content/CLCSelectEventStudent.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingClassTools.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "tests/ui/widgets/content/SheetFieldTest.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The signed-in user's id. The limit cases put it in "userlist" to name the reader directly.
constexpr int kReader = 70;

class StudentEventFieldTest : public popupstest::SheetFieldTest {
protected:
    // Sets up the texts before a field is made, since the sentence and the sheet titles come from
    // them. Only users 31 and 32 have cached names; tests that need a fetch use other ids, such as
    // 33.
    StudentEventFieldTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"lc_selecteventstudent_select":"students",
            "lc_selecteventstudent_good":"good","lc_selecteventstudent_absenteeism":"absent",
            "lc_selecteventstudent_later":"late","lc_selecteventstudent_leaveearly":"early",
            "lc_selecteventstudent_schooluniform":"uniform","lc_selecteventstudent_book":"book",
            "lc_selecteventstudent_schoolbadge":"badge","lc_selecteventstudent_homework":"homework",
            "lc_selecteventstudent_msg_good":" was good.","lc_selecteventstudent_msg_later":"@late_twice",
            "late_twice":" came late.","lc_selecteventstudent_prev":"Dear parents, ",
            "lc_selecteventstudent_more":" today","btntxt_common_caesura":" and ",
            "lc_selecteventstudent_limit":"only theirs","lc_selecteventstudent_limit_edit":"not for you",
            "lc_delete_self":"delete","cancel":"Cancel","btntxt_common_select":"Choose"},"MsgStrings":{}})");
        // Ownership of the tables moves to the text service; the destructor passes null to drop
        // them again.
        vqSetTextTables(std::move(tables));
        names.names[names.Key(31, false)] = "Ann";
        names.names[names.Key(32, false)] = "Bob";
        user.userId = kReader;
    }
    // Fields leave the scene and a frame runs while the recorders still exist, because members are
    // destroyed after this body. The global parameter and the texts go last, so that nothing leaks
    // into the next test.
    ~StudentEventFieldTest() override {
        scene->removeAllChildren();
        harness.step();
        RemoveGlobalParam("FlushUserList");
        vqSetTextTables(nullptr);
    }
    // The width is set before Build, which lays the field out; the extra frame lets work put off
    // to the next step finish.
    CLCSelectEventStudent* Make() {
        CLCSelectEventStudent* field = CLCSelectEventStudent::create();
        field->SetLayoutWidth(900);
        scene->addChild(field);
        EXPECT_TRUE(field->Build());
        harness.step();
        return field;
    }
    std::string Sentence(CLCSelectEventStudent* field) { return field->GetEditor()->GetPlainText(); }

    vqtest::FakeScreenApp app;
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    vqtest::RecordingClassTools tools;
};

TEST_F(StudentEventFieldTest, TheSheetOffersStudentsTheKindsDeleteWhenAllowedAndCancel) {
    const std::vector<std::string> kinds{"students", "good",  "absent", "late",    "early",
                                         "uniform",  "book", "badge",  "homework"};
    CLCSelectEventStudent* field = Make();
    field->OnDefaultClick();
    std::vector<std::string> expected = kinds;
    expected.push_back("Cancel");
    EXPECT_EQ(SheetTitles(), expected);
    // Closes the first sheet so that SheetTitles reads the one opened after canDelete changes.
    Sheet()->removeFromParent();

    field->canDelete = true;
    field->OnDefaultClick();
    // Inserting before the last element puts "delete" between the kinds and "Cancel".
    expected.insert(expected.end() - 1, "delete");
    EXPECT_EQ(SheetTitles(), expected);
}

// The sentence is put together as opening, names, " today" and the kind's message. Names are
// joined with " and ", and "xxx" holds their place while none is known.
TEST_F(StudentEventFieldTest, TheSentenceNamesTheChosenStudentsAndTheKind) {
    user.classes = {{501, "Class 1"}};
    CLCSelectEventStudent* field = Make();
    EXPECT_EQ(Sentence(field), "Dear parents, xxx today was good.") << "no student chosen yet";

    cocos2d::CCScene* composing = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    field->OnDefaultClick();
    Choose("students");
    ASSERT_EQ(tools.userSelectors.size(), 1u) << "one class: the picker opens at once";
    EXPECT_EQ(tools.userSelectors[0].classes, std::vector<int>{501});
    // The picker gets the address of the field's own list, not a copy, so the field must stay
    // alive while the picker is open.
    EXPECT_EQ(tools.userSelectors[0].users, &field->students);
    // The parameters that carried the lists to the picker are gone again by now, so a later screen
    // cannot pick up stale pointers.
    EXPECT_EQ(GetGlobalParam("grouplist"), nullptr);
    EXPECT_EQ(GetGlobalParam("userlist"), nullptr);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), composing);

    // The confirmation leaves a "FlushUserList" mark, and the field picks it up during the next
    // frame. Without the step the old sentence would still be there.
    tools.ConfirmUsers({31, 32});
    harness.step();
    EXPECT_EQ(Sentence(field), "Dear parents, Ann and Bob today was good.");
    EXPECT_EQ(GetGlobalParam("FlushUserList"), nullptr) << "the picker's mark is taken";
    EXPECT_FALSE(field->IsEmpty());

    field->OnDefaultClick();
    Choose("late");
    EXPECT_EQ(field->eventKind, 3002);
    // The message for this kind is "@late_twice", itself a key, so it takes a second lookup to
    // arrive at " came late.".
    EXPECT_EQ(Sentence(field), "Dear parents, Ann and Bob today came late.") << "a message naming another text";
}

// With several classes a second sheet asks for one before the picker opens; with none, the choice
// ends there.
TEST_F(StudentEventFieldTest, AClassSheetFollowsWhenTheAuthorHasSeveralClassesAndNoneDoesNothing) {
    CLCSelectEventStudent* field = Make();
    field->OnDefaultClick();
    Choose("students");
    Wait(0.5f);
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_TRUE(tools.userSelectors.empty()) << "without a class nothing opens";

    user.classes = {{501, "Class 1"}, {502, "Class 2"}};
    field->OnDefaultClick();
    Choose("students", false);
    // Looks halfway through the 0.1 s delay. The titles are searched for "Class 1" rather than
    // compared as a whole, as the first sheet may still be on screen.
    Wait(0.05f);
    const std::vector<std::string> early = SheetTitles();
    EXPECT_EQ(std::find(early.begin(), early.end(), "Class 1"), early.end()) << "the class sheet comes 0.1 s later";
    Wait(0.5f);
    EXPECT_EQ(SheetTitles(), (std::vector<std::string>{"Class 1", "Class 2", "Cancel"}));
    Choose("Class 2");
    ASSERT_EQ(tools.userSelectors.size(), 1u);
    EXPECT_EQ(tools.userSelectors[0].classes, std::vector<int>{502});
    EXPECT_EQ(field->classId, 502);
}

// A fetched name replaces the placeholder only if the editor still holds the sentence the field
// wrote. Id 33 has no cached name, so "xxx" stands until "Cy" arrives; for id 34 the author's text
// has replaced the sentence by then, and "Di" changes nothing.
TEST_F(StudentEventFieldTest, LateNamesRewriteOnlyTheSentenceTheFieldWrote) {
    CLCSelectEventStudent* field = Make();
    field->students = {33};
    field->OnDefaultClick();
    Choose("good");
    EXPECT_EQ(Sentence(field), "Dear parents, xxx today was good.");
    ASSERT_EQ(names.fetches.size(), 1u);
    names.AnswerFetch(true, "Cy");
    EXPECT_EQ(Sentence(field), "Dear parents, Cy today was good.");

    field->students = {34};
    field->OnDefaultClick();
    Choose("good");
    // Comes between the request and its answer; that order is what the last check depends on.
    field->GetEditor()->SetText("My own words");
    names.AnswerFetch(true, "Di");
    EXPECT_EQ(Sentence(field), "My own words") << "what the author typed stays";
}

TEST_F(StudentEventFieldTest, TheNamesStandOutInRedWhileTheWrittenSentenceStays) {
    CLCSelectEventStudent* field = Make();
    field->students = {31, 32};
    field->OnDefaultClick();
    Choose("good");
    // Walks the laid-out lines in order and collects the red text. The state carries over from
    // line to line, so a name broken across two lines counts as one stretch. For "Ann and Bob
    // today", the first plain item closes "Ann|" and the one after Bob closes "Bob|".
    auto redTexts = [&] {
        // Each stretch of red characters, closed by "|".
        std::string red;
        bool inRed = false;
        CRichEdit* editor = field->GetEditor();
        for (int l = 0; l < editor->GetLineCount(); ++l)
            for (cocos2d::CCObject* object : *editor->GetLine(l)) {
                // The cast is unchecked and relies on the lines holding text items. Red is judged
                // by the red and green channels alone.
                auto* item = static_cast<CRECIText*>(object);
                const bool isRed = item->color.r == 255 && item->color.g == 0;
                if (inRed && !isRed)
                    red += "|";
                if (isRed)
                    red += item->text;
                inRed = isRed;
            }
        // A stretch that runs to the end of the text has no plain item after it, so it is closed
        // here.
        return inRed ? red + "|" : red;
    };
    EXPECT_EQ(redTexts(), "Ann|Bob|") << "the caesura and the rest keep the text colour";
    // The added words leave the written sentence whole inside the text, so the rebuild can still
    // find the names in it. SetText below removes the sentence, and with it the colouring.
    field->GetEditor()->InsertText(" Thanks.");
    field->Build();
    EXPECT_EQ(redTexts(), "Ann|Bob|") << "a rebuild with the sentence still there";
    field->GetEditor()->SetText("My own words");
    field->Build();
    EXPECT_EQ(redTexts(), "");
}

// A limited message is readable if its list names the reader or one of the reader's class friends.
// Here the reader is 70 and the friend is 32, so a list with only 31 fails, and so does an empty
// one.
TEST_F(StudentEventFieldTest, ALimitedMessageShowsTheNoticeToReadersOutsideTheNamedFamilies) {
    user.classFriends = {32};
    struct Case {
        const char* what;
        const char* json;
        bool mayRead;
    } cases[] = {
        {"not limited", R"({"type":102,"content":"","text":"Hi","userlist":[31],"userlimit":0})", true},
        {"the reader is named", R"({"type":102,"text":"Hi","userlist":[31,70],"userlimit":1})", true},
        {"a class friend is named", R"({"type":102,"text":"Hi","userlist":[32],"userlimit":1})", true},
        {"a stranger", R"({"type":102,"text":"Hi","userlist":[31],"userlimit":1})", false},
        {"nobody named", R"({"type":102,"text":"Hi","userlist":[],"userlimit":1})", false},
    };
    for (const Case& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(c.json)) << c.what;
        CLCBase* control = CLCBase::CreateFromJson(&item, 900);
        auto* field = dynamic_cast<CLCSelectEventStudent*>(control);
        ASSERT_NE(field, nullptr) << c.what;
        EXPECT_EQ(field->mayRead, c.mayRead) << c.what;
        scene->addChild(field);
        ASSERT_TRUE(field->Build()) << c.what;
        EXPECT_EQ(field->GetEditor()->GetPlainText(), c.mayRead ? "Hi" : "not for you") << c.what;
        EXPECT_EQ(field->limitSwitch, nullptr) << c.what << ": no switch on a loaded field";
        EXPECT_TRUE(field->tagText.empty()) << c.what << ": nothing to choose on a loaded field";
        // A click on a loaded field must open no sheet, as there is nothing to compose.
        field->OnDefaultClick();
        EXPECT_EQ(Sheet(), nullptr) << c.what;
        field->removeFromParent();
    }
}

// The switch is saved as "userlimit" 1 or 0, while the student list is written either way.
TEST_F(StudentEventFieldTest, SavingWritesTheStudentsAndTheSwitchAsTheLimit) {
    CLCSelectEventStudent* field = Make();
    field->students = {31, 32};
    ASSERT_NE(field->limitSwitch, nullptr);
    EXPECT_TRUE(field->limitSwitch->IsChecked());
    for (bool checked : {true, false}) {
        field->limitSwitch->SetChecked(checked);
        vqJson json;
        ASSERT_TRUE(field->SaveToJson(&json, "item"));
        vqJson* item = json.getObject("item", false);
        ASSERT_NE(item, nullptr);
        std::vector<int> students;
        item->getIntVector("userlist", &students);
        EXPECT_EQ(students, (std::vector<int>{31, 32}));
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(item->getInt("userlimit", -1), checked ? 1 : 0);
        EXPECT_EQ(item->getInt("type", 0), 102);
        EXPECT_FALSE(std::string(item->getString("content", "")).empty());
    }
    // A rebuild keeps the switch's state and the sentence as the editor held it.
    field->GetEditor()->SetText("Edited");
    // Clear takes the switch's state over into limitToStudents, and the next Build sets the new
    // switch from it. The loop above ended with the switch off, hence the false.
    field->Clear();
    EXPECT_FALSE(field->limitToStudents);
    ASSERT_TRUE(field->Build());
    EXPECT_EQ(Sentence(field), "Edited");
    EXPECT_FALSE(field->limitSwitch->IsChecked());
}

}  // namespace
