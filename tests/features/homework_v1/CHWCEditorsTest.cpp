/*
 * Exercises the homework item editors as a teacher would use them: load an item, switch content
 * kinds, change answers, and save. An editor puts its rows into a shared list container under a
 * key that orders them, so the tests can look at the rows, the switches and the saved JSON. The
 * make helper creates and initialises an editor, choose acts like a tap on a switch entry, and
 * saved and key read back what SaveToJson writes. The fixture must have signed in and set the
 * current scene before an editor is made.
 */
#include "features/homework_v1/public/CHWCFill.h"
#include "features/homework_v1/public/CHWCJudge.h"
#include "features/homework_v1/public/CHWCMultiSelect.h"
#include "features/homework_v1/public/CHWCNotice.h"
#include "features/homework_v1/public/CHWCSelect.h"
#include "features/homework_v1/public/CHWCUpload.h"
#include "features/homework_v1/public/CHWCVote.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class HWEditors : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside startSignedIn only leaves that function, so this wrapper is what
        // stops SetUp as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7)));
        screen = CCommonScene::create();
        ASSERT_NE(screen, nullptr);
        screen->retain();
        SetGlobalParam("curscene", screen);
        container = CListView::create();
        container->InitWithViewSize(cocos2d::CCSize(1000, 1800), CListView::kDirectionVertical, 2);
        container->retain();
    }
    void TearDown() override {
        // The global goes before the screen is released, so it never points to a freed scene.
        RemoveGlobalParam("curscene");
        // Repeated here for a test that stops before its own removal; otherwise the flag would
        // reach the next test.
        RemoveGlobalParam("RscIsFindError");
        container->release();
        screen->release();
    }
    template <typename Editor>
    Editor* make(const char* itemJson = nullptr, int key = 1, void (*configure)(Editor*) = nullptr) {
        Editor* editor = Editor::create();
        // Runs before Init, because the offered kinds and the sub type decide which rows Init
        // builds.
        if (configure)
            configure(editor);
        // The item is destroyed when make returns, so an editor can't rely on it after Init. A
        // null itemJson gives a new, empty editor.
        std::unique_ptr<vqJson> item;
        if (itemJson) {
            item = std::make_unique<vqJson>();
            EXPECT_TRUE(item->parse(itemJson)) << itemJson;
        }
        EXPECT_TRUE(editor->Init(container, key, item.get()));
        return editor;
    }
    // The kinds of the rows of the container, top to bottom.
    std::vector<std::string> rowKinds() {
        std::vector<std::string> kinds;
        for (CLCBase* row : vqtest::ListRows(container)) {
            // The name from typeid depends on the compiler and can carry a prefix, as in
            // 8CLCTitle, so the text is cut from CLC on. A row class without CLC in its name would
            // make substr throw.
            std::string name = typeid(*row).name();
            kinds.push_back(name.substr(name.find("CLC")));
        }
        return kinds;
    }
    static std::unique_ptr<vqJson> saved(CHWCBase* editor, bool uploadForm = false) {
        auto item = std::make_unique<vqJson>();
        EXPECT_TRUE(editor->SaveToJson(item.get(), uploadForm));
        return item;
    }
    static std::string key(CHWCBase* editor) {
        // The text (none) tells a missing answer from one saved as an empty string. It is copied
        // into the result before the temporary item is destroyed.
        return saved(editor)->getString("correct_answer", "(none)");
    }
    static void choose(CLCSwitchs* choices, int index) {
        CLCSwitchItemInfo* item = choices->GetItem(index);
        // Goes through the switch's own handler, so the editor reacts as it does to a tap; setting
        // selected alone would show or hide no rows. On a switch that allows several entries, a
        // second call turns the entry off again.
        choices->OnItemChosen(item, item->node);
    }
    static std::vector<int> chosen(CLCSwitchs* choices) {
        std::vector<int> indices;
        for (int i = 0; i < choices->GetItemCount(); ++i)
            if (choices->GetItem(i)->selected)
                indices.push_back(i);
        return indices;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    CCommonScene* screen = nullptr;
    CListView* container = nullptr;
};

