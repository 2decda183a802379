#include "ui/widgets/views/CEmoteListView.h"

#include "engine/core/CCArray.h"
#include "testing/FakeScreenState.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/views/CEmote.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the chosen emotes (their text, or "delete").
class Chosen : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* item, void*, void*) {
        if (id == CEmoteListView::kEventEmote)
            texts.push_back(item ? static_cast<CEmoteItem*>(item)->text : "delete");
        return true;
    }
    std::vector<std::string> texts;
};

// A 2000 x 1000 window; the resource folder holds the emote table and its pictures.
class EmoteTest : public UiSceneTest {
protected:
    EmoteTest() : UiSceneTest(CCSize(2000, 1000)) {}

    void WriteTable(const std::string& json) { harness.home().writeFile("res/emote/normal.json", json); }
    // A table of n emotes with the texts t0, t1, ..., each with its picture, and the delete key.
    void WriteEmotes(int n) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            const std::string name = "e" + std::to_string(i) + ".png";
            CopyPicture("emote/normal/" + name);
            list += std::string(i ? "," : "") + R"({"Text":"t)" + std::to_string(i) + R"(","Preview":")" + name +
                    "\"}";
        }
        CopyPicture("images/del.png");
        WriteTable(R"({"Type":0,"EmoteList":[)" + list + "]}");
    }
    void CopyPicture(const std::string& to) {
        const auto root = harness.home().root() / "res";
        std::filesystem::create_directories((root / to).parent_path());
        std::filesystem::copy_file(root / "images/waiting.png", root / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(EmoteTest, ReadsTheTableKeepingOnlyUsableEntries) {
    const struct {
        const char* name;
        const char* json;
        std::vector<std::string> texts;
    } cases[] = {
        {"type 0 drops emotes without a text",
         R"({"Type":0,"EmoteList":[{"Text":"","Preview":"a.png"},{"Text":"abc","Preview":"b.png"},)"
         R"({"Text":"x","Preview":""},{"Text":7,"Preview":"c.png"},3,{"Text":"y","Preview":["d"]}]})",
         {"abc"}},
        {"type 1 keeps them",
         R"({"Type":1,"EmoteList":[{"Text":"","Preview":"a.png"},{"Text":"abc","Preview":"b.png"}]})",
         {"", "abc"}},
        {"a list that is no array", R"({"Type":1,"EmoteList":{"Text":"a","Preview":"b"}})", {}},
        {"not an object", R"([1,2])", {}},
    };
    for (const auto& c : cases) {
        WriteTable(c.json);
        CEmote table;
        EXPECT_EQ(table.Load(100, 100), !c.texts.empty()) << c.name;
        std::vector<std::string> texts;
        for (int i = 0; table.GetItem(i); ++i)
            texts.push_back(table.GetItem(i)->text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
    WriteTable(R"({"Type":0,"EmoteList":[{"Text":"abc","Preview":"a.png"},{"Text":"\u263a","Preview":"b.png"}]})");
    CEmote table;
    ASSERT_TRUE(table.Load(60, 60));
    EXPECT_EQ(table.GetItem(1)->source, "b.png");
    CEmote::SetShared(&table);
    EXPECT_EQ(CEmote::FindByText("abc"), nullptr);
    EXPECT_EQ(CEmote::FindByText("\xE2\x98\xBA"), table.GetItem(1));
    CEmote::SetShared(nullptr);
}

TEST_F(EmoteTest, PagesHoldTheEmotesOfTheirRowsAndTheDeleteKey) {
    const struct {
        float inches;
        int columns;
    } screens[] = {{10, 12}, {5, 8}, {0, 8}, {20, 12}};
    WriteEmotes(36);
    CEmote table;
    ASSERT_TRUE(table.Load(100, 100));
    for (const auto& s : screens) {
        vqtest::FakeScreenState screenState;
        screenState.inches = s.inches;
        CEmoteListView* view = CEmoteListView::create();
        ASSERT_TRUE(view->Init(CCSize(1980, 600), &table));
        EXPECT_EQ(view->GetColumns(), s.columns) << s.inches;
        if (s.columns == 12) {
            // Three rows of twelve.
            EXPECT_FLOAT_EQ(view->GetCellSize().width, 100);
            EXPECT_EQ(view->GetEmotesPerPage(), 35);
            EXPECT_EQ(view->NumberOfPages(), 2);
        }
    }
}

TEST_F(EmoteTest, ATapChoosesTheEmoteOrTheDeleteKey) {
    WriteEmotes(36);
    CEmote table;
    ASSERT_TRUE(table.Load(100, 100));
    vqtest::FakeScreenState screenState;
    screenState.inches = 10;
    CEmoteListView* view = CEmoteListView::create();
    ASSERT_TRUE(view->Init(CCSize(1980, 600), &table));
    Chosen chosen;
    view->SetHandler(&chosen, event_selector(Chosen::OnEvent), nullptr);
    scene->addChild(view);
    harness.step();
    auto* page = dynamic_cast<CGridView*>(view->PageNodeAt(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetCells()->count(), 36u);
    auto centreOf = [&](int cell) {
        return page->CellAt(cell)->m_pNode->convertToWorldSpace(CCPoint(0, 0)) + CCPoint(50, 50);
    };
    harness.tap(centreOf(2));
    clock.advance(1000);
    harness.tap(centreOf(35));
    EXPECT_EQ(chosen.texts, (std::vector<std::string>{"t2", "delete"}));
}

}  // namespace
