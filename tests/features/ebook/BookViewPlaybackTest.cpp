/*
 * Checks how chants become a playlist, then plays them through the book view against a player that
 * records each start and lets a case set its position. A click builds the list. The view follows
 * progress on its tick, so a case changes the player's state and then steps the harness by the
 * tick's length. Audio must be cached before the click to play at once, otherwise the view fetches
 * it first. What the end of a chant leads to depends on the continuity and repeat options.
 */
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "features/ebook/view/vqChantPlaylist.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ebooktest::Chant;
using ebooktest::Page;

// Writes each item as file, start and end, joined by commas, such as "a.mp3 0-3,a.mp3 3-7". Chants
// are given in milliseconds but items hold seconds, and the casts drop any fraction, so only whole
// seconds suit this check.
std::string Items(const vqChantPlaylist& playlist) {
    std::string text;
    for (const CVoicePlayInfo& item : playlist.Items()) {
        text += text.empty() ? "" : ",";
        text += item.audio + " " + std::to_string(static_cast<int>(item.start)) + "-" +
                std::to_string(static_cast<int>(item.end));
    }
    return text;
}

class BookPlayback : public ebooktest::EbookScreen {
protected:
    // The point of the page control inside the chant's area.
    static cocos2d::CCPoint on(CLCBookPage* control, const CPageFixRscBase* rsc) {
        // Steps 1% right of and below the chant's first point, to be inside and not on the edge.
        // The y axis is turned over, so a corner 0.1 down the page gives 0.89 of its height.
        const cocos2d::CCPoint corner = rsc->GetPoints()[0];
        const cocos2d::CCSize size = control->getContentSize();
        return cocos2d::CCPoint((corner.x + 0.01f) * size.width, (1 - corner.y - 0.01f) * size.height);
    }
    CClassBookScene* openTwoChants(bool continuity, bool repeat) {
        // Both chants share one file, from 0 to 3 seconds and from 3 to 7, so a recorded start of
        // 0 or 3 tells which one was played.
        shown =
            book("[" + Page(1, Chant(1000, "a.mp3", 0, 3000) + "," + Chant(3000, "a.mp3", 3000, 7000)) + "]");
        CClassBookScene* scene = open(shown);
        if (!scene)
            return nullptr;
        scene->GetBookView()->SetOptions(continuity, repeat, false, false);
        return scene;
    }
    void click(CClassBookScene* scene, int chant) {
        CLCBookPage* control = scene->GetBookView()->PageControlAt(0);
        // On failure this leaves only the click helper, and the case itself runs on.
        ASSERT_NE(nullptr, control);
        scene->GetBookView()->OnPageClick(control, false,
                                          on(control, chants(shown)[static_cast<size_t>(chant)]));
    }
    void endPlayback() {
        // Without an owner the player counts as finished. The view notices that only when it
        // ticks, hence the steps.
        player.owner = nullptr;
        harness.steps(2, CBookView::kTickSeconds);
    }
    // Set by openTwoChants and read by click, so the book must be opened before the first click.
    CBookInfo* shown = nullptr;
};

TEST_F(BookPlayback, PlaylistsMergeOneFilesChantsUnlessEachPlaysAlone) {
    const std::string twoOnOneFile =
        "[" + Page(1, Chant(1000, "a.mp3", 0, 3000) + "," + Chant(3000, "a.mp3", 3000, 7000)) + "]";
    // An end of 0 means up to the end of the file, and merging must keep that 0 and not take it
    // for the smaller time.
    const std::string toTheEnd =
        "[" + Page(1, Chant(1000, "a.mp3", 0, 3000) + "," + Chant(3000, "a.mp3", 3000, 0)) + "]";
    const std::string twoUnits =
        "[" + Page(1, Chant(1000, "a.mp3", 0, 3000)) + "," + Page(2, Chant(1000, "a.mp3", 3000, 7000)) + "]";
    // Each page belongs to a different unit, so a list that starts on page 1 must stop before page
    // 2.
    const std::string units =
        R"([{"index_id":1,"name":"Unit 1","page":"1","sub":[{"index_id":2,"name":"L1","page":"1"}]},
        {"index_id":3,"name":"Unit 2","page":"2","sub":[{"index_id":4,"name":"L2","page":"2"}]}])";
    // The from and to columns are positions in the list of all the book's chants. With segment set
    // each chant stays its own item, otherwise neighbours on one file are joined, so 0-3 and 3-7
    // become 0-7.
    const struct {
        const char* name;
        std::string pages;
        std::string chapters;
        int from;
        int to;  // -1 for none
        bool segment;
        const char* items;
    } cases[] = {
        {"one file, merged", twoOnOneFile, "[]", 0, -1, false, "a.mp3 0-7"},
        {"one file, segments", twoOnOneFile, "[]", 0, -1, true, "a.mp3 0-3,a.mp3 3-7"},
        {"an end of 0 plays to the end", toTheEnd, "[]", 0, -1, false, "a.mp3 0-0"},
        {"a range clicked last first", twoOnOneFile, "[]", 1, 0, false, "a.mp3 0-7"},
        {"the unit ends the list", twoUnits, units, 0, -1, true, "a.mp3 0-3"},
        {"from the second chant on", twoOnOneFile, "[]", 1, -1, true, "a.mp3 3-7"},
    };
    for (const auto& c : cases) {
        CBookInfo* made = book(c.pages, c.chapters);
        std::vector<CPageFixRscChant*> all = chants(made);
        vqChantPlaylist playlist;
        // A null last chant means no chosen range: the list then runs on from the first chant, at
        // most to the end of its unit.
        playlist.Build(made, all[static_cast<size_t>(c.from)],
                       c.to < 0 ? nullptr : all[static_cast<size_t>(c.to)], c.segment);
        EXPECT_EQ(c.items, Items(playlist)) << c.name;
    }
}