TEST_F(HWEditors, RowsKeepTheirOrderWhateverTheOrderOfInsertion) {
    // The editor with the higher key is made first on purpose, so that only sorting can bring the
    // notice's rows to the top.
    CHWCSelect* later = make<CHWCSelect>(nullptr, 2);
    CHWCNotice* first = make<CHWCNotice>(nullptr, 1);
    container->SortCells(CompareControlOrder);
    EXPECT_EQ(rowKinds(), (std::vector<std::string>{"CLCTitle", "CLCSwitchs", "CLCEdit", "CLCTitle", "CLCSwitchs",
                                                    "CLCEdit", "CLCSwitchs", "CLCSwitchs", "CLCSwitchs"}));
    // A kind switched on later takes its place among its editor's rows.
    choose(first->GetKindsSwitch(), 5);
    // The notice holds rows 0 to 2, so its new control must land at 3, ahead of the title of the
    // next editor.
    EXPECT_EQ(rowKinds()[3], "CLCVideo");
    for (CLCBase* row : vqtest::ListRows(container))
        EXPECT_TRUE(row->layoutOrder == 1 || row->layoutOrder == 2);
    later->SetKey(0);
    EXPECT_EQ(rowKinds()[0], "CLCTitle");
    container->SortCells(CompareControlOrder);
    // Both editors begin with a title, so the kind can't tell which one is first; the row's order
    // number can.
    EXPECT_EQ(vqtest::ListRows(container)[0]->layoutOrder, 0);
}

TEST_F(HWEditors, ANoticeOfOneKindAlwaysShowsItsControlWithoutASwitch) {
    CHWCNotice* documents = make<CHWCNotice>(nullptr, 1, [](CHWCNotice* e) { e->offeredKinds = CHWCNotice::kDocuments; });
    EXPECT_EQ(documents->GetKindsSwitch(), nullptr);
    EXPECT_EQ(rowKinds(), (std::vector<std::string>{"CLCTitle", "CLCDocList"}));
    // Made by hand, because make expects Init to succeed and an editor that offers no kinds must
    // refuse.
    CHWCNotice* none = CHWCNotice::create();
    none->offeredKinds = 0;
    EXPECT_FALSE(none->Init(container, 2, nullptr));
}

TEST_F(HWEditors, AProblemStartsWithTheKindsRememberedForItsTypeAndStoresAChangeAtOnce) {
    // The stored number has one bit for each entry of the kinds switch: 6 is 2 + 4 and selects
    // entries 1 and 2. 64 matches no entry, so the first one is selected as if nothing were
    // stored.
    struct Case {
        const char* what;
        void (*store)(vqJson* section);
        std::vector<int> selected;
    } cases[] = {
        {"nothing stored", [](vqJson*) {}, {0}},
        {"picture and voice", [](vqJson* s) { s->setInt("contentflag4", 6); }, {1, 2}},
        {"no known kind", [](vqJson* s) { s->setInt("contentflag4", 64); }, {0}},
        {"another type's", [](vqJson* s) { s->setInt("contentflag3", 6); }, {0}},
    };
    for (const Case& c : cases) {
        vqJson* section = vqApp::GetUserSettings()->getObject("hwnew", true);
        // The settings outlast each case, so both keys are cleared before the next value goes in.
        for (const char* k : {"contentflag3", "contentflag4"})
            section->remove(k, true);
        c.store(section);
        CHWCSelect* editor = make<CHWCSelect>();
        EXPECT_EQ(chosen(editor->GetKindsSwitch()), c.selected) << c.what;
    }
    CHWCSelect* editor = make<CHWCSelect>();
    choose(editor->GetKindsSwitch(), 3);
    // The last case left contentflag4 unset, so the editor began with entry 0. Adding entry 3
    // gives 1 + 8, stored without any save of the item.
    EXPECT_EQ(vqApp::GetUserSettings()->getObject("hwnew", false)->getInt("contentflag4", 0), 1 | 8);
}

