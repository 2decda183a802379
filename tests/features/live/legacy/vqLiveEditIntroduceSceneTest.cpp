/*
 * Exercises the introduction editor from stored text to saved text: a test puts JSON into a shared
 * record, opens the editor scene on it, works its controls and menus, and reads the record or the
 * screen back. The fixture owns the hub and the record, pushes the scene, and finds menus, list
 * rows and blocks for the tests. Tapping "Button_complete" writes the blocks back into the record
 * and closes the screen, so checks on the record follow that tap. Menu entries are found by their
 * titles, so a test that chooses one installs a text table before it opens the scene.
 */
#include "features/live/legacy/vqLiveEditIntroduceScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "tests/features/live/RecordingUploadBatches.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "base/vqJson.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each menu key reads as itself, so a menu's buttons name their entries.
constexpr const char* kMenuKeys[] = {"news_chapter_add_small_title",
                                     "news_chapter_add_mp3",
                                     "news_edit_addcontent_video",
                                     "news_edit_addcontent_horimagelist",
                                     "news_chapter_add_pictures",
                                     "notice_edit_add_image",
                                     "news_edit_addcontent_text",
                                     "news_edit_text_delete",
                                     "lc_movedown",
                                     "lc_moveup",
                                     "lc_insertbefore",
                                     "lc_topbutton_color",
                                     "lc_delete_self",
                                     "lc_voiceimage_mp3",
                                     "lc_voiceimage_record",
                                     "copyfromscreen",
                                     "pickphoto",
                                     "takephoto",
                                     "btntxt_cancel"};

// Builds the table as JSON text by plain joining. Two keys a and b would give
// {"RscStrings":{"a":"a","b":"b"},...}. Nothing is escaped, so a key must hold no quote or
// backslash.
std::string MenuTexts() {
    std::string rsc;
    // The comma goes in front of an entry once rsc holds something, so the first entry gets none
    // and no comma trails at the end.
    for (const char* key : kMenuKeys)
        rsc += std::string(rsc.empty() ? "" : ",") + "\"" + key + "\":\"" + key + "\"";
    return R"({"RscStrings":{)" + rsc + R"(},"MsgStrings":{"video_open_fail":"video_open_fail"}})";
}

// A picture of this computer, as the user's own content names it.
constexpr const char* kPicture =
    R"({"list":[{"type":21,"imagelist":[{"rsc":"/home/li/board.png","w":4,"h":4}]}]})";

