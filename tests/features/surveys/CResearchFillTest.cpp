#include "features/surveys/first/CResearchAnswers.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchFill.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kSubmit = CResearchFill::kSubmitPath;
// In the last two labels %s takes the numbers of the questions concerned, joined by commas, as in
// "Skip 2,3?".
constexpr const char* kTexts = R"({"RscStrings":{"labeltxt_research_singleselect":"One",
 "labeltxt_research_multiselect":"Many","labeltxt_research_fill":"Fill",
 "msg_research_notfillover":"Answer %s first","msg_research_notfilloveroption":"Skip %s?"},
 "MsgStrings":{"msg_research_view_noprev":"First one","msg_research_view_nonext":"Last one",
 "msg_rsh_submitsuccessed":"Sent"}})";
// One choice (must answer), several choices, then a fill-in.
constexpr const char* kQuestions = R"({"detail":[
 {"question_id":1,"question_type":1,"tag":1,"options_body":[{"option_id":1},{"option_id":2},{"option_id":3}]},
 {"question_id":2,"question_type":2,"options_body":[{"option_id":1},{"option_id":2},{"option_id":3}]},
 {"question_id":3,"question_type":3,"options_body":[{"option_id":1}]}]})";

class FirstSurveyFill : public SurveyFixture {
protected:
    // Leaves two scenes on the stack, so a fill screen opens as the third. Going back after a
    // submission removes two, and the base scene must remain to run.
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kSubmit, vqtest::jsonReply(R"({"result":0})"));
        startSignedIn(app, server, vqtest::SessionUser::pupil(5, "Mia"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // The survey's detail screen, which a finished submission passes on the way back.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        record = CResearchInboxInfo::create();
        // Keeps the record alive between screens, from here to the matching release in TearDown;
        // create() follows the cocos2d habit of returning an object nobody holds yet.
        record->retain();
        record->surveyId = "s1";
        record->zone = 7;
        record->detailCache = &cache;
    }
    void TearDown() override {
        // The screen writes its answers as it goes, into the cache this fixture holds.
        harness.director().popToSceneStackLevel(1);
        harness.step();
        record->release();
        SurveyFixture::TearDown();
    }
    // Each call puts a fresh entry under "s1_7", made of the survey id and the zone, so answers
    // from an earlier screen are gone. The record points at that same entry, not at a copy, which
    // is why option() and marked() see what the screen writes. The global parameters exist just
    // while scene() runs, so the screen has to pick them up there.
    CResearchFill* open(const char* detail = kQuestions) {
        auto* entry = new vqJson();
        EXPECT_TRUE(entry->parse(detail));
        cache.setObject("s1_7", entry, true);
        record->detail = entry;
        SetGlobalParam("ResearchInfo", record);
        SetGlobalParam("ForceUpdate", &forceUpdate);
        cocos2d::CCScene* scene = CResearchFill::scene();
        RemoveGlobalParam("ResearchInfo");
        RemoveGlobalParam("ForceUpdate");
        return push<CResearchFill>(scene);
    }
    vqJson* option(int question, int index) {
        vqJson* asked = (*record->detail->getArray("detail"))[question]->getObject();
        return (*asked->getArray("options_body"))[index]->getObject();
    }
    // Gives the chosen indexes in ascending order. It reads three options without checking, so it
    // suits questions 0 and 1 but not the fill-in, which has one.
    std::vector<int> marked(int question) {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (option(question, i)->getInt("on", 0) == 1)
                on.push_back(i);
        return on;
    }
    // Jumps without animation, and the step lets the table build the cell. Fetch the cell again
    // after scrolling elsewhere, as it is tied to the page being live.
    CProblemTableCell* page(CResearchFill* screen, int index) {
        screen->GetTable()->ScrollToPage(index, false);
        harness.step();
        return screen->GetLiveCell(index);
    }
    void press(CTouchClearMsg* box, int button) {
        // In a helper this returns from the helper alone; the calling test goes on after the
        // failure.
        ASSERT_NE(box, nullptr);
        box->OnButton(box->GetButton(button), cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }
    void submit(CResearchFill* screen) {
        screen->OnSubmitButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }
    std::string counter(CResearchFill* screen) {
        auto* number = dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget("top", "number"));
        return number ? number->getStringValue() : "";
    }
    int scenes() { return cocos2d::CCDirector::sharedDirector()->getSceneStackCount(); }

    vqJson cache;
    CResearchBaseInfo* record = nullptr;
    unsigned char forceUpdate = 0;
};