TEST_F(HWEditors, AKindSwitchedOffKeepsItsContentAndOnlyShownControlsAreSaved) {
    CHWCNotice* notice = make<CHWCNotice>();
    // CheckItems is true while the shown controls hold nothing and turns false once one has
    // content.
    EXPECT_TRUE(notice->CheckItems());
    static_cast<CLCEdit*>(notice->ControlOf(CHWCNotice::kText))->SetText("Read page 4");
    EXPECT_FALSE(notice->CheckItems());
    EXPECT_NE(std::string(saved(notice)->getString("item_context", "")).find("Read page 4"), std::string::npos);
    choose(notice->GetKindsSwitch(), 0);
    EXPECT_TRUE(notice->CheckItems());
    // The text is still in the hidden control but must not reach the item; switching the kind on
    // again below brings it back.
    EXPECT_EQ(std::string(saved(notice)->getString("item_context", "")), R"({"list":[]})");
    choose(notice->GetKindsSwitch(), 0);
    EXPECT_NE(std::string(saved(notice)->getString("item_context", "")).find("Read page 4"), std::string::npos);
}

// Loads items whose content holds known, unknown or no entries. Type 30 selects entry 5, type 21
// entry 3 and type 10 entry 0. An empty text, broken JSON or only an unknown type leaves entry 0
// selected, as in a new editor.
TEST_F(HWEditors, ALoadShowsTheKindsItHoldsAndABadContentLeavesTheEmptyEditor) {
    struct Case {
        const char* item;
        std::vector<int> kinds;
    } cases[] = {
        {R"({"item_type":1,"item_context":"{\"list\":[{\"type\":30,\"video_id\":\"v1\",\"url\":\"http://127.0.0.1/v.mp4\"},{\"type\":21,\"list\":[{\"url\":\"http://127.0.0.1/a.png\"}]}]}"})",
         {3, 5}},
        {R"({"item_type":1,"item_context":""})", {0}},
        {R"({"item_type":1,"item_context":"{not json"})", {0}},
        {R"({"item_type":1,"item_context":"{\"list\":[{\"type\":99}]}"})", {0}},
        {R"({"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Hello\"}]}"})", {0}},
    };
    for (const Case& c : cases) {
        // Each case uses key 1 again, so the rows of the editor before are taken out first.
        container->RemoveAllCells();
        CHWCNotice* notice = make<CHWCNotice>(c.item);
        EXPECT_EQ(chosen(notice->GetKindsSwitch()), c.kinds) << c.item;
    }
}

TEST_F(HWEditors, AnExplanationOfTextAndVideoSelectsBothEntries) {
    CHWCJudge* judge = make<CHWCJudge>(
        R"({"item_type":3,"item_context":"{\"list\":[]}","explain":"{\"list\":[{\"type\":10,\"content\":\"Because\"},{\"type\":30,\"video_id\":\"v2\",\"url\":\"http://127.0.0.1/v.mp4\"}]}"})");
    // The explanation has its own numbering: video is entry 4 here, but entry 5 in the kinds
    // switch of a notice.
    EXPECT_EQ(chosen(judge->GetExplainSwitch()), (std::vector<int>{0, 4}));
    const std::vector<std::string> kinds = rowKinds();
    // The explanation's controls close the editor, text before video.
    EXPECT_EQ(kinds.back(), "CLCVideo");
    EXPECT_EQ(kinds[kinds.size() - 2], "CLCEdit");
    EXPECT_NE(std::string(saved(judge)->getString("explain", "")).find("Because"), std::string::npos);
}

TEST_F(HWEditors, TheItemIsSavedWithItsTypeTagSubTypeAndExtraOnce) {
    // While this flag is set the tag 1 of the item is kept; without it the second editor below
    // saves 0.
    SetGlobalParam("RscIsFindError", GlobalParamInt(1));
    CHWCNotice* reported = make<CHWCNotice>(R"({"item_type":1,"sub_type":5,"tag":1,"item_context":"{\"list\":[],\"extra\":\"x\"}"})");
    std::unique_ptr<vqJson> first = saved(reported);
    EXPECT_EQ(first->getInt("item_type", 0), 1);
    EXPECT_EQ(first->getInt("sub_type", 0), 5);
    EXPECT_EQ(first->getInt("tag", -1), 1);
    EXPECT_STREQ(first->getString("item_context", ""), R"({"list":[],"extra":"x"})");
    // The extra text is written by the first save only, so a second save of the same editor has
    // just the list.
    EXPECT_STREQ(saved(reported)->getString("item_context", ""), R"({"list":[]})");
    RemoveGlobalParam("RscIsFindError");
    CHWCNotice* plain = make<CHWCNotice>(R"({"item_type":1,"tag":1,"item_context":"{\"list\":[]}"})", 2);
    EXPECT_EQ(saved(plain)->getInt("tag", -1), 0);
    // An item loaded without a sub type gets no such member at all, which getInt with a default
    // couldn't show.
    EXPECT_EQ(saved(plain)->findNode("sub_type", false), nullptr);
    // Without an item to write to, the save must report failure.
    EXPECT_FALSE(plain->SaveToJson(nullptr, false));
}