// Holds what the tests share: a reference-counted hub and record that live from SetUp to TearDown,
// and a recorder standing in for the upload service. A test may leave its screen open, since
// TearDown pops it.
class LegacyLiveEditIntroduce : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        runScene();
        // The optional puts the registration off until the base fixture and the scene are up;
        // constructing it here is what registers the recorder.
        batchesRegistered.emplace(batches);
        // The reference that comes with new is the one TearDown releases; the record below gets an
        // explicit retain for the same purpose, as it comes from create().
        hub = new vqLiveData();
        record = vqLiveItemInfo::create();
        record->retain();
        // A draft is the starting case for the tests; the test of very long introductions sets
        // this to false to get the rules for a server's text.
        record->isDraft = true;
    }
    void TearDown() override {
        // Tests that complete or return have closed the screen already. Popping without this check
        // would then take away the scene beneath it.
        if (shown())
            cocos2d::CCDirector::sharedDirector()->popScene();
        // The frames run before the releases, so whatever the popped scene still does in them
        // finds the record and the hub alive.
        harness.steps(2);
        record->release();
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    // Pushes a new editor scene over the running one and returns its screen, or null with a
    // recorded failure. The kind picks which text of the record is edited. The pointer is not
    // retained, so it is good only while the scene lives.
    vqLiveEditIntroduceScene* open(int kind) {
        cocos2d::CCScene* scene = vqLiveEditIntroduceScene::scene(hub, record, kind);
        // EXPECT with a separate return, because gtest's ASSERT macros return void and cannot be
        // used in a function that returns a value.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The director switches to a pushed scene at a frame, not inside pushScene, so a step is
        // needed before anything on the screen can be tapped.
        harness.step();
        // The scene carries the screen as its user object, and the cast is unchecked; shown()
        // tests the same link with a dynamic_cast.
        return static_cast<vqLiveEditIntroduceScene*>(scene->getUserObject());
    }
    // The menu shown last over the screen; null when none is open.
    vqBottomPopupLayer* menuOn(vqLiveEditIntroduceScene* screen) {
        // Later children overwrite earlier ones, so when one menu has led to another the newer one
        // is returned. Just the direct children of the screen are looked at.
        vqBottomPopupLayer* last = nullptr;
        cocos2d::CCArray* children = screen->getChildren();
        // cocos2d gives a null array for a node that never had a child, hence the test of children
        // in the loop condition.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                last = menu;
        return last;
    }
    // Titles in the order of the menu's buttons. With no menu open the result is empty, so a
    // comparison fails with a readable difference instead of a crash.
    std::vector<std::string> entries(vqLiveEditIntroduceScene* screen) {
        std::vector<std::string> titles;
        if (vqBottomPopupLayer* menu = menuOn(screen))
            for (CLCButton* button : menu->GetItemButtons())
                titles.push_back(button->title);
        return titles;
    }
    // A real tap on the entry of the open menu.
    void choose(vqLiveEditIntroduceScene* screen, const std::string& entry) {
        vqBottomPopupLayer* menu = menuOn(screen);
        // A fatal failure here leaves this helper but not the test that called it, which goes on
        // with its next line.
        ASSERT_NE(nullptr, menu) << entry;
        for (CLCButton* button : menu->GetItemButtons())
            if (button->title == entry) {
                // The tap may close the menu and lead to another, so the function returns at once
                // and does not touch the button list again.
                tap(button);
                harness.step();
                return;
            }
        ADD_FAILURE() << "no entry " << entry;
    }
    // The block's menu, as a tap on it opens it.
    void openMenu(CLCBase* block) {
        // The block's own click handler goes first; the default click runs just when Fire reports
        // false, so a block does not react twice.
        if (!block->event.Fire(CLCBase::kEventClick, block, nullptr))
            block->OnDefaultClick();
        harness.step();
    }
    // The node is one of the screen's list rows.
    bool listed(vqLiveEditIntroduceScene* screen, cocos2d::CCNode* node) {
        // Compares row nodes by address, so a control nested inside a row does not count as
        // listed. The node itself is never dereferenced.
        CListView* rows = static_cast<CLCListView*>(named("ListView_36", screen))->listView;
        for (int i = 0; i < rows->GetCellCount(); ++i)
            if (rows->GetNodeAt(i) == node)
                return true;
        return false;
    }
    // The content types in column order, which lets a test state the whole column in one
    // comparison.
    std::vector<int> types(vqLiveEditIntroduceScene* screen) {
        std::vector<int> out;
        for (const auto& block : screen->blocks())
            out.push_back(block.content.type);
        return out;
    }
    // The stored content's items, as saved.
    std::vector<vqJson*> saved(vqJson& parsed, const std::string& text) {
        // The caller supplies parsed and keeps it in scope for as long as it reads the returned
        // pointers.
        return vqContentBlocks::ListItems(parsed, text);
    }
    bool shown() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        // True when the editor is the running scene. A null user object makes the dynamic_cast
        // null, so other scenes give false.
        return running && dynamic_cast<vqLiveEditIntroduceScene*>(running->getUserObject()) != nullptr;
    }

    // Declared before its registration: members are destroyed in reverse order, so the
    // registration ends while the recorder still exists.
    live_test::RecordingBatches batches;
    std::optional<vqtest::ScopedService<vqUploadBatchServices>> batchesRegistered;
    vqLiveData* hub = nullptr;
    vqLiveItemInfo* record = nullptr;
};

