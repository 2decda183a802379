/*
 * Lays a list over the main area of a titled screen and lets the derived form fill it. InitForm
 * has to succeed before the screen is entered, because onEnter hands the list to BuildForm on the
 * first entry. The upload helper is made when UploadThen is first called and lives until the
 * screen goes.
 */
#include "features/homework/wrongbook/older/vqWrongFormScene.h"

#include "engine/core/CCLayerColor.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqWrongFormUpload.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <utility>

namespace {

constexpr int kListZOrder = 100;
constexpr float kListSpacing = 10;
constexpr float kFontSize = 35;
constexpr cocos2d::ccColor3B kCaptionColour{128, 128, 128};
constexpr cocos2d::ccColor4B kPageColour{240, 240, 240, 255};

}  // namespace

vqWrongFormScene::~vqWrongFormScene() {
    // Gives up the reference held since `new`; a screen that never uploaded has none.
    if (upload)
        upload->release();
}

bool vqWrongFormScene::InitForm(const char* title) {
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    pageAppId = CWrongInfo::kAppId;
    SetTitle(title);
    form = CListView::create();
    if (!form || !form->InitWithViewSize(mainSize, CListView::kDirectionVertical, kListSpacing * Scale()))
        return false;
    // The rows' gaps show the page, not the black of the window.
    cocos2d::CCLayerColor* page = cocos2d::CCLayerColor::create(kPageColour, mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    // One step below the list, so the colour stays behind the rows.
    addChild(page, kListZOrder - 1);
    form->setPosition(mainPosition);
    addChild(form, kListZOrder);
    return true;
}

void vqWrongFormScene::onEnter() {
    // Read before the base call, so the answer is the one from before CCommonScene::onEnter ran.
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (!first)
        return;
    // Set ahead of BuildForm, so that code run while the rows are built finds this list under the
    // name.
    SetGlobalParam("curlistview", form);
    BuildForm();
}

void vqWrongFormScene::UploadThen(const std::vector<CLCBase*>& controls, std::function<void()> done) {
    // One helper serves all sends of the form; a new Start on it cancels the batch before.
    if (!upload)
        upload = new vqWrongFormUpload();
    upload->Start(controls, std::move(done));
}

float vqWrongFormScene::Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float vqWrongFormScene::FontSize() {
    return kFontSize * Scale();
}

void vqWrongFormScene::SetCaption(CLCBase* control, const char* caption, bool ownLine) {
    control->SetCaption(caption, ownLine, FontSize(), kCaptionColour);
}