TEST_F(HWEditors, ADeletableTitleAsksItsOwnerToDeleteTheItem) {
    CHWCNotice* notice = make<CHWCNotice>();
    struct Owner : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            events.push_back(id);
            return true;
        }
        std::vector<int> events;
    } owner;
    // The title fires its own event, the editor turns it into kEventDelete, and this handler
    // records it.
    notice->SetHandler(&owner, event_selector(Owner::OnEvent), nullptr);
    auto* title = dynamic_cast<CLCTitle*>(vqtest::ListRows(container)[0]);
    ASSERT_NE(title, nullptr);
    title->event.Fire(1010, title, nullptr);
    EXPECT_EQ(owner.events, std::vector<int>{CHWCBase::kEventDelete});
    // The owner lives on this test's stack and ends before TearDown releases the rows, so the
    // notice must let go of it here.
    notice->SetHandler(nullptr, nullptr, nullptr);
}

TEST_F(HWEditors, TheChoiceProblemsSaveTheirKeys) {
    CHWCSelect* single = make<CHWCSelect>();
    std::unique_ptr<vqJson> fresh = saved(single);
    EXPECT_EQ(fresh->getInt("options_count", 0), 4);
    EXPECT_EQ(key(single), "(none)");
    choose(single->answerSwitch, 3);
    // The answer switch has one entry ahead of the options, so entry 3 is option 2, counted from
    // 0.
    EXPECT_EQ(key(single), "2");

    CHWCSelect* six = make<CHWCSelect>(R"({"item_type":4,"options_count":6,"correct_answer":"5","item_context":"{}"})", 2);
    EXPECT_EQ(key(six), "5");
    // With four options the valid keys are 0 to 3, so the stored 5 is dropped, while the 1 of the
    // next editor survives the same change.
    six->SetOptionCount(4);
    EXPECT_EQ(key(six), "(none)");
    EXPECT_EQ(saved(six)->getInt("options_count", 0), 4);
    CHWCSelect* second = make<CHWCSelect>(R"({"item_type":4,"options_count":6,"correct_answer":"1","item_context":"{}"})", 3);
    second->SetOptionCount(4);
    EXPECT_EQ(key(second), "1");

    // A key nobody chose, or one naming no option, loads as none.
    for (const char* stored : {R"("")", R"("x")", R"("9")", R"("-1")"}) {
        CHWCSelect* unkeyed = make<CHWCSelect>(
            (std::string(R"({"item_type":4,"options_count":4,"item_context":"{}","correct_answer":)") + stored + "}").c_str(), 4);
        EXPECT_EQ(key(unkeyed), "(none)") << stored;
    }

    CHWCMultiSelect* multi = make<CHWCMultiSelect>(R"({"item_type":5,"options_count":4,"correct_answer":"13","item_context":"{}"})", 5);
    // Each digit of the key is one option, so 13 means options 1 and 3, and here entries and
    // options share their numbers.
    EXPECT_EQ(chosen(multi->answerSwitch), (std::vector<int>{1, 3}));
    EXPECT_EQ(key(multi), "13");
    // Unlike the single choice, a new count clears the whole selection, even though options 1 and
    // 3 still exist among five.
    multi->SetOptionCount(5);
    EXPECT_TRUE(chosen(multi->answerSwitch).empty());
    EXPECT_EQ(key(multi), "(none)");
    EXPECT_EQ(saved(multi)->getInt("options_count", 0), 5);
}