// Completion writes the kind's own text at once, nothing is uploaded: the picture keeps its path for the
// publishing, which may upload it because the text was written here.
TEST_F(LegacyLiveEditIntroduce, EachKindWritesItsOwnTextKeepingItsLocalFilesForThePublishing) {
    // Pointers to members let one loop check both texts. Course and meeting edit detail, teacher
    // edits teacherDetail, and the other field holds "kept" to show that it was not written.
    const struct {
        int kind;
        std::string vqLiveItemInfo::*edited;
        std::string vqLiveItemInfo::*untouched;
    } cases[] = {
        {vqLiveEditIntroduceScene::kCourse, &vqLiveItemInfo::detail, &vqLiveItemInfo::teacherDetail},
        {vqLiveEditIntroduceScene::kMeeting, &vqLiveItemInfo::detail, &vqLiveItemInfo::teacherDetail},
        {vqLiveEditIntroduceScene::kTeacher, &vqLiveItemInfo::teacherDetail, &vqLiveItemInfo::detail},
    };
    for (const auto& c : cases) {
        record->*c.edited = kPicture;
        record->*c.untouched = "kept";
        // Completion sets this flag, so it is cleared for each case; otherwise the second case
        // would pass on the value left by the first.
        record->localContent = false;
        vqLiveEditIntroduceScene* screen = open(c.kind);
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(1u, screen->blocks().size()) << c.kind;
        EXPECT_FALSE(screen->blocks().front().content.control->IsEmpty()) << c.kind;
        // The stored text is wiped while the screen is open. The path found after completion must
        // therefore come from the blocks, not from a text that was merely left alone.
        record->*c.edited = "";
        tap("Button_complete");
        EXPECT_FALSE(shown()) << c.kind;
        EXPECT_TRUE(batches.started.empty()) << "nothing goes up before the publishing";
        EXPECT_NE(std::string::npos, (record->*c.edited).find("/home/li/board.png")) << record->*c.edited;
        EXPECT_EQ("kept", record->*c.untouched);
        EXPECT_TRUE(record->localContent);
        // Lets a frame pass after the screen has closed before the next case pushes its own.
        harness.step();
    }
}

TEST_F(LegacyLiveEditIntroduce, ReturnLeavesTheRecordAsItWas) {
    // The text names a local file, so the test also shows that looking at such a text without
    // saving does not mark it as written here.
    record->detail = kPicture;
    ASSERT_NE(nullptr, open(vqLiveEditIntroduceScene::kCourse));
    tap("return");
    EXPECT_FALSE(shown());
    EXPECT_EQ(kPicture, record->detail);
    EXPECT_FALSE(record->localContent);
}

// An introduction with nothing to show, or a stored text that is not content, opens with one empty text
// block; saving with every block empty stores an empty text.
TEST_F(LegacyLiveEditIntroduce, NothingStoredOpensWithOneTextBlockAndEmptyBlocksSaveAsAnEmptyText) {
    // Three ways to have nothing: no text, text that does not parse, and valid content with an
    // empty list.
    for (const char* stored : {"", "not json", R"({"list":[]})"}) {
        record->detail = stored;
        vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(std::vector<int>{vqContentBlocks::kText}, types(screen)) << stored;
        CListView* rows = static_cast<CLCListView*>(named("ListView_36", screen))->listView;
        // Asserted before row 0 is fetched: one hint, one block and one add row make 3.
        ASSERT_EQ(3, rows->GetCellCount()) << "the hint, the block and the add row";
        EXPECT_NE(nullptr, named("Label_49", rows->GetNodeAt(0))) << "the hint row stays first";
        tap("Button_complete");
        // For "not json" this means that the unreadable text is replaced on saving, not carried
        // along.
        EXPECT_EQ("", record->detail) << stored;
        harness.step();
    }
}