// Taps on a row choose as the question's kind says, and the detail holds exactly what is shown.
TEST_F(FirstSurveyFill, OneChoiceReplacesTheLastAndSeveralChoicesAddUp) {
    struct Case {
        const char* what;
        int question;
        std::vector<int> taps;
        std::vector<int> on;
    };
    // Follows the taps in order: 0 then 2 on a single choice leaves 2, while on several choices it
    // leaves both, and a further tap on 0 takes that one off. The expected indexes must be
    // ascending to match marked().
    const Case cases[] = {
        {"one choice, the second replaces the first", 0, {0, 2}, {2}},
        {"one choice, tapped again it is undone", 0, {1, 1}, {}},
        {"several choices", 1, {0, 2}, {0, 2}},
        {"several choices, one undone", 1, {0, 2, 0}, {2}},
    };
    for (const Case& c : cases) {
        CResearchFill* screen = open();
        ASSERT_NE(screen, nullptr) << c.what;
        CProblemTableCell* cell = page(screen, c.question);
        ASSERT_NE(cell, nullptr) << c.what;
        for (int tap : c.taps)
            cell->ToggleOption(tap);
        EXPECT_EQ(marked(c.question), c.on) << c.what;
        for (int i = 0; i < 3; ++i) {
            const bool on = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
            EXPECT_EQ(cell->IsChecked(i), on) << c.what << " " << i;
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FirstSurveyFill, ATapOnAnOptionsRowChoosesItAndATapBesideItNothing) {
    CResearchFill* screen = open();
    ASSERT_NE(screen, nullptr);
    CProblemTableCell* cell = page(screen, 1);
    ASSERT_NE(cell, nullptr);
    // A fill-in page takes no taps as choices.
    EXPECT_FALSE(page(screen, 2)->OnTap(cocos2d::CCPointZero));
    cell = page(screen, 1);
    ASSERT_NE(cell, nullptr);
    // Each option's box lies under its hidden pressed picture.
    std::vector<cocos2d::CCSprite*> sprites;
    cocos2d::CCArray* children = cell->getContainer()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* sprite = dynamic_cast<cocos2d::CCSprite*>(children->objectAtIndex(i)))
            sprites.push_back(sprite);
    std::vector<cocos2d::CCPoint> rows;
    for (cocos2d::CCSprite* box : sprites) {
        // An option's box is recognised by a hidden sprite at exactly the same position; other
        // visible sprites in the cell have no such partner and are left out.
        const bool paired = std::any_of(sprites.begin(), sprites.end(), [box](cocos2d::CCSprite* other) {
            return other != box && !other->isVisible() && other->getPosition().equals(box->getPosition());
        });
        // A point just inside the box's corner, turned into world coordinates as OnTap expects.
        // The rows come in child order, so rows[1] stands for option 1.
        if (box->isVisible() && paired)
            rows.push_back(box->convertToWorldSpace(ccp(1, 1)));
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(cell->OnTap(rows[1]));
    EXPECT_EQ(marked(1), (std::vector<int>{1}));
    // Five units to the left falls outside the box, so nothing is chosen and the earlier mark
    // stays.
    EXPECT_FALSE(cell->OnTap(ccp(rows[1].x - 5, rows[1].y)));
    EXPECT_EQ(marked(1), (std::vector<int>{1}));
}

TEST_F(FirstSurveyFill, TheCounterAndTheEndsOfThePages) {
    CResearchFill* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(counter(screen), "1/3");
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    ASSERT_NE(ShownMessage(), nullptr);
    EXPECT_STREQ(ShownMessage()->GetText(), "First one");
    press(ShownMessage(), CTouchClearMsg::kOk);
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // The button scrolls over several frames, so the counter is waited for and not read at once.
    ASSERT_TRUE(harness.stepUntil([&] { return counter(screen) == "2/3"; }));
    EXPECT_EQ(ShownMessage(), nullptr);
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return counter(screen) == "3/3"; }));
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    ASSERT_NE(ShownMessage(), nullptr);
    EXPECT_STREQ(ShownMessage()->GetText(), "Last one");
}

// A must-answer question left open stops the submission; optional ones are asked about first.
TEST_F(FirstSurveyFill, SubmittingNamesTheQuestionsLeftOpen) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> taps;  // question, option
        const char* shown;                      // nullptr: sent at once
        bool confirmed;
        bool sent;
    };
    // Taps count from 0 but the messages from 1. In the first case question 3 is open too, yet the
    // message names question 1 alone, since the must-answer check comes first. Option 1 of
    // question 0 then satisfies it, which leaves 2 and 3 to ask about.
    const Case cases[] = {
        {"the must-answer question open", {{1, 0}}, "Answer 1 first", false, false},
        {"optional ones open, not confirmed", {{0, 1}}, "Skip 2,3?", false, false},
        {"optional ones open, confirmed", {{0, 1}}, "Skip 2,3?", true, true},
    };
    for (const Case& c : cases) {
        CResearchFill* screen = open();
        ASSERT_NE(screen, nullptr) << c.what;
        for (auto [question, index] : c.taps)
            page(screen, question)->ToggleOption(index);
        const size_t before = server.requestsTo(kSubmit).size();
        submit(screen);
        ASSERT_NE(ShownMessage(), nullptr) << c.what;
        EXPECT_STREQ(ShownMessage()->GetText(), c.shown) << c.what;
        // Declining uses the cancel button where the box has one; otherwise OK merely closes the
        // message.
        if (c.confirmed)
            press(ShownMessage(), CTouchClearMsg::kOk);
        else if (ShownMessage()->GetButton(CTouchClearMsg::kCancel))
            press(ShownMessage(), CTouchClearMsg::kCancel);
        else
            press(ShownMessage(), CTouchClearMsg::kOk);
        if (c.sent) {
            EXPECT_TRUE(waitForRequests(kSubmit, before + 1)) << c.what;
            ASSERT_TRUE(harness.stepUntil([] { return ShownMessage() != nullptr; }));
            press(ShownMessage(), CTouchClearMsg::kOk);
        } else {
            EXPECT_EQ(server.requestsTo(kSubmit).size(), before) << c.what;
            // Level 2 keeps the base and detail scenes for the next case. The sent case stands
            // last because its success removes the detail scene as well, and this count would no
            // longer fit.
            harness.director().popToSceneStackLevel(2);
            harness.step();
        }
    }
}

