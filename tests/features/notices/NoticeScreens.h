/*
 * Puts a notice screen on the director's stack and lets a test read and tap it. push() shows a
 * made scene and hands back the screen stored as its user object, running() asks the same of
 * whatever scene is on top, and the other helpers work on the controls of a screen already shown.
 */
#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNewNoticeListView.h"
#include "features/notices/current/CNoticeInfo.h"
#include "tests/features/notices/NoticeFixture.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

namespace vqtest {

// Notice screens pushed over the fixture's scene.
class NoticeScreenFixture : public NoticeFixture {
protected:
    template <typename Screen>
    Screen* push(cocos2d::CCScene* made) {
        // EXPECT_NE records the failure but goes on, so null is handled by hand.
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.step();
        return dynamic_cast<Screen*>(made->getUserObject());
    }
    template <typename Screen>
    Screen* running() {
        return RunningScreen<Screen>(harness.director());
    }
    // The rows of a list, top to bottom.
    static std::vector<CLCBase*> rows(CListView* list) { return ListRows(list); }
    static std::string text(CLCBase* parent, const char* name) {
        auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        return label ? label->GetDisplayText() : std::string("<none>");
    }
    // The ids of the notices a tab shows, top to bottom.
    static std::vector<std::string> shownIds(CNewNoticeListView* view) {
        std::vector<std::string> ids;
        for (CLCBase* row : rows(view)) {
            auto* notice = row ? dynamic_cast<bean_notice::CNoticeInfo*>(row->getUserObject()) : nullptr;
            // A row without a notice still takes a place, so positions in the result match the
            // rows.
            ids.push_back(notice ? notice->noticeid : "?");
        }
        return ids;
    }
    void tapNode(cocos2d::CCNode* target) {
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        // The middle is given in the node's own space, so a 200 by 80 node is tapped at (100, 40)
        // before conversion to world space.
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
};

}  // namespace vqtest