// The add row's menu offers the kinds in their order; a chosen kind is appended before the add row, and an
// "insert before" on the first block puts the new block first.
TEST_F(LegacyLiveEditIntroduce, TheAddMenuAppendsAndInsertBeforeTheFirstBlockPutsTheNewOneFirst) {
    installTextTables(MenuTexts().c_str());
    // Type 6 opens as a headline, so the column starts as {kHeadline} and the added text must come
    // second.
    record->detail = R"({"list":[{"type":6,"text":"Tides"}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    // The button in the add row, which opens the menu of kinds.
    tap("Button_216");
    EXPECT_EQ((std::vector<std::string>{"news_chapter_add_small_title", "news_chapter_add_mp3",
                                        "news_edit_addcontent_video", "news_edit_addcontent_horimagelist",
                                        "news_chapter_add_pictures", "notice_edit_add_image",
                                        "news_edit_addcontent_text"}),
              entries(screen));
    choose(screen, "news_edit_addcontent_text");
    EXPECT_EQ((std::vector<int>{vqContentBlocks::kHeadline, vqContentBlocks::kText}), types(screen));
    CListView* rows = static_cast<CLCListView*>(named("ListView_36", screen))->listView;
    // Guards the index below: with no rows, count - 1 would be -1.
    ASSERT_GT(rows->GetCellCount(), 0);
    EXPECT_NE(nullptr, named("Button_216", rows->GetNodeAt(rows->GetCellCount() - 1)))
        << "the add row stays last";

    // The headline is still first here. "lc_insertbefore" leads to the menu of kinds, and the kind
    // chosen there goes to the headline's place: {headline, text} becomes {pictures, headline,
    // text}.
    openMenu(screen->blocks().front().content.control);
    choose(screen, "lc_insertbefore");
    choose(screen, "news_chapter_add_pictures");
    EXPECT_EQ(
        (std::vector<int>{vqContentBlocks::kPictures, vqContentBlocks::kHeadline, vqContentBlocks::kText}),
        types(screen));
    // The list view fetched before the insertion is used again, so the insertion has to change
    // that list in place.
    EXPECT_NE(nullptr, named("Button_216", rows->GetNodeAt(rows->GetCellCount() - 1)));
}

