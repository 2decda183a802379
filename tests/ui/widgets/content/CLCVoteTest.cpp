/*
 * Feeds votes to CLCVote as JSON and checks which options it keeps, what it writes back, how
 * touches choose options and how an author edits a vote. A vote goes onto the scene as soon as it
 * is read, and is built only in the tests that need its rows or its button. Touches are judged by
 * the selected flags of the options. Edits run through a scripted editor: the vote opens it, the
 * test finishes it with new JSON or null, and a frame later the vote shows the outcome.
 */
#include "ui/widgets/content/CLCVote.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/content/ScriptedItemEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VoteTest : public UiSceneTest {
protected:
    // The vote is returned and put on the scene even if it refused the JSON. Only a caller that
    // passes taken learns of the refusal; without it nothing is reported.
    CLCVote* Read(const std::string& text, bool* taken = nullptr) {
        vqJson item;
        EXPECT_TRUE(item.parse(text.c_str()));
        CLCVote* vote = CLCVote::create();
        const bool ok = vote->InitFromJson(&item, 800);
        if (taken)
            *taken = ok;
        scene->addChild(vote);
        return vote;
    }
    static std::vector<bool> Selected(CLCVote* vote) {
        std::vector<bool> states;
        for (int i = 0; i < vote->GetOptionCount(); ++i)
            states.push_back(vote->GetOption(i)->selected);
        return states;
    }
    // Builds the inside of a JSON list, with a comma before each entry but the first: Options(2)
    // gives {"text":"option 0"},{"text":"option 1"}. The caller adds the brackets.
    static std::string Options(int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"text":"option )" + std::to_string(i) + "\"}";
        return list;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(VoteTest, OptionsWithoutTextAreSkippedTheTwentySeventhDroppedAndOneOptionIsEmpty) {
    bool taken = false;
    // The option with empty text is skipped, leaving one. That is enough to be read but too few to
    // count as a vote, so IsEmpty holds and saving fails.
    CLCVote* single = Read(R"({"type":53,"title":"Lunch?","list":[{"text":"Yes"},{"text":""}]})", &taken);
    EXPECT_TRUE(taken) << "read with one option";
    EXPECT_EQ(single->GetOptionCount(), 1);
    EXPECT_TRUE(single->IsEmpty());
    vqJson saved;
    EXPECT_FALSE(single->SaveToJson(&saved, "vote"));
    ASSERT_NE(saved.getObject("vote", false), nullptr);
    // The -1 is the default asked for, so getting it back shows that "type" was never written into
    // the object.
    EXPECT_EQ(saved.getObject("vote", false)->getInt("type", -1), -1) << "an empty vote leaves an empty object";

    // 27 options overrun the limit: the list stops at kMaxOptions, and AddOption then refuses
    // another while the vote stays usable.
    CLCVote* many = Read(R"({"type":53,"title":"Pick","list":[)" + Options(27) + "]}");
    EXPECT_EQ(many->GetOptionCount(), CLCVote::kMaxOptions);
    EXPECT_FALSE(many->AddOption("one more"));
    EXPECT_FALSE(many->IsEmpty());

    Read(R"({"type":53,"title":"","list":[{"text":"a"}]})", &taken);
    EXPECT_FALSE(taken) << "no title";
}

TEST_F(VoteTest, AVoteReadAndWrittenAgainKeepsItsFieldsAndEndTime) {
    const int64_t end = 1893456000;
    const std::string text = R"({"type":53,"id":"12","appid":1059,"title":"Trip","about":"Where to?","hide":"Thanks",)"
                             R"("mul":1,"endtime":)" +
                             std::to_string(end) + R"(,"list":[{"text":"Zoo"},{"text":"Park"}]})";
    CLCVote* vote = Read(text);
    // In memory the end time has the local offset taken off, and saving has to undo that: the
    // written text carries the same number that was read, whatever the time zone.
    EXPECT_EQ(vote->endTime, vq_sub_local_offset(end));
    vqJson saved;
    ASSERT_TRUE(vote->SaveToJson(&saved, nullptr));
    std::string written;
    saved.toString(&written);
    // The fields are equal but not their order: "appid" is written before "id", although it was
    // read after it.
    EXPECT_EQ(written, R"({"type":53,"appid":1059,"id":"12","title":"Trip","about":"Where to?","hide":"Thanks",)"
                       R"("mul":1,"endtime":)" +
                           std::to_string(end) + R"(,"list":[{"text":"Zoo"},{"text":"Park"}]})");
}

TEST_F(VoteTest, ATapOnTheChosenSingleOptionClearsItAndMultipleChoiceToggles) {
    CLCVote* single = Read(R"({"type":53,"title":"One","list":[{"text":"a"},{"text":"b"},{"text":"c"}]})");
    single->loaded = true;
    ASSERT_TRUE(single->Build());
    ASSERT_EQ(single->GetRows().size(), 3u);
    struct Step {
        int row;
        // The steps build on each other: row 1 is chosen, row 2 takes over and clears row 1, and a
        // second tap on row 2 leaves nothing chosen.
        std::vector<bool> after;
    } const singleSteps[] = {{1, {false, true, false}}, {2, {false, false, true}}, {2, {false, false, false}}};
    for (const Step& step : singleSteps) {
        single->OnOptionTouch(single->GetRows()[step.row], 2);
        EXPECT_EQ(Selected(single), step.after) << step.row;
    }
    CLCVote* several = Read(R"({"type":53,"title":"Many","mul":1,"list":[{"text":"a"},{"text":"b"}]})");
    several->loaded = true;
    ASSERT_TRUE(several->Build());
    several->OnOptionTouch(several->GetRows()[0], 2);
    several->OnOptionTouch(several->GetRows()[1], 2);
    EXPECT_EQ(Selected(several), (std::vector<bool>{true, true}));
    // With "mul" set, a tap changes its own row only, so the second option stays chosen.
    several->OnOptionTouch(several->GetRows()[0], 2);
    EXPECT_EQ(Selected(several), (std::vector<bool>{false, true}));
}

TEST_F(VoteTest, AnAuthorSeesAPreviewAndEditsTheVoteThroughTheEditor) {
    ScriptedItemEditor editor;
    // One option makes the vote empty, which is why Build gives an editable vote a single button
    // instead of a preview.
    CLCVote* empty = Read(R"({"type":53,"title":"Trip","list":[{"text":"a"}]})");
    empty->editable = true;
    ASSERT_TRUE(empty->Build()) << "the button that opens the editor";
    ASSERT_EQ(empty->contentNode->getChildrenCount(), 1u);
    auto* button = static_cast<cocos2d::CCNode*>(empty->contentNode->getChildren()->objectAtIndex(0));
    // The point lies inside the button in its own coordinates and is converted to the scene's for
    // the tap.
    harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(50, 20)));
    ASSERT_TRUE(harness.stepUntil([&] { return !editor.opened.empty(); }));
    EXPECT_EQ(editor.opened[0], "new 53") << "an empty vote is written anew";
    editor.Finish(R"({"type":53,"title":"Day out","list":[{"text":"Monday"},{"text":"Friday"}]})");
    // The frame lets the vote take over the editor's result; it rebuilds its rows itself, without
    // another call to Build here.
    harness.step();
    EXPECT_EQ(empty->title, "Day out");
    EXPECT_FALSE(empty->IsEmpty());
    EXPECT_TRUE(empty->preview);
    EXPECT_EQ(empty->GetRows().size(), 2u) << "built again";

    CLCVote* vote = Read(R"({"type":53,"title":"Trip","hide":"Thanks","list":[{"text":"a"},{"text":"b"}]})");
    vote->editable = true;
    ASSERT_TRUE(vote->Build());
    EXPECT_TRUE(vote->preview);
    EXPECT_FALSE(vote->loading) << "a preview loads nothing";
    ASSERT_TRUE(vote->OpenEditor());
    // A vote that is not empty is handed to the editor with its present content. The last entry is
    // the one to look at, as the first came from the empty vote.
    EXPECT_NE(editor.opened.back().find("\"title\":\"Trip\""), std::string::npos) << editor.opened.back();
    // Null stands for an editor closed without a result.
    editor.Finish(nullptr);
    harness.step();
    EXPECT_EQ(vote->title, "Trip") << "given up: unchanged";
}

}  // namespace