TEST_F(BookPlayback, WithoutContinuityOrRepeatTheClickedChantPlaysAndThePlayerWaitsForTheNext) {
    // With the file in the cache the click plays at once, without a fetch.
    cache("a.mp3");
    CClassBookScene* scene = openTwoChants(false, false);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    click(scene, 0);
    ASSERT_EQ(1u, player.played.size());
    EXPECT_FLOAT_EQ(0, player.starts[0]);
    EXPECT_TRUE(view->IsButtonShown(CBookView::kPause));

    // The position is in milliseconds, so this is one second into the first chant.
    player.position = 1000;
    harness.steps(2, CBookView::kTickSeconds);
    EXPECT_EQ(chants(shown)[0], view->GetHighlighted());

    // The end does not empty the list. The view remembers that a chant is still to come and offers
    // the play button.
    endPlayback();
    EXPECT_TRUE(view->IsWaitingForNext());
    EXPECT_TRUE(view->IsButtonShown(CBookView::kPlay));
    EXPECT_EQ(1u, player.played.size()) << "nothing plays until the play button";

    view->OnPlayClicked();
    ASSERT_EQ(2u, player.played.size());
    // The start at 3 seconds shows that play went on to the second chant and did not repeat the
    // first.
    EXPECT_FLOAT_EQ(3, player.starts[1]);
    endPlayback();
    EXPECT_TRUE(view->GetPlaylist().Empty()) << "after the last chant without repeat the player stops";
    EXPECT_FALSE(view->IsButtonShown(CBookView::kPause));
}

TEST_F(BookPlayback, WithRepeatAloneTheClickedChantPlaysAgainUntilStopped) {
    cache("a.mp3");
    CClassBookScene* scene = openTwoChants(false, true);
    ASSERT_NE(nullptr, scene);
    // The second chant is clicked because its start of 3 differs from the file's start, so a
    // replay from 0 would be noticed.
    click(scene, 1);
    endPlayback();
    endPlayback();
    // One start comes from the click and one from each of the two ends.
    ASSERT_EQ(3u, player.played.size());
    EXPECT_EQ((std::vector<float>{3, 3, 3}), player.starts);
    scene->GetBookView()->OnStopClicked();
    // A further end after stopping must not set off the repeat.
    endPlayback();
    EXPECT_EQ(3u, player.played.size());
}

TEST_F(BookPlayback, TheHighlightKeepsOffAChantWithLessThanHalfASecondLeft) {
    cache("a.mp3");
    CClassBookScene* scene = openTwoChants(true, false);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    click(scene, 0);
    const struct {
        int ms;
        int chant;
    } steps[] = {{1000, 0}, {2600, 0}, {4000, 1}, {6600, 1}};
    // The steps run in order within one playback. At 2600 the first chant has 400 ms left and at
    // 6600 the second has as much, and the highlight from the step before is expected to stay.
    for (const auto& step : steps) {
        player.position = step.ms;
        harness.steps(2, CBookView::kTickSeconds);
        EXPECT_EQ(chants(shown)[static_cast<size_t>(step.chant)], view->GetHighlighted()) << step.ms;
    }
}

TEST_F(BookPlayback, AudioNotCachedIsFetchedFirstAndAFailedFetchTellsTheUserAndKeepsTheList) {
    CClassBookScene* scene = openTwoChants(false, false);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    // Nothing was put in the cache, so the click starts a fetch and the player is not called yet.
    click(scene, 0);
    EXPECT_TRUE(player.played.empty());
    ASSERT_NE(nullptr, view->GetDownload());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("No file", dialogs.boxes.back().text);
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(nullptr, view->GetDownload());
    // The list outlives a failed fetch, unlike the case of a file the player cannot open, where it
    // is emptied.
    EXPECT_FALSE(view->GetPlaylist().Empty());
    EXPECT_TRUE(player.played.empty());
}

TEST_F(BookPlayback, StoppingDuringAFetchCancelsItSoThatNothingPlaysLater) {
    CClassBookScene* scene = openTwoChants(false, false);
    ASSERT_NE(nullptr, scene);
    click(scene, 0);
    ASSERT_NE(nullptr, scene->GetBookView()->GetDownload());
    scene->GetBookView()->StopPlayback();
    EXPECT_EQ(nullptr, scene->GetBookView()->GetDownload());
    EXPECT_FALSE(dialogs.waitingShown);
    // Gives a fetch that was not really cancelled the time to finish, which would show as a
    // message or as a start.
    harness.steps(10);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(player.played.empty());
}

TEST_F(BookPlayback, AFileThePlayerCannotOpenStopsPlaybackInsteadOfRetryingEveryTick) {
    cache("a.mp3");
    // Repeat is on because it is what would start the chant again each time the view finds the
    // player idle.
    CClassBookScene* scene = openTwoChants(false, true);
    ASSERT_NE(nullptr, scene);
    player.playSucceeds = false;
    click(scene, 0);
    harness.steps(10, CBookView::kTickSeconds);
    // The player records failed starts too, so 1 means a single attempt over ten ticks.
    EXPECT_EQ(1u, player.played.size()) << "repeat does not start the unplayable file again";
    EXPECT_TRUE(scene->GetBookView()->GetPlaylist().Empty());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("No file", dialogs.boxes.back().text);
}

}  // namespace