// A text block's menu offers its colour, a headline's does not; the first block does not move up and the
// last not down, any other changes places with its neighbour.
TEST_F(LegacyLiveEditIntroduce, TextMenusMoveBlocksWithinTheColumnAndOnlyABodyTextOffersAColour) {
    installTextTables(MenuTexts().c_str());
    record->detail = R"({"list":[{"type":6,"text":"Tides"},{"type":10,"text":"Moon"}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(2u, screen->blocks().size());
    // The controls serve as the blocks' identities in the move cases below, so a move has to carry
    // the same control along rather than build a new one.
    CLCBase* headline = screen->blocks()[0].content.control;
    CLCBase* text = screen->blocks()[1].content.control;
    const std::vector<std::string> moves = {"lc_movedown", "lc_moveup", "lc_insertbefore"};
    openMenu(headline);
    // Built up in menu order: the delete entry, then the moves. The colour entry is added at the
    // end for the body text, so the two menus differ by that entry alone.
    std::vector<std::string> expected = {"news_edit_text_delete"};
    expected.insert(expected.end(), moves.begin(), moves.end());
    EXPECT_EQ(expected, entries(screen));
    // The headline's menu is closed without a choice, so that the next entries() cannot read it in
    // place of the text's menu.
    menuOn(screen)->removeFromParent();
    openMenu(text);
    expected.push_back("lc_topbutton_color");
    EXPECT_EQ(expected, entries(screen));
    choose(screen, "lc_topbutton_color");
    CSelectColorAndFontSizeBox* box = nullptr;
    // Searches the whole running scene, because the box need not be a direct child of the screen.
    // A std::function is used so that the lambda can call itself by name.
    std::function<void(cocos2d::CCNode*)> find = [&](cocos2d::CCNode* node) {
        if (auto* found = dynamic_cast<CSelectColorAndFontSizeBox*>(node))
            box = found;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            find(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
    };
    find(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, box) << "the colour entry opens the style choice";
    EXPECT_TRUE(box->showColor);
    // Taken away before the moves, so that it does not stand over the blocks and menus used next.
    box->removeFromParent();

    // The cases depend on their order, as each starts from the column the one before left. The
    // first two change nothing at the ends; the third gives {text, headline} and the fourth turns
    // it back.
    const struct {
        CLCBase* block;
        const char* entry;
        std::vector<CLCBase*> order;
    } cases[] = {
        {headline, "lc_moveup", {headline, text}},
        {text, "lc_movedown", {headline, text}},
        {headline, "lc_movedown", {text, headline}},
        {headline, "lc_moveup", {headline, text}},
    };
    for (const auto& c : cases) {
        openMenu(c.block);
        choose(screen, c.entry);
        std::vector<CLCBase*> order;
        for (const auto& block : screen->blocks())
            order.push_back(block.content.control);
        EXPECT_EQ(c.order, order) << c.entry;
    }
    // After the moves the headline is first again, so the saved items must begin with type 6 and
    // "Tides".
    tap("Button_complete");
    vqJson parsed;
    const std::vector<vqJson*> items = saved(parsed, record->detail);
    ASSERT_EQ(2u, items.size()) << record->detail;
    EXPECT_EQ(6, items[0]->getInt("type", 0));
    EXPECT_STREQ("Tides", items[0]->getString("text", ""));
}

// Headlines and both picture lists come back as they were stored, with their notes.
TEST_F(LegacyLiveEditIntroduce, HeadlinesAndPictureListsAreSavedAsTheyWereStored) {
    // Four items are stored and the last has an unknown type. It makes no block and is not written
    // back, which is why three items are expected after saving.
    record->detail = R"({"list":[{"type":6,"text":"Tides"},)"
                     R"({"type":21,"imagelist":[{"rsc":"/home/li/a.png","w":4,"h":3}],"note":"two"},)"
                     R"({"type":24,"imagelist":[{"rsc":"/home/li/b.png","w":5,"h":2}]},{"type":99}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ((std::vector<int>{vqContentBlocks::kHeadline, vqContentBlocks::kPictures,
                                vqContentBlocks::kPictureStrip}),
              types(screen))
        << "an unknown type makes no block";
    EXPECT_EQ(nullptr, screen->blocks()[0].content.note) << "a headline has no note row";
    tap("Button_complete");
    vqJson parsed;
    const std::vector<vqJson*> items = saved(parsed, record->detail);
    ASSERT_EQ(3u, items.size()) << record->detail;
    EXPECT_STREQ("Tides", items[0]->getString("text", ""));
    EXPECT_STREQ("two", items[1]->getString("note", ""));
    // Item 1 is the picture list with a.png and item 2 the strip with b.png. The whole item is
    // turned to text and searched, so the check does not depend on how the list is laid out inside
    // it.
    for (size_t i : {1, 2}) {
        std::string pictures;
        if (vqJson* list = items[i])
            list->toString(&pictures);
        EXPECT_NE(std::string::npos, pictures.find(i == 1 ? "/home/li/a.png" : "/home/li/b.png")) << pictures;
    }
}