// Checks how a stored answer is normalised: 7 loads and saves as 1, while an empty or non-numeric
// text counts as no answer.
TEST_F(HWEditors, ATrueOrFalseKeyIsWrongForZeroAndRightForAnyOtherNumber) {
    struct Case {
        const char* stored;
        const char* loaded;
    } cases[] = {{R"("0")", "0"}, {R"("1")", "1"}, {R"("7")", "1"}, {R"("")", "(none)"}, {R"("yes")", "(none)"}};
    int k = 1;
    for (const Case& c : cases) {
        CHWCJudge* judge = make<CHWCJudge>(
            (std::string(R"({"item_type":3,"item_context":"{}","correct_answer":)") + c.stored + "}").c_str(), k++);
        EXPECT_EQ(key(judge), c.loaded) << c.stored;
    }
}

TEST_F(HWEditors, FillInBlanksLoadSplitAndSaveTheirAnswers) {
    CHWCFill* fill = make<CHWCFill>(R"({"item_type":6,"item_context":"{}","correct_answer":"one|two|three"})");
    EXPECT_EQ(fill->answerEdit->GetItemCount(), 3);
    // A bar separates the answers in the saved key, so one typed inside an answer becomes a space.
    // Left in, it would load as a fourth blank.
    fill->answerEdit->SetItemText(1, "a|b");
    EXPECT_EQ(key(fill), "one|a b|three");

    CHWCFill* split = make<CHWCFill>(nullptr, 2);
    EXPECT_EQ(split->answerEdit->GetItemCount(), 1);
    split->answerEdit->SetItemText(0, "red   green  blue");
    // A run of spaces counts as one separator, so three words give three blanks and no empty ones
    // between them.
    split->SplitFirstAnswer(false);
    EXPECT_EQ(split->answerEdit->GetItemCount(), 3);
    EXPECT_EQ(key(split), "red|green|blue");
    split->SetBlankCount(5);
    // Empty blanks are kept as well: four bars stand for five answers, so the count survives a
    // later load.
    EXPECT_EQ(key(split), "red|green|blue||");
    EXPECT_EQ(split->answerEdit->GetItemCount(), 5);
}

TEST_F(HWEditors, VotesAndUploadsKeepTheirSettings) {
    CHWCVote* vote = make<CHWCVote>();
    choose(vote->multiSwitch, 0);
    // A vote writes its settings to the explain member. The first digit follows the multi switch,
    // 1 after the tap here and 0 for the untouched vote below.
    EXPECT_STREQ(saved(vote)->getString("explain", ""), "12");
    CHWCVote* stored = make<CHWCVote>(R"({"item_type":9,"options_count":8,"item_context":"{}"})", 2);
    EXPECT_STREQ(saved(stored)->getString("explain", ""), "02");
    EXPECT_EQ(saved(stored)->getInt("options_count", 0), 8);
    EXPECT_EQ(stored->GetExplainSwitch(), nullptr);

    struct Case {
        const char* extra;
        // The upload keeps a single value from extra: 12, which is 4 + 8, comes back as 4 and 16
        // stays. 0, 32 and a text that is no number fall back to 1.
        const char* saved;
    } cases[] = {{"12", "4"}, {"0", "1"}, {"32", "1"}, {"x", "1"}, {"16", "16"}};
    int k = 3;
    for (const Case& c : cases) {
        CHWCUpload* upload = make<CHWCUpload>(
            (std::string(R"({"item_type":2,"item_context":"{\"list\":[],\"extra\":\")") + c.extra + R"(\"}"})").c_str(),
            k++);
        EXPECT_EQ(std::string(saved(upload)->getString("item_context", "")),
                  std::string(R"({"list":[],"extra":")") + c.saved + "\"}")
            << c.extra;
    }
    // The sub type is set before Init, which then builds neither the default type switch nor the
    // explanation switch.
    CHWCUpload* recorded = make<CHWCUpload>(nullptr, 9, [](CHWCUpload* e) { e->subType = CHWCUpload::kRecordedWork; });
    EXPECT_EQ(recorded->defaultTypeSwitch, nullptr);
    EXPECT_EQ(recorded->GetExplainSwitch(), nullptr);
}

}  // namespace
