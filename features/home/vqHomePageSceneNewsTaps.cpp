// The taps on the home page's news rows.

#include "features/home/vqHomePageScene.h"

#include "app/public/vqContentReferences.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCString.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace {

constexpr int kSchoolNewsApp = 1104;

}  // namespace

void vqHomePageScene::WireNewsRow(CCNode* row) {
    if (CLCBase* control = CLCBase::AsControl(row))
        control->AddTouchNode(row, this, touchnode_selector(vqHomePageScene::OnNewsRowTapped), false);
}

// A news row opens its article through the school news' own parser; until that is built, the user is
// told so.
void vqHomePageScene::OnNewsRowTapped(CCNode* row, int phase) {
    auto* id = dynamic_cast<CCString*>(row && phase == kTouchNodeTapped ? row->getUserObject() : nullptr);
    if (!id)
        return;
    if (!vqContentReferences::OpenContentReference(kSchoolNewsApp, id->getCString(), vqUriOrigin::Program))
        vqAppEntryFactories::TellNotInThisVersion(GetMsgString("@msg_homepage_newsarticle", ""));
}