// Those who hand lessons out give a picture with voice a link to share, in a row of its own under the
// note; the link is saved with the picture, and deleting the block takes both rows with it.
TEST_F(LegacyLiveEditIntroduce, APicturesLinkRowIsSavedAndGoesWithItsBlock) {
    installTextTables(MenuTexts().c_str());
    const char* picture = R"({"list":[{"type":23,"image":"/home/li/p.png","w":4,"h":4,)"
                          R"("url":"http://school.example/a","note":"map"}]})";
    // The first pass has no right to create lessons and so no link row, yet the stored link must
    // survive saving. The second pass edits the link, then opens the saved result again to delete
    // the block.
    for (bool sharing : {false, true}) {
        // Set before opening, since the presence of the link row is settled by the time open()
        // returns.
        hub->canCreateLive = sharing;
        record->detail = picture;
        vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(1u, screen->blocks().size());
        // A reference into the screen's own blocks, used only up to the tap that closes the
        // screen.
        const auto& block = screen->blocks().front();
        ASSERT_NE(nullptr, block.content.note);
        EXPECT_EQ(sharing, block.link != nullptr);
        if (!sharing) {
            tap("Button_complete");
            vqJson parsed;
            const std::vector<vqJson*> items = saved(parsed, record->detail);
            ASSERT_EQ(1u, items.size());
            EXPECT_STREQ("http://school.example/a", items[0]->getString("url", "")) << "kept as stored";
            harness.step();
            continue;
        }
        EXPECT_STREQ("http://school.example/a", block.link->GetText());
        EXPECT_TRUE(listed(screen, block.link)) << "the link row is in the list";
        block.link->SetPlainText("http://school.example/b");
        tap("Button_complete");
        vqJson parsed;
        const std::vector<vqJson*> items = saved(parsed, record->detail);
        ASSERT_EQ(1u, items.size()) << record->detail;
        EXPECT_STREQ("http://school.example/b", items[0]->getString("url", ""));
        EXPECT_STREQ("map", items[0]->getString("note", ""));
        harness.step();

        // Opens the text just saved, so the rows to be deleted come from the edited picture with
        // its new link.
        screen = open(vqLiveEditIntroduceScene::kCourse);
        ASSERT_NE(nullptr, screen);
        CLCBase* control = screen->blocks().front().content.control;
        CLCEdit* note = screen->blocks().front().content.note;
        CLCEdit* link = screen->blocks().front().link;
        ASSERT_TRUE(listed(screen, note));
        ASSERT_TRUE(listed(screen, link));
        // Both rows are kept alive past the deletion. Without the retain, a freed address could be
        // taken by a new row and listed() would give a false match.
        note->retain();
        link->retain();
        openMenu(control);
        std::vector<std::string> offered = entries(screen);
        ASSERT_GE(offered.size(), 5u);
        // Only the first five entries are compared; more may follow. The size check above matters
        // because resize would fill a shorter list with empty strings.
        offered.resize(5);
        EXPECT_EQ((std::vector<std::string>{"lc_delete_self", "lc_movedown", "lc_moveup", "lc_insertbefore",
                                            "lc_voiceimage_mp3"}),
                  offered)
            << "the block's own entries follow the moves";
        choose(screen, "lc_delete_self");
        // Deleting the last block leaves the column empty; no text block takes its place.
        EXPECT_TRUE(screen->blocks().empty());
        EXPECT_FALSE(listed(screen, note)) << "the note row went with its block";
        EXPECT_FALSE(listed(screen, link)) << "the link row went with its block";
        note->release();
        link->release();
    }
}

