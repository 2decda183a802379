/*
 * Shows a list of document rows and opens the matching page when one is tapped. The table
 * kDocuments ties a row's name in the layout to its page and title, and both init and onRowTouched
 * walk it, so a new document needs an entry there and a row of that name. The privacy row is not
 * taken from the layout but cloned while the page is set up.
 */
#include "features/mysetup/agreements/vqMySetupAgreementScene.h"

#include "engine/core/CCScene.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstring>

using Page = vqMySetupHomeScene::vqMySetupAgreementScene;
using namespace cocos2d;

namespace {

struct Document {
    const char* row;
    const char* path;
    const char* title;  // a RscStrings key
};
constexpr const char* kPrivacyRow = "daren_privacy";
// The first member must equal the control's name exactly, as it is the key for finding the row and
// for recognising it when touched.
constexpr Document kDocuments[] = {
    {"ertong", "children.html", "@mysetup_doc_children"},
    {"daren", "userservice_x.html", "@mysetup_doc_service"},
    {kPrivacyRow, "userprivacy_x.html", "@mysetup_doc_privacy"},
    {"xuxiao", "schooluser.html", "@mysetup_doc_school"},
};

void setRowText(CLCBase* row, const char* key) {
    if (auto* label = FindChildAs<CLCText>(row, "t1"))
        label->SetText(GetRscString(key, ""));
}

}  // namespace

Page* Page::create() {
    auto* page = new Page();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* Page::scene() {
    Page* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("back"))
        return false;
    auto* root = CLCBase::AsControl(rootControl);
    if (!root)
        return false;
    setRowText(root->FindByName("daren"), "@mysetup_service");
    // Has to come before the loop, which finds the new row by name to make it touchable.
    addPrivacyRow(root);
    for (const Document& document : kDocuments)
        if (CLCBase* row = root->FindByName(document.row))
            root->AddTouchNode(row, this, touchnode_selector(Page::onRowTouched), false);
    return true;
}

CLCBase* Page::addPrivacyRow(CLCBase* root) {
    CLCBase* service = root->FindByName("daren");
    CLCBase* school = root->FindByName("xuxiao");
    CLCBase* privacy = service ? CLCBase::Clone(service) : nullptr;
    if (!privacy || !school)
        return nullptr;
    // The clone starts with the service row's name; without a new one, a tap on it would open the
    // service document.
    privacy->name = kPrivacyRow;
    setRowText(privacy, "@mysetup_privacy");
    if (auto* picture = FindChildAs<CLCImage>(privacy, "tu"))
        picture->SetImageFile("ui/MySetup/baohu.png");
    // The copy takes the school row's place before that row moves. With the school row at y 300
    // and a copy 80 high, privacy lands at 300 and school at 220.
    privacy->setPosition(school->getPosition());
    school->setPositionY(school->getPositionY() - privacy->getContentSize().height);
    // Both rows share a parent, so the copied position means the same place for both.
    school->getParent()->addChild(privacy);
    return privacy;
}

// Only a touch that ends on the row opens its document.
void Page::onRowTouched(CCNode* node, int phase) {
    auto* row = CLCBase::AsControl(node);
    if (phase != kTouchNodeTapped || !row)
        return;
    for (const Document& document : kDocuments)
        if (row->name == document.row)
            GetSceneServices().OpenPublicPage(document.path, GetRscString(document.title, ""));
}
