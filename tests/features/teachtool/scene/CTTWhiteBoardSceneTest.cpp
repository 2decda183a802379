/*
 * Drives a whiteboard scene through its public calls and checks the boards, files, dialogs and
 * messages that result. The fixture starts an offscreen-rendered app with a signed-in teacher and
 * a tool menu, and keeps a counted list of the scenes a test opens. Tests put strokes on boards
 * with draw(), send numeric commands to the scene or its shown board, then compare the board
 * count, shown index and stroke panels. Draw settings come from the shared menu and file dialogs
 * are answered by a recording platform, so both must be set before the command that reads them.
 * File tests write a set with one scene and read it with another, so that nothing held in memory
 * can stand in for what was saved.
 */
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"

#include "features/teachtool/board/scene/CTTBoardResourceFetch.h"
#include "features/teachtool/board/scene/CTTWhiteBoardParam.h"
#include "features/teachtool/board/files/CSelectWBFile.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "features/teachtool/netdisk/CNDTaskBase.h"
#include "engine/core/CCArray.h"
#include "engine/gl/GlRenderer.h"
#include "app/public/vqClassLogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqGlobalParams.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/themes/CSelectTheme.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/OffscreenGl.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNotices.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "tests/features/teachtool/view/StrokePanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using whiteboard_test::panelWithLines;

// OffscreenGl is the first base, so the GL context is built before the app harness and destroyed
// after it. Code that draws during the harness's own teardown still finds a context.
class WhiteBoardScene : private vqtest::OffscreenGl, public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(context) << error;
        // The renderer goes in before launch() and runScene(), so the first frames already draw
        // into the offscreen framebuffer.
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(500));
        // This reference belongs to the fixture and is given back by the release() in TearDown.
        // Tests change autosave and the default theme through this menu's draw info.
        menu = new CTeachToolMenu();
        runScene();
    }
    void TearDown() override {
        // Scenes go first because they work with the menu's settings. The renderer goes last,
        // while the GL context in the base class still exists.
        for (CTTWhiteBoardScene* scene : scenes)
            scene->release();
        scenes.clear();
        menu->Close();
        menu->release();
        harness.director().setRenderer(nullptr);
    }
    // Takes a reference of its own, so the scene survives the autorelease pool when frames are
    // stepped. close() or TearDown gives that reference back.
    CTTWhiteBoardScene* open() {
        CTTWhiteBoardScene* scene = CTTWhiteBoardScene::create();
        if (scene)
            scene->retain();
        scenes.push_back(scene);
        return scene;
    }
    void close(CTTWhiteBoardScene* scene) {
        // The scene must have come from open() and not have been closed before: erasing an
        // iterator that find() did not match is undefined. Leaving the list also keeps TearDown
        // from releasing it a second time.
        scenes.erase(std::find(scenes.begin(), scenes.end(), scene));
        scene->release();
    }
    static void draw(CTTWhiteBoardView* board) {
        // The stroke is placed in content coordinates, so the scroll offset is subtracted to land
        // 50 units inside the visible corner. With an offset of (-200, -100) the panel goes to
        // (250, 150).
        const cocos2d::CCPoint o = board->getContentOffset();
        board->AdoptStroke(panelWithLines(1), cocos2d::CCPoint(-o.x + 50, -o.y + 50));
    }
    std::string path(const char* name) { return (harness.home().root() / name).string(); }
    static std::string text(const std::string& file) {
        // Reads the whole file in one go; a file that cannot be opened gives an empty string, so a
        // comparison fails instead of the read.
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary and closes at the end of this statement, so the content is on disk
    // before the next line reads it. Earlier content of the same file is replaced.
    void write(const std::string& file, const std::string& content) { std::ofstream(file) << content; }
    // The file's top-level keys in order and its "no".
    static std::vector<std::string> keys(const std::string& file) {
        vqJson json;
        std::vector<std::string> out;
        if (!json.loadFromFile(file.c_str()))
            return out;
        // The result follows the order of this list, so expected values must be written in that
        // order too. Keys outside the list are not reported, and a file that does not load gives
        // an empty result.
        for (const char* key : {"ver", "sign", "boards", "no", "rsclist"}) {
            if (json.findNode(key, false))
                out.push_back(key);
        }
        return out;
    }

    // The text of the newest message on the screen.
    static std::string lastMessage() {
        // The last open box counts as the newest. With no box open the result is empty, so a test
        // that expects a message fails without touching back() on an empty list.
        const auto boxes = CMsgBox::GetOpenBoxes();
        return boxes.empty() ? std::string() : boxes.back()->message;
    }

    vqtest::TestAppBase app;
    vqtest::RecordingPlatform platform;
    // Declared after the platform it registers, so it is destroyed first and the slot never
    // outlives the object it points to.
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    CTeachToolMenu* menu = nullptr;
    std::vector<CTTWhiteBoardScene*> scenes;
};