// A video of this computer is saved with its path; one whose file has gone is dropped on opening, and
// the user is told.
TEST_F(LegacyLiveEditIntroduce, ALocalVideoKeepsItsPathAndOneWhoseFileHasGoneIsDroppedWithAMessage) {
    // The file lies in the harness's data folder and holds plain words: what counts here is that
    // it exists, not that it can be played.
    const std::string clip = (harness.home().dataRoot() / "clip.mp4").string();
    std::ofstream(clip) << "not played here";
    // The path is joined into the JSON unescaped, so it must contain no quote or backslash.
    auto video = [](const std::string& path) {
        return R"({"list":[{"type":30,"rsc":"c1.mp4","w":16,"h":9,"d":2000,"local":")" + path + R"("}]})";
    };
    record->detail = video(clip);
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(std::vector<int>{vqContentBlocks::kVideo}, types(screen));
    EXPECT_EQ(200,
              static_cast<vqLiveEditIntroduceScene::Video*>(screen->blocks()[0].content.control)->serverState)
        << "its file is here, so a tap plays it instead of opening its menu";
    tap("Button_complete");
    vqJson parsed;
    const std::vector<vqJson*> items = saved(parsed, record->detail);
    ASSERT_EQ(1u, items.size()) << record->detail;
    EXPECT_EQ(clip, items[0]->getString("local", "")) << record->detail;
    harness.step();

    record->detail = video((harness.home().dataRoot() / "gone.mp4").string());
    // Cleared so that the count of one below covers this opening alone.
    dialogs.boxes.clear();
    screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    // Unlike a stored list without items, a list whose one video was dropped does not get an empty
    // text block.
    EXPECT_TRUE(screen->blocks().empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    // This test installs no text table, and the box shows the message key behind an @.
    EXPECT_EQ("@video_open_fail", dialogs.boxes[0].text);
}

// The preview entry of a video stops it and takes it out of the videos the program pauses and resumes,
// then picks the picture as the storage picker gives it.
TEST_F(LegacyLiveEditIntroduce, AVideosPreviewIsPickedFromStorageOnceTheVideoHasStopped) {
    installTextTables(R"({"RscStrings":{"lc_voice_pickphoto":"lc_voice_pickphoto"}})");
    // Declared before its registration, so that it outlives it when the test ends.
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered(webViews);
    const std::string clip = (harness.home().dataRoot() / "clip.mp4").string();
    std::ofstream(clip) << "not played here";
    record->detail =
        R"({"list":[{"type":30,"rsc":"c1.mp4","w":16,"h":9,"d":2000,"local":")" + clip + R"("}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(std::vector<int>{vqContentBlocks::kVideo}, types(screen));
    auto* video = static_cast<vqLiveEditIntroduceScene::Video*>(screen->blocks()[0].content.control);
    // Put in the list by hand, so that finding it absent later proves a removal and not that it
    // was never there.
    CLCVideo::AddToVideoList(video);
    openMenu(video);
    choose(screen, "lc_voice_pickphoto");
    EXPECT_FALSE(CLCVideo::IsListed(video));
    EXPECT_EQ(CLCVideo::kNoPlayer, video->playState);
    // The recorded request shows that the choice went on to the picker after the video had
    // stopped, and that it asked for this one permission.
    EXPECT_EQ(std::vector<std::string>{"write_external_storage"}, webViews.screenPermissions)
        << "the storage picker asks for the storage";
}

// The column's rows touch; a body text, stored with heights, colour and flags of its own or new, is set
// up as the editor sets body texts: 2 to 20 times the title's font size high.
TEST_F(LegacyLiveEditIntroduce, BodyTextsAreSetUpAlikeInAColumnWithoutGaps) {
    // The stored values all differ from those expected: heights 1 and 3, red 255 from #FF0000 and
    // flags 65, against 33 for both red and flags. A value taken over from the text would fail.
    record->detail = R"({"list":[{"type":10,"text":"Moon","minheight":1,"maxheight":3,"color":"#FF0000",)"
                     R"("flags":65}]})";
    vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(0, static_cast<CLCListView*>(named("ListView_36", screen))->listView->spacing);
    // Adds the new text beside the stored one, so that the loop below holds both to the same
    // setup.
    screen->insertBlock(vqContentBlocks::kText);
    ASSERT_EQ(2u, screen->blocks().size());
    // The expected heights follow the title's font size: at a size of 30 they would be 60 and 600.
    const float font = static_cast<CLCButton*>(named("Button_top_z", screen))->fontSize;
    for (const auto& block : screen->blocks()) {
        auto* text = static_cast<CLCEdit*>(block.content.control);
        EXPECT_EQ(2 * font, text->minHeight);
        EXPECT_EQ(20 * font, text->maxHeight);
        EXPECT_EQ(33, text->editFlags);
        EXPECT_EQ(33, text->textColor.r);
    }
}

// An introduction of very many blocks shows the first kMaxBlocks to edit and tells the user; the others
// are saved after them as they were stored, except that a server's introduction, once saved here, names
// no file of this computer; adding beyond the limit is refused with a message.
TEST_F(LegacyLiveEditIntroduce, AVeryLongIntroductionShowsItsFirstBlocksAndKeepsTheRest) {
    // The formats have %d in them, so the checks on the boxes also cover the numbers filled in.
    installTextTables(R"({"MsgStrings":{"msg_livevideo_intro_blocks_kept":"%d blocks, %d shown",)"
                      R"("msg_livevideo_intro_max_blocks":"at most %d"}})");
    constexpr int kStored = 10000;
    std::string stored = R"({"list":[)";
    // Writes 9999 texts, n0 to n9998. The video appended after the loop is item 9999 and brings
    // the total to kStored.
    for (int i = 0; i < kStored - 1; ++i)
        stored += R"({"type":10,"text":"n)" + std::to_string(i) + R"("},)";
    // As the last item it lies far beyond the limit and never becomes a block. Its two local
    // paths, its own and the one in bg, show what happens to items that are carried over unedited.
    stored += R"({"type":30,"rsc":"c1.mp4","w":16,"h":9,"d":2000,"local":"/home/li/secret.mp4",)"
              R"("bg":{"type":22,"local":"/home/li/tune.mp3"}}]})";
    for (bool draft : {true, false}) {
        SCOPED_TRACE(draft ? "the user's draft" : "a server's introduction");
        record->isDraft = draft;
        // Reset because completing the first pass marks the record as written here, which would
        // blur the case of the server's text.
        record->localContent = false;
        record->detail = stored;
        dialogs.boxes.clear();
        vqLiveEditIntroduceScene* screen = open(vqLiveEditIntroduceScene::kCourse);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(vqLiveEditIntroduceScene::kMaxBlocks, screen->blocks().size());
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("10000 blocks, 200 shown", dialogs.boxes[0].text);

        screen->onAddContentClicked(false);
        // The boxes were not cleared since opening, so the refusal is the second one.
        ASSERT_EQ(2u, dialogs.boxes.size());
        EXPECT_EQ("at most 200", dialogs.boxes[1].text);
        EXPECT_EQ(nullptr, menuOn(screen)) << "no add menu beyond the limit";
        // The limit holds for a direct insertion as well, not just for the menu; the refusal is
        // reported as false.
        EXPECT_FALSE(screen->insertBlock(vqContentBlocks::kHeadline));

        tap("Button_complete");
        vqJson parsed;
        const std::vector<vqJson*> items = saved(parsed, record->detail);
        ASSERT_EQ(static_cast<size_t>(kStored), items.size());
        // Both sides of the seam are checked: 199 is the last block shown, 200 the first one
        // carried over, and 9998 the last text.
        for (int i : {0, 199, 200, kStored - 2}) {
            std::string text;
            items[static_cast<size_t>(i)]->toString(&text);
            // The closing quote is part of the search, so that n200 cannot be taken for a longer
            // number such as n2000.
            EXPECT_NE(std::string::npos, text.find("n" + std::to_string(i) + "\"")) << i << ": " << text;
        }
        std::string video;
        items.back()->toString(&video);
        EXPECT_NE(std::string::npos, video.find("c1.mp4")) << video;
        // The expected value is draft itself: the paths must be present in the user's draft and
        // absent from the server's text, while the name c1.mp4 stays in both.
        EXPECT_EQ(draft, video.find("secret.mp4") != std::string::npos) << video;
        EXPECT_EQ(draft, video.find("tune.mp3") != std::string::npos) << video;
        harness.step();
    }
}

}  // namespace
