#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/classroom/newbook/CNewBookScene.h"
#include "features/classroom/vqClassroomRegistration.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/vqEbookRegistration.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchLayer.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/content/CLCEdit.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTextbookApp = 1175;

// A textbook administrator, with a long press on a book of the list, turns a folder of scanned pages into a
// new book against the demo platform: the poster and the pages reach the object store before the book is
// saved with them.
class DemoNewBook : public vqtest::DemoNoticesShell {
protected:
    CBookListScene* list() { return running<CBookListScene>(); }
    // The editor, a child of the scene it was opened in.
    CNewBookScene* editor() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<CNewBookScene*>(top->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqEbookRegistration ebook;
    vqClassroomRegistration classroom;
    // Holds a cover past the long press on the touch layers' clock, then lets go.
    void longPress(cocos2d::CCNode* node) {
        SetUiNowMsSource([] { return pressClock(); });
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at =
            node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        harness.touchBegin(at);
        harness.step();
        pressClock() += 1000;
        harness.step();
        harness.touchEnd(at);
        harness.step();
        SetUiNowMsSource(nullptr);
    }
    static int64_t& pressClock() {
        static int64_t now = 1000000;
        return now;
    }

    vqtest::DemoObjectStore store{platform};
};

TEST_F(DemoNewBook, AFolderOfScannedPagesBecomesTheSavedBookWithItsPicturesStored) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    ASSERT_NE(openApp(kTextbookApp), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return list() && !list()->IsLoading() && !dialogs.waitingShown; }));
    ASSERT_FALSE(list()->GetBooks().empty());
    CBookInfo* book = list()->GetBooks()[0];
    const unsigned long long id = book->index_id;

    const std::filesystem::path folder = harness.home().dataRoot() / "scans";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "p1.jpg", std::ios::binary) << vqtest::DemoJpeg(600, 800);
    std::ofstream(folder / "p2.jpg", std::ios::binary) << vqtest::DemoJpeg(640, 820);

    ASSERT_TRUE(harness.stepUntil([] { return CBookListScene::IsEbookAdmin(); })) << "the powers arrive";
    CBookListScene* shown = list();
    longPress(static_cast<cocos2d::CCNode*>(shown->GetRows()[0]->getChildren()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return editor() != nullptr; }))
        << "an administrator's long press opens the editor";
    editor()->GetDescriptionEdit()->SetPlainText("1-2");
    editor()->GetFolderEdit()->SetPlainText(folder.string().c_str());
    ASSERT_TRUE(TapBarItem(editor(), editor()->GetBar(), &CNewBookScene::OnBarTap, CNewBookScene::kOk));

    const std::string query = "SELECT content FROM ebooks WHERE index_id = " + std::to_string(id);
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        auto* made = editor() ? dynamic_cast<CBookInfo*>(editor()->GetSavingBook()) : nullptr;
        return made && made->GetPages().size() == 2 &&
               dbValue(query.c_str()).find(made->GetPages()[1]->img) != std::string::npos;
    })) << "the book is saved with its pages";
    auto* saved = dynamic_cast<CBookInfo*>(editor()->GetSavingBook());
    vqJson content;
    ASSERT_TRUE(content.parse(dbValue(query.c_str()).c_str()));
    std::vector<vqJsonNode*>* pages = content.getArray("pagelist");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->size(), 2u);
    for (CBookPageInfo* page : saved->GetPages())
        EXPECT_TRUE(store.object(page->img).has_value()) << page->img << " stored before the save";
    EXPECT_TRUE(store.object(saved->poster).has_value()) << "the poster too";
    vqJson title;
    ASSERT_TRUE(title.parse(
        dbValue(("SELECT title FROM ebooks WHERE index_id = " + std::to_string(id)).c_str()).c_str()));
    EXPECT_STREQ(title.getString("poster", ""), saved->poster.c_str());
    EXPECT_STREQ(title.getString("pagedesc", ""), "1-2");
}

}  // namespace