// Only boards with strokes or objects are written; "no" names the shown one among them.
TEST_F(WhiteBoardScene, TheFileHoldsTheNonEmptyBoards) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // A new scene already has one board, so these two calls make three, all empty.
    ASSERT_TRUE(scene->AddBoard(nullptr, nullptr));
    ASSERT_TRUE(scene->AddBoard(nullptr, nullptr));
    const std::string empty = path("empty.json");
    // The second argument is the list of picture names; with null the file gets no "rsclist". As
    // all three boards are empty, "boards" is left out altogether rather than written as an empty
    // array.
    ASSERT_TRUE(scene->WriteBoardFile(empty, nullptr));
    EXPECT_EQ(keys(empty), (std::vector<std::string>{"ver", "sign", "no"}));
    vqJson json;
    ASSERT_TRUE(json.loadFromFile(empty.c_str()));
    EXPECT_EQ(json.getInt("ver", 0), 1);
    EXPECT_EQ(json.getInt("sign", 0), 0x56515742);
    // The fallback of -1 differs from the expected 0, so a missing "no" cannot pass for a written
    // one.
    EXPECT_EQ(json.getInt("no", -1), 0);

    // Boards 0 and 2 get strokes and board 1 stays empty, so positions in the set and in the file
    // differ: board 0 is written as 0 and board 2 as 1.
    draw(scene->GetBoards()[0]);
    draw(scene->GetBoards()[2]);
    ASSERT_TRUE(scene->ShowBoard(1));
    const std::string two = path("two.json");
    std::vector<std::string> resources{"abc.jpg"};
    ASSERT_TRUE(scene->WriteBoardFile(two, &resources));
    EXPECT_EQ(keys(two), (std::vector<std::string>{"ver", "sign", "boards", "no", "rsclist"}));
    ASSERT_TRUE(json.loadFromFile(two.c_str()));
    EXPECT_EQ(json.getArray("boards")->size(), 2u);
    EXPECT_EQ(json.getInt("no", -1), 0) << "the shown board was not written";
    // Board 2 is the second one written, so "no" must be 1 here. Storing the plain index 2 would
    // point past the end of the two saved boards.
    ASSERT_TRUE(scene->ShowBoard(2));
    ASSERT_TRUE(scene->WriteBoardFile(two, nullptr));
    ASSERT_TRUE(json.loadFromFile(two.c_str()));
    EXPECT_EQ(json.getInt("no", -1), 1);

    EXPECT_FALSE(scene->ReadBoardFile(empty, false)) << "a file without boards is refused";
    EXPECT_EQ(scene->GetBoards().size(), 3u) << "and the set stays as it was";

    // A file where the folder should be: nothing can be written there.
    EXPECT_FALSE(scene->WriteBoardFile(two + "/wb.json", nullptr));
    // The failed target lies "inside" two.json, which is a regular file, so this also shows that
    // the failed write did not replace it with a folder.
    ASSERT_TRUE(json.loadFromFile(two.c_str())) << "the old file stays whole";
}

// A file that is no whiteboard file, or holds no usable board, leaves the set and the shown board alone.
TEST_F(WhiteBoardScene, BadFilesChangeNothing) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // The stroke makes damage visible: a reader that cleared the set before checking the file
    // would leave one board with no panel, which a count of boards alone would miss.
    draw(scene->GetCurrentBoard());
    CTTWhiteBoardView* shown = scene->GetCurrentBoard();
    // This board is usable by itself, so the version and signature cases can be refused for their
    // header alone.
    const std::string board = R"({"vw":1000,"vh":800,"draws":[]})";
    struct Case {
        const char* name;
        std::string content;
    };
    // 1448171330 is the decimal form of the 0x56515742 that the writer stores as "sign". Each case
    // breaks one thing and keeps what is checked before it valid. In the last case the array
    // exists but none of its entries is an object, so no board comes out of it.
    const Case cases[] = {
        {"not JSON", "{\"ver\":1,"},
        {"wrong version", R"({"ver":2,"sign":1448171330,"boards":[)" + board + "]}"},
        {"wrong signature", R"({"ver":1,"sign":1,"boards":[)" + board + "]}"},
        {"no boards", R"({"ver":1,"sign":1448171330,"no":0})"},
        {"boards not an array", R"({"ver":1,"sign":1448171330,"boards":{"a":1}})"},
        {"boards of no objects", R"({"ver":1,"sign":1448171330,"boards":[1,"x",null]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("bad.json");
        write(file, c.content);
        // Both modes run against the same scene, so damage from one case would also show in those
        // after it.
        for (bool append : {false, true}) {
            EXPECT_FALSE(scene->ReadBoardFile(file, append));
            ASSERT_EQ(scene->GetBoards().size(), 1u);
            EXPECT_EQ(scene->GetCurrentBoard(), shown);
            EXPECT_EQ(shown->GetStrokePanels().size(), 1u);
        }
    }
    EXPECT_FALSE(scene->ReadBoardFile(path("missing.json"), false));
}

