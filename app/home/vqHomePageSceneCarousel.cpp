// The banner carousel behind the home page's user card.

#include "app/home/vqHomePageScene.h"

#include "app/services/vqSessionDataServices.h"
#include "app/shell/AppDelegate.h"
#include "app/userlists/vqUserDataStores.h"
#include "app/userlists/vqUserLists.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqUrlKinds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCLayout.h"

#include <algorithm>

using namespace cocos2d;

// One picture of the cycle. The holder lies exactly over the card's background picture and carries a
// copy of it (tag 101) that shows the banner.
struct vqHomeCarouselItem {
    static constexpr int kBanner = 1;

    std::string link;
    std::string image;
    int kind = kBanner;
    CLCLayout* holder = nullptr;  // retained
    int position = 0;
    float duration = 0;

    CLCLayout* Picture() const {
        return holder ? dynamic_cast<CLCLayout*>(holder->getChildByTag(kPictureTag)) : nullptr;
    }
    static constexpr int kPictureTag = 101;
};

namespace {

constexpr float kBannerSeconds = 6;
constexpr float kFadeRate = 0.5f;
constexpr float kAdExtraSeconds = 2;
constexpr float kShowFirstAtOnce = 1000;
const ccColor3B kHolderColor = {33, 33, 33};

enum CarouselZ { kHidden = 1, kCurrentBanner = 2, kFadingOut = 3 };

void SetPictureOpacity(CLCLayout* picture, GLubyte opacity) {
    if (!picture)
        return;
    picture->bgImageOpacity = opacity;
    if (CCSprite* sprite = picture->GetBackgroundPicture())
        sprite->setOpacity(opacity);
}

GLubyte PictureOpacity(const vqHomeCarouselItem* item) {
    CLCLayout* picture = item ? item->Picture() : nullptr;
    CCSprite* sprite = picture ? picture->GetBackgroundPicture() : nullptr;
    return sprite ? sprite->getOpacity() : 0;
}

const vqBannerInfo::vqBannerGroupInfo* MainBannerGroup() {
    auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
    return stores ? stores->Lists().GetMainBannerGroup() : nullptr;
}

}  // namespace

CCNode* vqHomePageScene::GetCarouselHolder(size_t index) const {
    return index < carouselItems.size() ? carouselItems[index]->holder : nullptr;
}

void vqHomePageScene::ClearCarousel() {
    for (vqHomeCarouselItem* item : carouselItems) {
        if (item->holder) {
            if (auto* parent = dynamic_cast<CLCBase*>(item->holder->getParent()))
                parent->RemoveTouchNode(item->Picture());
            item->holder->removeFromParent();
            item->holder->release();
        }
        delete item;
    }
    carouselItems.clear();
    currentItem = previousItem = nullptr;
    currentLink.clear();
    currentImage.clear();
}

void vqHomePageScene::BuildBannerItems(const vqBannerInfo::vqBannerGroupInfo* group) {
    if (!backgroundImage || !group)
        return;
    auto* parent = dynamic_cast<CLCBase*>(backgroundImage->getParent());
    if (!parent)
        return;
    for (const vqBannerItem& banner : group->items) {
        auto* holder = CLCLayout::create();
        CLCBase* picture = CLCBase::Clone(backgroundImage);
        if (!holder || !picture ||
            !holder->InitWithSize(backgroundImage->getContentSize(), backgroundImage->getPosition(), kHolderColor))
            continue;
        auto* item = new vqHomeCarouselItem();
        item->link = banner.linkUrl;
        item->image = banner.image;
        holder->setOpacity(0);
        holder->retain();
        item->holder = holder;
        picture->setPosition(CCPointZero);
        holder->addChild(picture, 1, vqHomeCarouselItem::kPictureTag);
        parent->addChild(holder, kHidden);
        parent->AddTouchNode(picture, this, touchnode_selector(vqHomePageScene::OnCarouselTouch), false);
        carouselItems.push_back(item);
    }
    if (carouselItems.empty())
        return;
    currentItem = previousItem = carouselItems.front();
    currentLink = currentItem->link;
    currentImage = currentItem->image;
}

void vqHomePageScene::RebuildCarousel() {
    RebuildCarousel(MainBannerGroup());
}

void vqHomePageScene::RebuildCarousel(const vqBannerInfo::vqBannerGroupInfo* group) {
    if (!userCard)
        return;
    ClearCarousel();
    if (!backgroundImage)
        backgroundImage = dynamic_cast<CLCLayout*>(userCard->FindByName("background"));
    BuildBannerItems(group);
    showElapsed = kShowFirstAtOnce;
    carouselIndex = -1;
}

void vqHomePageScene::visit() {
    StepCarousel(CCDirector::sharedDirector()->getDeltaTime());
    CEasyScene::visit();
}

void vqHomePageScene::StepCarousel(float dt) {
    if (carouselItems.size() < 2 || !currentItem)
        return;
    showElapsed += dt;
    fadeElapsed += dt;
    const bool plain = currentItem->kind == vqHomeCarouselItem::kBanner || currentItem->duration == 0;
    const float onScreen = plain ? kBannerSeconds : currentItem->duration + kAdExtraSeconds;
    if (showElapsed >= onScreen) {
        showElapsed = fadeElapsed = 0;
        carouselIndex = carouselIndex < 0 || carouselIndex + 1 >= static_cast<int>(carouselItems.size())
                            ? 0
                            : carouselIndex + 1;
        currentLink = carouselItems[carouselIndex]->link;
        currentImage = carouselItems[carouselIndex]->image;
        ShowCarouselItem();
        return;
    }
    if (previousItem && previousItem != currentItem && PictureOpacity(previousItem) != 0) {
        const float left = std::max(0.0f, (1 - kFadeRate * fadeElapsed) * 255);
        SetPictureOpacity(previousItem->Picture(), static_cast<GLubyte>(left));
    }
}

void vqHomePageScene::ShowCarouselItem() {
    if (!isRunning())
        return;
    if (carouselIndex < 0)
        carouselIndex = 0;
    if (carouselIndex >= static_cast<int>(carouselItems.size()))
        return;
    vqHomeCarouselItem* item = carouselItems[carouselIndex];
    if (item == currentItem && previousItem != currentItem)
        return;
    previousItem = currentItem;
    currentItem = item;
    for (vqHomeCarouselItem* each : carouselItems) {
        const bool shown = each == previousItem || each == currentItem;
        each->holder->setVisible(shown);
        SetPictureOpacity(each->Picture(), shown ? 255 : 0);
        each->holder->setZOrder(kHidden);
    }
    currentItem->holder->setZOrder(kCurrentBanner);
    if (previousItem && previousItem != currentItem)
        previousItem->holder->setZOrder(kFadingOut);
}

void vqHomePageScene::OnCarouselTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || currentLink.empty())
        return;
    AppDelegate* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    if (app && (app->IsOwnAppURI(currentLink.c_str()) || IsWebUrl(currentLink.c_str())))
        app->RunURIFrom(currentLink.c_str(), vqUriOrigin::Banner);
}