TEST_F(FirstSurveyFill, AnAcceptedSubmissionSendsTheAnswersAndGoesBackToTheListWhichReloads) {
    CResearchFill* screen = open();
    ASSERT_NE(screen, nullptr);
    page(screen, 0)->ToggleOption(2);
    page(screen, 1)->ToggleOption(0);
    page(screen, 1)->ToggleOption(1);
    CFrameRichEdit* field = page(screen, 2)->GetFillEdit(0);
    ASSERT_NE(field, nullptr);
    field->GetEditor()->SetText("more fruit");
    const int before = scenes();
    submit(screen);
    ASSERT_TRUE(waitForRequests(kSubmit, 1));
    const vqtest::RecordedRequest sent = server.requestsTo(kSubmit)[0];
    EXPECT_EQ(sent.formValue("survey_id"), "s1");
    EXPECT_EQ(sent.formValue("zone_id"), "7");
    // The expected text is built from the live detail, so the typed words must have reached it by
    // the time of sending, just as the taps did.
    EXPECT_EQ(sent.formValue("detail"), CResearchAnswers::SubmitDetail(record->detail));
    EXPECT_NE(sent.formValue("detail").find("more fruit"), std::string::npos);
    EXPECT_EQ(option(0, 2)->getInt("on", 0), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return ShownMessage() != nullptr; }));
    EXPECT_STREQ(ShownMessage()->GetText(), "Sent");
    // The order is checked here: the message appears first with the flag still 0, and pressing OK
    // sets the flag and removes both the fill and the detail scene.
    EXPECT_EQ(forceUpdate, 0) << "the list reloads only once the user has read the thanks";
    press(ShownMessage(), CTouchClearMsg::kOk);
    harness.step();
    EXPECT_EQ(forceUpdate, 1);
    EXPECT_EQ(scenes(), before - 2) << "past the detail screen";
    EXPECT_NE(readUserFile(CResearchBaseInfo::kDetailCacheFile).find("more fruit"), std::string::npos);
}

TEST_F(FirstSurveyFill, ARefusedSubmissionKeepsTheScreenAndTheListAsTheyAre) {
    server.on("POST", kSubmit, vqtest::jsonReply(R"({"result":3,"msg":"Closed"})"));
    CResearchFill* screen = open();
    ASSERT_NE(screen, nullptr);
    // Every question gets an answer, so the submission goes out without the box about skipped
    // ones.
    page(screen, 0)->ToggleOption(0);
    page(screen, 1)->ToggleOption(0);
    page(screen, 2)->GetFillEdit(0)->GetEditor()->SetText("x");
    const int before = scenes();
    submit(screen);
    ASSERT_TRUE(waitForRequests(kSubmit, 1));
    // The waiting box closing shows that the refusal has arrived; one more step gives a wrongly
    // triggered return time to show.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    harness.step();
    EXPECT_EQ(scenes(), before);
    EXPECT_EQ(forceUpdate, 0);
}

// Leaving without submitting, by the back button or by any other road, keeps what was answered for the
// next time.
TEST_F(FirstSurveyFill, LeavingKeepsTheAnswersSoFarInTheDetailCache) {
    // The second pass pops the scene without the back handler, so the saving can't depend on that
    // button.
    for (bool backButton : {true, false}) {
        CResearchFill* screen = open();
        ASSERT_NE(screen, nullptr);
        page(screen, 0)->ToggleOption(1);
        // Different words in each pass, so the second can't be satisfied by the file the first one
        // wrote.
        page(screen, 2)->GetFillEdit(0)->GetEditor()->SetText(backButton ? "later" : "elsewhere");
        const int before = scenes();
        if (backButton)
            screen->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        else
            harness.director().popScene();
        harness.step();
        EXPECT_EQ(scenes(), before - 1);
        vqJson saved;
        ASSERT_TRUE(saved.parse(readUserFile(CResearchBaseInfo::kDetailCacheFile).c_str()));
        ASSERT_NE(saved.getObject("s1_7", false), nullptr);
        const std::string text = readUserFile(CResearchBaseInfo::kDetailCacheFile);
        EXPECT_NE(text.find(backButton ? "later" : "elsewhere"), std::string::npos) << backButton;
        EXPECT_EQ(option(0, 1)->getInt("on", 0), 1);
    }
    EXPECT_TRUE(server.requestsTo(kSubmit).empty());
    EXPECT_EQ(forceUpdate, 0);
}

}  // namespace