// "no" counts among the boards read; one outside them shows the first. Append keeps the shown board.
TEST_F(WhiteBoardScene, ReadingReplacesOrAppendsBoards) {
    CTTWhiteBoardScene* writer = open();
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->AddBoard(writer->GetThemes()[4], nullptr));
    // Both boards need a stroke, since an empty one would be dropped from the file and the second
    // board's theme would go untested.
    draw(writer->GetBoards()[0]);
    draw(writer->GetBoards()[1]);
    const std::string file = path("set.json");
    ASSERT_TRUE(writer->WriteBoardFile(file, nullptr));
    vqJson json;
    ASSERT_TRUE(json.loadFromFile(file.c_str()));

    struct Case {
        int no;
        int shown;
    };
    // With two boards in the file the valid values are 0 and 1. Both 7 and -1 fall outside and
    // lead to board 0, which covers the upper and the lower end of the check.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.no);
        json.setInt("no", c.no);
        ASSERT_TRUE(json.saveToFile(file.c_str()));
        // Each round opens a new scene, so the shown index can only come from the file just saved
        // and not from the round before.
        CTTWhiteBoardScene* reader = open();
        ASSERT_TRUE(reader->ReadBoardFile(file, false));
        ASSERT_EQ(reader->GetBoards().size(), 2u);
        EXPECT_EQ(reader->GetCurrentIndex(), c.shown);
        // Themes are compared by pointer within the reader's own list: the file carries a name,
        // and the reader must find its own theme 4 by it.
        EXPECT_EQ(reader->GetBoards()[1]->GetTheme(), reader->GetThemes()[4]);
        EXPECT_EQ(reader->GetBoards()[1]->GetStrokePanels().size(), 1u);
        close(reader);
    }

    CTTWhiteBoardScene* reader = open();
    CTTWhiteBoardView* shown = reader->GetCurrentBoard();
    // The single starting board plus two from the file make three. The file still has the -1 of
    // the last round, and the shown board must stay the very same object.
    ASSERT_TRUE(reader->ReadBoardFile(file, true));
    EXPECT_EQ(reader->GetBoards().size(), 3u);
    EXPECT_EQ(reader->GetCurrentBoard(), shown);

    // A theme name no theme has opens the board with the default theme.
    menu->GetDrawInfo().m_nTheme = 3;
    // Only the first board's theme name is spoiled. The default set just above was changed while
    // the reader was already open, so it has to be looked up when the file is read, giving theme
    // 3.
    json.getArray("boards")->front()->getObject()->setString("name", "no such theme");
    ASSERT_TRUE(json.saveToFile(file.c_str()));
    ASSERT_TRUE(reader->ReadBoardFile(file, false));
    EXPECT_EQ(reader->GetBoards()[0]->GetTheme(), reader->GetThemes()[3]);
}

// A set read from a file shows the strokes of each board it turns to, not only their records.
TEST_F(WhiteBoardScene, ReadBoardsShowTheirStrokesAsTheyAreTurnedTo) {
    CTTWhiteBoardScene* writer = open();
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->AddBoard(nullptr, nullptr));
    draw(writer->GetBoards()[0]);
    draw(writer->GetBoards()[1]);
    const std::string file = path("set.json");
    ASSERT_TRUE(writer->WriteBoardFile(file, nullptr));

    CTTWhiteBoardScene* reader = open();
    ASSERT_NE(reader, nullptr);
    // The reader has to be in the running scene, otherwise stepping frames would neither enter nor
    // draw its boards.
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(reader);
    ASSERT_TRUE(reader->ReadBoardFile(file, false));
    // The 0 sends no command, so the first round checks the board shown right after reading. 2501
    // then turns to the second board and 2500 back to the first, which must still show its stroke.
    for (int command : {0, 2501, 2500}) {
        SCOPED_TRACE(command);
        if (command) {
            ASSERT_TRUE(reader->OnBoardCommand(command, nullptr, nullptr, nullptr));
        }
        // A frame runs before the checks, as the stroke's parent and pixels are looked at after
        // the board has had its turn to draw.
        harness.step();
        ASSERT_EQ(reader->GetCurrentBoard()->GetStrokePanels().size(), 1u);
        CDrawPanel* stroke = reader->GetCurrentBoard()->GetStrokePanels()[0];
        EXPECT_NE(stroke->getParent(), nullptr);
        EXPECT_NE(stroke->GetCanvas(), nullptr) << "the stroke has pixels";
    }
    // This drops the reference of the running scene; the fixture's own keeps the reader alive
    // until TearDown.
    reader->removeFromParent();
}

