/*
 * Imports a web page into the content editor and checks what is left of it. The address is fired
 * through the editor's gap menu, the import runs over many steps, and the result is read back by
 * saving the editor to JSON. The page title arrives separately, through an event handler that
 * records it.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CFetchGumboThread.h"
#include "ui/widgets/content/CLCContentGapMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The handler must be a CCObject because the editor calls it through an event selector. It picks
// out title events and copies the text, so the log does not depend on the sender's buffer.
class TitleLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        if (id == CMultiContentEdit::kEventPageTitle)
            titles.push_back(static_cast<const char*>(p1));
        return false;
    }
    std::vector<std::string> titles;
};

using DemoWebImport = vqtest::DemoPlatformSession;

// A teacher pastes the address of an outside news page into the content editor: the platform's site rule
// picks the story, its pictures land in the download folder, and the page never sees the login.
TEST_F(DemoWebImport, APastedNewsPageBecomesContentItems) {
    vqtest::ScopedSourceResources resources;
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The rules are static and outlast a single editor, so they are cleared to keep an earlier
    // test from deciding how this page is read.
    CFetchGumboThread::ClearSiteRules();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 0);
    scene->addChild(list);
    CMultiContentEdit* editor = CMultiContentEdit::create();
    // create() returns an autoreleased object and the editor is not added to the scene here, so
    // without this retain it could be freed during a step. The release at the end balances it.
    editor->retain();
    TitleLog log;
    editor->SetHandler(&log, event_selector(TitleLog::OnEvent), nullptr);
    vqJson empty;
    ASSERT_TRUE(editor->Init(1059, list, 1, &empty, CMultiContentEdit::kAllKinds));
    harness.step();

    // An editor started from empty JSON has no items, so its first node is the menu for inserting
    // content.
    auto* menu = dynamic_cast<CLCContentGapMenu*>(list->GetNodeAt(0));
    ASSERT_NE(menu, nullptr);
    std::string address = platform.baseUrl() + "/demo/web/article.html";
    menu->event.Fire(CLCContentGapMenu::kEventWebAddress, address.data(), nullptr);
    // The import starts within the event call, so the flag is already set here. Otherwise the wait
    // below would end at once.
    ASSERT_TRUE(editor->IsImporting());
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsImporting(); }));

    EXPECT_EQ(log.titles, std::vector<std::string>({"Sports day at Riverside Primary"}));
    vqJson saved;
    ASSERT_TRUE(editor->SaveToJson(&saved, false));
    std::vector<vqJsonNode*>* items = saved.getArray("list");
    ASSERT_NE(items, nullptr);
    std::vector<std::string> kinds;
    std::string texts;
    std::vector<std::string> pictures;
    for (vqJsonNode* node : *items) {
        vqJson* item = node->getObject();
        kinds.push_back(std::to_string(item->getInt("type", 0)));
        // Texts are joined across items, so the searches below do not depend on where the story
        // was split.
        texts += item->getString("content", "");
        if (item->getInt("type", 0) == 23) {
            pictures.push_back(item->getString("image", ""));
            EXPECT_GT(item->getInt("w", 0), 0);
        }
    }
    // Story text, the picture beside the page, more text, the lazy-loading picture; the missing one is gone.
    EXPECT_EQ(kinds, std::vector<std::string>({"10", "23", "10", "23"}));
    EXPECT_NE(texts.find("relay"), std::string::npos);
    EXPECT_NE(texts.find("Parents cheered"), std::string::npos);
    EXPECT_EQ(texts.find("Home | News"), std::string::npos) << "the menu is not part of the story";
    EXPECT_EQ(texts.find("trackVisit"), std::string::npos);
    for (const std::string& picture : pictures) {
        // The search covers the whole home folder by file name, because the item holds just the
        // name and not the folder.
        bool found = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(harness.home().root()))
            found = found || entry.path().filename() == picture;
        EXPECT_TRUE(found) << picture << " is in the download folder";
    }
    editor->release();
}

}  // namespace
