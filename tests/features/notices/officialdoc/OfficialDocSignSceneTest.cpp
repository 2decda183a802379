#include "features/notices/officialdoc/vqOfficialDocSignScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

vqOfficialDocScope Receiver(int id, int mode, int signer = 0) {
    vqOfficialDocScope scope;
    scope.scopeId = id;
    scope.scopeMode = mode;
    scope.signer = signer;
    return scope;
}

// What the list shows, top to bottom: section titles as they read, a row as its tag names or its none text.
class OfficialDocReceipts : public vqtest::OfficialDocFixture {
protected:
    vqOfficialDocSignScene* open(std::vector<vqOfficialDocScope> scope, bool readMode) {
        auto doc = std::make_shared<vqOfficialDocInfo>();
        doc->scope = std::move(scope);
        cocos2d::CCScene* made = vqOfficialDocSignScene::scene(doc, readMode);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.step();
        return dynamic_cast<vqOfficialDocSignScene*>(made->getUserObject());
    }
    static std::vector<CCLayerRound*> tags(CLCBase* row) {
        std::vector<CCLayerRound*> found;
        cocos2d::CCArray* children = row->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* tag = dynamic_cast<CCLayerRound*>(children->objectAtIndex(i)))
                found.push_back(tag);
        return found;
    }
    static std::string tagText(CCLayerRound* tag) {
        auto* text = dynamic_cast<CLCText*>(static_cast<cocos2d::CCNode*>(tag->getChildren()->objectAtIndex(0)));
        return text ? text->GetDisplayText() : "?";
    }
    static std::vector<std::string> shown(vqOfficialDocSignScene* scene) {
        std::vector<std::string> lines;
        for (CLCBase* row : vqtest::ListRows(scene->GetList()->listView)) {
            if (auto* title = dynamic_cast<CLCText*>(row->FindByName("Label_12_0"))) {
                lines.push_back(title->text);
                continue;
            }
            if (auto* none = dynamic_cast<CLCText*>(row->FindByName("Label_24"))) {
                lines.push_back(none->text);
                continue;
            }
            std::string names;
            for (CCLayerRound* tag : tags(row))
                names += (names.empty() ? "" : "|") + tagText(tag);
            if (!names.empty())
                lines.push_back(names);
        }
        return lines;
    }
};

TEST_F(OfficialDocReceipts, EachReceiverOfTheModesKindStandsInOneSection) {
    for (int id : {10, 11, 12})
        names.NameArrived(id, true, "School " + std::to_string(id));
    for (int id : {20, 21})
        names.NameArrived(id, false, "Reader " + std::to_string(id));
    const std::vector<vqOfficialDocScope> scope = {Receiver(10, 2), Receiver(20, 4, 1), Receiver(11, 1, 5),
                                                   Receiver(21, 4), Receiver(12, 3)};
    struct Case {
        bool readMode;
        std::vector<vqOfficialDocScope> scope;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false, scope, {"Not signed (2)", "School 10|School 12", "Signed (1)", "School 11"}},
        {true, scope, {"Not read (1)", "Reader 21", "Read (1)", "Reader 20"}},
        {true, {Receiver(10, 2)}, {"Not read (0)", "All read", "Read (0)", "None read"}},
        {false, {}, {"Not signed (0)", "All signed", "Signed (0)", "None signed"}},
    };
    for (const Case& c : cases) {
        vqOfficialDocSignScene* receipts = open(c.scope, c.readMode);
        ASSERT_NE(receipts, nullptr);
        EXPECT_EQ(shown(receipts), c.lines) << (c.readMode ? "read" : "sign");
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(OfficialDocReceipts, TagsFlowIntoRowsAndAnOverlongNameTakesARowOfItsOwn) {
    std::vector<vqOfficialDocScope> scope;
    for (int id = 1; id <= 40; ++id) {
        names.NameArrived(id, true, "Institution number " + std::to_string(id));
        scope.push_back(Receiver(id, 2));
    }
    names.NameArrived(99, true, std::string(400, 'W'));
    scope.insert(scope.begin() + 3, Receiver(99, 2));
    vqOfficialDocSignScene* receipts = open(scope, false);
    ASSERT_NE(receipts, nullptr);
    const float width = receipts->GetList()->GetViewSize().width;
    std::vector<CLCBase*> rows = vqtest::ListRows(receipts->GetList()->listView);
    size_t tagRows = 0;
    size_t placed = 0;
    for (CLCBase* row : rows) {
        const std::vector<CCLayerRound*> found = tags(row);
        if (found.empty())
            continue;
        ++tagRows;
        placed += found.size();
        const bool overlong = tagText(found[0]).size() == 400;
        if (overlong) {
            EXPECT_EQ(found.size(), 1u) << "the overlong name stands alone";
            continue;
        }
        for (CCLayerRound* tag : found)
            EXPECT_LE(tag->getPositionX() + tag->getContentSize().width, width) << tagText(tag);
    }
    EXPECT_EQ(placed, scope.size());
    EXPECT_GT(tagRows, 3u);
}

}  // namespace