// Paging forward on the last board adds one; backward on the first stays; a new set has one empty board.
TEST_F(WhiteBoardScene, PagingGrowsTheSet) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetBoards().size(), 1u);
    // 2500 pages back and 2501 pages forward. At index 0 the first is still reported as handled
    // although nothing moves.
    EXPECT_TRUE(scene->OnBoardCommand(2500, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetCurrentIndex(), 0);
    EXPECT_TRUE(scene->OnBoardCommand(2501, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetBoards().size(), 2u);
    EXPECT_EQ(scene->GetCurrentIndex(), 1);
    EXPECT_TRUE(scene->OnBoardCommand(2500, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetCurrentIndex(), 0);
    EXPECT_TRUE(scene->OnBoardCommand(2501, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetBoards().size(), 2u) << "a board that exists is shown, not added";

    draw(scene->GetBoards()[0]);
    draw(scene->GetBoards()[1]);
    // 7008 empties every board but keeps both, including the one not shown, which is why both were
    // drawn on. 3031 afterwards brings the set down to one board.
    EXPECT_TRUE(scene->OnBoardCommand(7008, nullptr, nullptr, nullptr));
    EXPECT_TRUE(scene->AllBoardsEmpty());
    EXPECT_EQ(scene->GetBoards().size(), 2u);
    EXPECT_TRUE(scene->OnBoardCommand(3031, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetBoards().size(), 1u);
    EXPECT_EQ(scene->GetCurrentIndex(), 0);
    EXPECT_FALSE(scene->OnBoardCommand(9999, nullptr, nullptr, nullptr));
}

// With "autosave" on the set is written when the program quits and read at the next start; off, neither.
TEST_F(WhiteBoardScene, TheSetOutlivesTheRunWithAutosave) {
    const std::string autosave = CTTWhiteBoardScene::AutosavePath();
    ASSERT_FALSE(autosave.empty());
    // A file left by an earlier run would be loaded by open() and would also make the exists()
    // check in the "off" round fail.
    std::filesystem::remove(autosave);
    // The "off" round has to come first: the "on" round leaves a file behind, which would break
    // the check that none exists.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        menu->GetDrawInfo().m_bAutoSave = on;
        CTTWhiteBoardScene* scene = open();
        ASSERT_NE(scene, nullptr);
        draw(scene->GetCurrentBoard());
        ASSERT_TRUE(scene->OnBoardCommand(2501, nullptr, nullptr, nullptr));
        // Both boards get strokes, as empty ones are not saved. The second is shown when the
        // program quits, so the next scene must come back with two boards and index 1; with
        // autosave off it starts with one board at index 0.
        draw(scene->GetCurrentBoard());
        // The event has to fire while the scene is still open, since the scene does the saving
        // when it hears it.
        CGlobalEvent::Fire(vqEvents::kQuitting, nullptr, nullptr);
        EXPECT_EQ(std::filesystem::exists(autosave), on);
        close(scene);
        CTTWhiteBoardScene* next = open();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetBoards().size(), on ? 2u : 1u);
        EXPECT_EQ(next->GetCurrentIndex(), on ? 1 : 0);
        close(next);
    }
}

// Command 2005 opens the theme picker over everything and closes it again; a chosen theme goes to the
// shown board.
TEST_F(WhiteBoardScene, TheThemePickerAppliesTheChosenTheme) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->OnBoardCommand(2005, nullptr, nullptr, nullptr));
    CSelectTheme* picker = scene->GetThemePicker();
    ASSERT_NE(picker, nullptr);
    // The picker hangs two levels below the running scene, not inside the whiteboard, which this
    // test never adds to the running scene.
    EXPECT_EQ(picker->getParent()->getParent(),
              static_cast<cocos2d::CCNode*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    ASSERT_TRUE(scene->OnBoardCommand(2005, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetThemePicker(), nullptr);

    ASSERT_TRUE(scene->OnBoardCommand(2005, nullptr, nullptr, nullptr));
    picker = scene->GetThemePicker();
    cocos2d::CCNode cell;
    // The chosen cell carries its theme as user data, so a bare node is enough to play the part of
    // a picked entry. The node lives on the stack and must not be kept by anyone after the event.
    cell.setUserData(scene->GetThemes()[9]);
    EXPECT_TRUE(picker->Fire(CSelectTheme::kEventChosen, &cell, picker));
    EXPECT_EQ(scene->GetCurrentBoard()->GetTheme(), scene->GetThemes()[9]);
    EXPECT_EQ(scene->GetThemePicker(), nullptr);
}

// The menu's commands reach the shown board, which hands the set's commands to the scene.
TEST_F(WhiteBoardScene, BoardCommandsReachTheSet) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const auto command = [&](int id) {
        // The command id travels as the data pointer of event 2000. It is widened to intptr_t
        // first, so that the cast to a pointer has a matching size. The shown board is looked up
        // on every call because steps may change it.
        return scene->GetCurrentBoard()->OnCommand(2000, reinterpret_cast<void*>(static_cast<intptr_t>(id)),
                                                   nullptr, nullptr);
    };
    struct Step {
        int command;
        bool handled;
        size_t boards;
        int shown;
        size_t strokes;  // on the shown board
        bool picker;
    };
    draw(scene->GetCurrentBoard());
    draw(scene->GetCurrentBoard());
    // The steps build on each other, starting from two strokes: 7005 takes one back (1) and 7006
    // restores it (2). 2501 adds an empty second board, 2500 returns to the two strokes, and 2005
    // toggles the picker. After 7007 clears the board, 7005 has nothing to take back and returns
    // false, while 9012 counts as handled even with empty boards. 4242 is unknown to both board
    // and scene.
    const Step steps[] = {
        {7005, true, 1, 0, 1, false}, {7006, true, 1, 0, 2, false},  {2501, true, 2, 1, 0, false},
        {2500, true, 2, 0, 2, false}, {2005, true, 2, 0, 2, true},   {2005, true, 2, 0, 2, false},
        {7007, true, 2, 0, 0, false}, {7005, false, 2, 0, 0, false}, {9012, true, 2, 0, 0, false},
        {3031, true, 1, 0, 0, false}, {4242, false, 1, 0, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        EXPECT_EQ(command(step.command), step.handled);
        EXPECT_EQ(scene->GetBoards().size(), step.boards);
        EXPECT_EQ(scene->GetCurrentIndex(), step.shown);
        EXPECT_EQ(scene->GetCurrentBoard()->GetStrokePanels().size(), step.strokes);
        EXPECT_EQ(scene->GetThemePicker() != nullptr, step.picker);
    }

    // A textbook page clears itself on the set's commands.
    draw(scene->GetCurrentBoard());
    scene->GetCurrentBoard()->pageMode = true;
    EXPECT_TRUE(command(3031));
    EXPECT_EQ(scene->GetCurrentBoard()->GetStrokePanels().size(), 0u);
    EXPECT_EQ(scene->GetBoards().size(), 1u);
}

// Pictures handed over in "whiteboard_param" each get a board of their own, fitted to the area; the set
// neither grows nor is saved.
TEST_F(WhiteBoardScene, PicturesOpenTheWhiteboardInPictureMode) {
    // Autosave is on deliberately: if no file appears at the end, picture mode is the cause and
    // not the setting.
    menu->GetDrawInfo().m_bAutoSave = true;
    const std::string autosave = CTTWhiteBoardScene::AutosavePath();
    std::filesystem::remove(autosave);
    CTTWhiteBoardParam* param = CTTWhiteBoardParam::create();
    // The two widths differ by a factor of ten at the same height, so one scale shared by all
    // pictures would not pass the check for each.
    for (float width : {400.0f, 4000.0f}) {
        cocos2d::CCNode* picture = cocos2d::CCNode::create();
        picture->setContentSize(cocos2d::CCSize(width, 300));
        param->AddPicture(picture);
    }
    param->fitRatio = 0.5f;
    // The scene picks the pictures up while it is created, so the parameter has to be registered
    // before open(). It is removed right afterwards, as any later scene would otherwise open in
    // picture mode too.
    SetGlobalParam(CTTWhiteBoardScene::kParamName, param);
    CTTWhiteBoardScene* scene = open();
    RemoveGlobalParam(CTTWhiteBoardScene::kParamName);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsNormalMode());
    EXPECT_TRUE(scene->GetThemes().empty());
    ASSERT_EQ(scene->GetBoards().size(), 2u);
    EXPECT_EQ(scene->GetCurrentIndex(), 0);
    for (size_t i = 0; i < 2; ++i) {
        cocos2d::CCNode* picture = param->GetPictures()[i];
        EXPECT_EQ(picture->getParent(), scene->GetBoards()[i]->getContainer());
        EXPECT_FLOAT_EQ(picture->getScale(),
                        param->FitScale(picture, scene->mainSize.width, scene->mainSize.height));
    }
    // The first command goes from board 0 to board 1. The second meets the end of the set, where a
    // normal whiteboard would add a third board.
    EXPECT_TRUE(scene->OnBoardCommand(2501, nullptr, nullptr, nullptr));
    EXPECT_TRUE(scene->OnBoardCommand(2501, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetBoards().size(), 2u) << "picture mode adds no board";
    EXPECT_EQ(scene->GetCurrentIndex(), 1);
    CGlobalEvent::Fire(vqEvents::kQuitting, nullptr, nullptr);
    close(scene);
    EXPECT_FALSE(std::filesystem::exists(autosave));

    SetGlobalParam(CTTWhiteBoardScene::kParamName, CTTWhiteBoardParam::create());
    // create() is called directly here, so the expected null never enters the list that TearDown
    // releases.
    EXPECT_EQ(CTTWhiteBoardScene::create(), nullptr) << "no picture, no whiteboard";
    RemoveGlobalParam(CTTWhiteBoardScene::kParamName);
}

// Whiteboard files on the local disk: nothing is written for empty boards, the save dialog proposes a
// time-stamped name and starts where the last one ended, and an opened file replaces the set.
TEST_F(WhiteBoardScene, LocalWhiteboardFilesGoWhereTheTeacherChooses) {
    // The value is 09:30:05 UTC, and the pinned local time is eight hours ahead of it. With the
    // clock fixed, the proposed file name can be compared as a whole.
    vqtest::PinnedLocalTime clock([] { return int64_t{1798795805}; });  // 2027-01-01 17:30:05 there
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const std::string folder = path("boards");
    std::filesystem::create_directories(folder);

    // Both commands must stop at the message before they ask for a place to save; the check after
    // the loop confirms that no dialog was requested.
    for (int command : {9013, 9012}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(scene->OnBoardCommand(command, nullptr, nullptr, nullptr));
        EXPECT_EQ(lastMessage(), GetMsgString("@ct_wb_empty", ""));
    }
    EXPECT_TRUE(platform.dialogRequests.empty()) << "empty boards are never saved";

    draw(scene->GetCurrentBoard());
    // Answers are used in order, one per dialog: the first save gets lesson.json and the second is
    // the cancelled one.
    platform.dialogAnswers = {folder + "/lesson.json", ""};
    ASSERT_TRUE(scene->OnBoardCommand(9013, nullptr, nullptr, nullptr));
    ASSERT_EQ(platform.dialogRequests.size(), 1u);
    const os::FileDialog::Request& save = platform.dialogRequests[0];
    EXPECT_EQ(save.kind, os::FileDialog::Kind::SaveFile);
    // The stamp is two digits each for year, month and day, then hour, minute and second:
    // 2027-01-01 17:30:05 becomes 270101-173005.
    EXPECT_EQ(save.suggestedName, "vqwb270101-173005.json");
    ASSERT_EQ(save.filters.size(), 2u);
    EXPECT_EQ(save.filters[0].name, "*.json");
    EXPECT_EQ(save.filters[0].extensions, std::vector<std::string>{"json"});
    // A filter without extensions lets through files of every kind, next to the one limited to
    // json.
    EXPECT_TRUE(save.filters[1].extensions.empty()) << save.filters[1].name;
    // The board holds a stroke and no picture, so the file has no "rsclist".
    EXPECT_EQ(keys(folder + "/lesson.json"), (std::vector<std::string>{"ver", "sign", "boards", "no"}));

    // Cancelled: nothing more is written; the dialog started in the folder chosen before.
    ASSERT_TRUE(scene->OnBoardCommand(9013, nullptr, nullptr, nullptr));
    ASSERT_EQ(platform.dialogRequests.size(), 2u);
    EXPECT_EQ(platform.dialogRequests[1].folder, folder);
    // Counts the folder's entries; lesson.json from the first save must be the only one.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    CTTWhiteBoardScene* other = open();
    ASSERT_NE(other, nullptr);
    // The second board makes the two outcomes distinct: two boards mean the refused file changed
    // nothing, one board means lesson.json replaced the set instead of being added to it.
    ASSERT_TRUE(other->AddBoard(nullptr, nullptr));
    write(folder + "/other.txt", "not a whiteboard");
    platform.dialogAnswers = {folder + "/other.txt", folder + "/lesson.json"};
    ASSERT_TRUE(other->OnBoardCommand(9023, nullptr, nullptr, nullptr));
    EXPECT_EQ(platform.dialogRequests.back().kind, os::FileDialog::Kind::OpenFile);
    EXPECT_EQ(other->GetBoards().size(), 2u) << "a file that is no whiteboard file changes nothing";
    ASSERT_TRUE(other->OnBoardCommand(9023, nullptr, nullptr, nullptr));
    ASSERT_EQ(other->GetBoards().size(), 1u) << "the file replaces the set";
    EXPECT_EQ(other->GetCurrentBoard()->GetStrokePanels().size(), 1u);
}

// The disk's listing opens the picker with the files it can show; a second listing closes it, as the
// picker's own close does.
TEST_F(WhiteBoardScene, TheFilePickerShowsFilesWithAThumbnail) {
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    cocos2d::CCArray* files = cocos2d::CCArray::create();
    // Only b1.json qualifies: b2.json has type 1, b3.json names no "rsc", and the content of
    // b4.json does not parse. The unusable entries are passed over without spoiling the listing.
    const struct {
        int type;
        const char* resId;
        const char* content;
    } entries[] = {
        {0, "b1.json", R"({"rsc":"t1.jpg","w":300,"h":200})"},
        {1, "b2.json", R"({"rsc":"t2.jpg"})"},  // a folder
        {0, "b3.json", R"({"w":300})"},
        {0, "b4.json", "not json"},
    };
    for (const auto& e : entries) {
        CNDFileInfo* info = CNDFileInfo::create();
        info->type = e.type;
        info->resId = e.resId;
        info->content = e.content;
        files->addObject(info);
    }
    // A failed task is reported as not handled and must not open an empty picker.
    EXPECT_FALSE(scene->OnNetFileList(CNDTaskBase::kFailed, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetFilePicker(), nullptr);
    ASSERT_TRUE(scene->OnNetFileList(CNDTaskBase::kListed, nullptr, files, nullptr));
    ASSERT_NE(scene->GetFilePicker(), nullptr);
    ASSERT_EQ(scene->GetFilePicker()->GetGroups().size(), 1u);
    ASSERT_EQ(scene->GetFilePicker()->GetGroups()[0].size(), 1u);
    EXPECT_EQ(scene->GetFilePicker()->GetGroups()[0][0]->resId, "b1.json");

    EXPECT_TRUE(scene->OnNetFileList(CNDTaskBase::kListed, nullptr, files, nullptr));
    EXPECT_EQ(scene->GetFilePicker(), nullptr) << "a second listing closes the open picker";
    // The listing before this one closed the picker, so the same call opens it again; that gives
    // the picker's own close event something to close.
    ASSERT_TRUE(scene->OnNetFileList(CNDTaskBase::kListed, nullptr, files, nullptr));
    EXPECT_TRUE(scene->OnFilePickerEvent(CTTWhiteBoardScene::kPickerClosed, nullptr, nullptr, nullptr));
    EXPECT_EQ(scene->GetFilePicker(), nullptr);
    EXPECT_FALSE(scene->OnFilePickerEvent(4242, nullptr, nullptr, nullptr));
}

// The class log's side of a board picture.
struct BoardCopies : vqClassLogServices {
    bool AddCopyScreenLog(int64_t, const char* path, int width, int height) override {
        // Each call is kept as "path WIDTHxHEIGHT", so a test can check the path and the size in
        // one string. Returning true tells the caller that the picture was taken.
        copies.push_back(std::string(path) + " " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    std::vector<std::string> copies;
};

// A board's picture holds what is drawn on it with a margin: saved as a JPEG file where the teacher
// chooses, or added to the class log; an empty board gives no picture and asks nothing.
TEST_F(WhiteBoardScene, BoardPicturesGoToAFileOrTheClassLog) {
    vqtest::PinnedLocalTime clock([] { return int64_t{1798795805}; });
    BoardCopies log;
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const auto command = [&](int id) {
        return scene->GetCurrentBoard()->OnCommand(2000, reinterpret_cast<void*>(static_cast<intptr_t>(id)),
                                                   nullptr, nullptr);
    };
    // The commands count as handled on an empty board, so the return value alone says nothing
    // about a picture; the untouched dialog and log lists do.
    EXPECT_TRUE(command(9003));
    EXPECT_TRUE(command(9001));
    EXPECT_TRUE(platform.dialogRequests.empty());
    EXPECT_TRUE(log.copies.empty());

    draw(scene->GetCurrentBoard());
    const std::string file = path("board.jpg");
    platform.dialogAnswers = {file};
    EXPECT_TRUE(command(9003));
    ASSERT_EQ(platform.dialogRequests.size(), 1u);
    EXPECT_EQ(platform.dialogRequests[0].suggestedName, "270101-173005.jpg");
    EXPECT_EQ(platform.dialogRequests[0].filters[0].name, "*.jpg");
    // JPEG data begins with the bytes FF D8, so this looks at the real content and not just at the
    // file extension.
    EXPECT_EQ(text(file).substr(0, 2), "\xFF\xD8") << "a JPEG file";

    EXPECT_TRUE(command(9001));
    ASSERT_EQ(log.copies.size(), 1u);
    // The stroke panel is 100 x 100; the picture adds a margin of 10 design units on each side.
    const float margin = 10 * GetScreenStateServices().GetDesignScales().y;
    // The margin is scaled and counted twice, then the sum is cut to whole pixels. At a design
    // scale of 1.5 the margin is 15 and the side 130.
    const int side = static_cast<int>(std::floor(100 + 2 * margin));
    // The leading space belongs to the recorded format and keeps the width from matching the tail
    // of a longer number, such as 130 in 1130.
    EXPECT_NE(log.copies[0].find(" " + std::to_string(side) + "x" + std::to_string(side)), std::string::npos)
        << log.copies[0];
}

// The pictures a file names are outside input: paths, parent steps and repeats are left out, and the list
// is cut at its bound.
TEST(WhiteBoardResources, TheFilesPictureListIsCheckedAndDeduplicated) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> references;
    };
    // The loop runs up to and including the bound, which gives one name too many. All names
    // differ, so removing repeats cannot shorten the list and the cut itself is tested.
    std::string many;
    for (size_t i = 0; i <= CTTBoardResourceFetch::kMaxReferences; ++i)
        many += (i ? ",\"" : "\"") + std::to_string(i) + ".png\"";
    // Bad entries are dropped one at a time: "ok.png" survives next to refused paths and values of
    // other types. A lone string in place of the array gives no names at all, even though it would
    // be a good name.
    const Case cases[] = {
        {"plain and repeated", R"(["a1.png","a1.png","b2.jpg"])", {"a1.png", "b2.jpg"}},
        {"paths refused", R"(["/etc/passwd","../../up.png","ok.png"])", {"ok.png"}},
        {"other kinds skipped", R"([1,{"a":1},"",null,"ok.png"])", {"ok.png"}},
        {"not a list", R"("ok.png")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson file;
        ASSERT_TRUE(file.parse(("{\"rsclist\":" + c.list + "}").c_str()));
        EXPECT_EQ(CTTBoardResourceFetch::References(&file), c.references);
    }
    vqJson file;
    ASSERT_TRUE(file.parse(("{\"rsclist\":[" + many + "]}").c_str()));
    EXPECT_EQ(CTTBoardResourceFetch::References(&file).size(), CTTBoardResourceFetch::kMaxReferences);
}

// A file whose pictures cannot be fetched at all still gives its boards, and says so.
TEST_F(WhiteBoardScene, BoardsAreReadWhenTheirPicturesCannotBeFetched) {
    // The message needs a text to show, so the table is installed before the fetch can fail.
    installTextTables(R"({"MsgStrings":{"rsc_download_failed":"Pictures missing"},"RscStrings":{}})");
    vqtest::RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesRegistered{notices};
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const std::string file = path("pictures.json");
    // Two boards with one stroke each, plus one picture name that cannot be fetched. The boards do
    // not depend on the picture, so both must arrive.
    write(file, R"({"ver":1,"sign":1448171330,"no":0,"rsclist":["missing.png"],"boards":[)"
                R"({"w":800,"h":600,"vw":400,"vh":300,"draws":[{"lines":[{"r":0,"g":0,"b":0,"s":4,)"
                R"("pts":"10.0,10.0,0,1.00,60.0,60.0,16,1.00"}],"x1":0,"y1":0,"x2":100,"y2":100}]},)"
                R"({"w":800,"h":600,"vw":400,"vh":300,"draws":[{"lines":[{"r":0,"g":0,"b":0,"s":4,)"
                R"("pts":"10.0,10.0,0,1.00,60.0,60.0,16,1.00"}],"x1":0,"y1":0,"x2":100,"y2":100}]}]})");
    // Two flags keep "the callback ran" apart from "it reported success"; with one flag, a
    // callback that said false would look like one that never came.
    bool heard = false;
    bool read = false;
    // The return value only says that reading got under way; the outcome comes through the
    // callback. It captures locals by reference, so the test has to wait for it before it ends.
    EXPECT_TRUE(scene->ReadBoardFileWithResources(file, false, [&](bool outcome) {
        heard = true;
        read = outcome;
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return heard; }));
    EXPECT_TRUE(read);
    EXPECT_EQ(scene->GetBoards().size(), 2u);
    // The failed picture must also leave the waiting list, or the set would count as still
    // loading.
    EXPECT_EQ(scene->GetPendingResourceCount(), 0u);
    // In the window, or in the desktop's notice window when an earlier test left it hidden.
    EXPECT_EQ(CMsgBox::GetOpenBoxes().size() + notices.texts.size(), 1u) << "the user hears the pictures are missing";
    // A file that cannot be read is refused through the return value, so no callback is passed
    // here.
    EXPECT_FALSE(scene->ReadBoardFileWithResources(path("missing.json"), false, nullptr));
}

// Pictures handed to an open whiteboard become picture objects: the first onto its only board while that
// is empty, the others onto new boards; the first of them shows.
TEST_F(WhiteBoardScene, PicturesForAnOpenWhiteboardGoOntoItsBoards) {
    // With autosave on, a file left behind could be read at opening, and the set would not start
    // with the single empty board this test needs.
    menu->GetDrawInfo().m_bAutoSave = false;
    CTTWhiteBoardScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetBoards().size(), 1u);
    CTTWhiteBoardParam* param = CTTWhiteBoardParam::create();
    for (int i = 0; i < 2; ++i)
        param->AddPicture(cocos2d::CCSprite::create("ui/teachtool/new/erase/brush.png"));
    // The first picture takes the empty board 0 and the second gets a new board 1, so two pictures
    // make two boards, with index 0 shown.
    ASSERT_TRUE(scene->AddPictureBoards(param));
    ASSERT_EQ(scene->GetBoards().size(), 2u);
    EXPECT_EQ(scene->GetCurrentIndex(), 0);
    for (CTTWhiteBoardView* board : scene->GetBoards())
        EXPECT_EQ(board->GetObjects().size(), 1u);

    draw(scene->GetCurrentBoard());
    CTTWhiteBoardParam* more = CTTWhiteBoardParam::create();
    more->AddPicture(cocos2d::CCSprite::create("ui/teachtool/new/erase/brush.png"));
    // Now the set has two boards, none of them empty, so the single picture goes onto a third one
    // and the shown index moves from 0 to 2.
    ASSERT_TRUE(scene->AddPictureBoards(more));
    ASSERT_EQ(scene->GetBoards().size(), 3u);
    EXPECT_EQ(scene->GetCurrentIndex(), 2) << "the new board shows";
}

}  // namespace
