// The banner carousel behind the home page's user card.

#include "features/home/vqHomePageScene.h"

#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqUrlKinds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <deque>

using namespace cocos2d;

// One picture of the cycle. The holder lies exactly over the card's background picture and carries a
// copy of it (tag 101) that shows the banner.
struct vqHomeCarouselItem {
    static constexpr int kBanner = 1;
    static constexpr int kFirstAd = 2;
    static constexpr int kSecondAd = 3;

    std::string link;
    std::string image;
    int kind = kBanner;
    CLCLayout* holder = nullptr;     // retained
    cocos2d::CCNode* adView = nullptr;  // an ad's view, a child of the holder
    int position = 0;
    float duration = 0;

    CLCLayout* Picture() const {
        return holder ? dynamic_cast<CLCLayout*>(holder->getChildByTag(kPictureTag)) : nullptr;
    }
    bool IsBanner() const { return kind == kBanner; }
    static constexpr int kPictureTag = 101;
    // The downloaded banner over the copy of the background, which stays as its placeholder.
    static constexpr int kBannerImageTag = 102;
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
    if (auto* banner = dynamic_cast<CLCImage*>(picture->getChildByTag(vqHomeCarouselItem::kBannerImageTag)))
        banner->setOpacity(opacity);
}

// The banner's own picture, fetched in the background, covering the placeholder.
void AddBannerImage(CLCLayout* picture, const std::string& url) {
    CLCImage* banner = picture && !url.empty() ? CLCImage::create() : nullptr;
    if (!banner)
        return;
    banner->InitWithRect(picture->getContentSize(), CCPointZero, ccc3(255, 255, 255));
    banner->SetImageURL(url.c_str());
    picture->addChild(banner, 1, vqHomeCarouselItem::kBannerImageTag);
}

// A banner's picture or an ad's view.
GLubyte ItemOpacity(const vqHomeCarouselItem* item) {
    if (!item->IsBanner()) {
        auto* view = dynamic_cast<CCRGBAProtocol*>(item->adView);
        return view ? view->getOpacity() : 255;
    }
    CLCLayout* picture = item->Picture();
    CCSprite* sprite = picture ? picture->GetBackgroundPicture() : nullptr;
    return sprite ? sprite->getOpacity() : 0;
}

void SetItemOpacity(vqHomeCarouselItem* item, GLubyte opacity) {
    if (item->IsBanner()) {
        SetPictureOpacity(item->Picture(), opacity);
    } else if (auto* view = dynamic_cast<CCRGBAProtocol*>(item->adView)) {
        view->setOpacity(opacity);
    }
}

const vqBannerInfo::vqBannerGroupInfo* MainBannerGroup() {
    return GetSessionDataServices().GetMainBannerGroup();
}

}  // namespace

CCNode* vqHomePageScene::GetCarouselHolder(size_t index) const {
    return index < carouselItems.size() ? carouselItems[index]->holder : nullptr;
}

int vqHomePageScene::GetCarouselKind(size_t index) const {
    return index < carouselItems.size() ? carouselItems[index]->kind : 0;
}

void vqHomePageScene::ClearCarousel() {
    carouselItems.insert(carouselItems.end(), adsOutOfCycle.begin(), adsOutOfCycle.end());
    adsOutOfCycle.clear();
    for (vqHomeCarouselItem* item : carouselItems) {
        if (item->holder) {
            auto* parent = dynamic_cast<CLCBase*>(item->holder->getParent());
            if (parent && item->Picture())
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
        AddBannerImage(dynamic_cast<CLCLayout*>(picture), banner.image);
        holder->addChild(picture, 1, vqHomeCarouselItem::kPictureTag);
        parent->addChild(holder, kHidden);
        parent->AddTouchNode(picture, this, touchnode_selector(vqHomePageScene::OnCarouselTouch), false);
        carouselItems.push_back(item);
    }
    if (!carouselItems.empty()) {
        currentItem = previousItem = carouselItems.front();
        currentLink = currentItem->link;
        currentImage = currentItem->image;
    }
    AddCarouselAds();
}

void vqHomePageScene::onCreateADList() {
    adListPending = !isRunning();
    if (adListPending)
        return;
    AddCarouselAds();
    showElapsed = kShowFirstAtOnce;
    carouselIndex = -1;
}

bool vqHomePageScene::HasCarouselAd(int kind) const {
    auto ofKind = [kind](const vqHomeCarouselItem* item) { return item->kind == kind; };
    return std::any_of(carouselItems.begin(), carouselItems.end(), ofKind) ||
           std::any_of(adsOutOfCycle.begin(), adsOutOfCycle.end(), ofKind);
}

void vqHomePageScene::AddCarouselAds() {
    auto* parent = backgroundImage ? dynamic_cast<CLCBase*>(backgroundImage->getParent()) : nullptr;
    if (!parent || (HasCarouselAd(vqHomeCarouselItem::kFirstAd) && HasCarouselAd(vqHomeCarouselItem::kSecondAd)))
        return;
    vqAdServices& ads = GetAdServices();
    for (int slot = 0; slot < 2; ++slot) {
        const int kind = vqHomeCarouselItem::kFirstAd + slot;
        auto* holder = HasCarouselAd(kind) ? nullptr : CLCLayout::create();
        if (!holder ||
            !holder->InitWithSize(backgroundImage->getContentSize(), backgroundImage->getPosition(), kHolderColor))
            continue;
        holder->setOpacity(0);
        parent->addChild(holder, 0);
        CCNode* view = ads.CreateSlotView(kPageAppId, 0, 0, slot, holder);
        if (!view) {
            holder->removeFromParent();
            continue;
        }
        holder->retain();
        auto* item = new vqHomeCarouselItem();
        item->kind = kind;
        item->holder = holder;
        item->adView = view;
        item->position =
            std::min(ads.GetSlotPosition(kPageAppId, 0, 0, slot), static_cast<int>(carouselItems.size()));
        item->duration = ads.GetSlotSwitchDelay(view);
        if (!currentItem)
            currentItem = previousItem = item;
        carouselItems.push_back(item);
    }
    ArrangeCarousel();
}

// Each ad takes the place its zone asks for (the first slot wins a tie), the banners fill the others in
// their order; an ad whose place is never reached leaves the cycle.
void vqHomePageScene::ArrangeCarousel() {
    vqHomeCarouselItem* ads[2] = {nullptr, nullptr};
    std::deque<vqHomeCarouselItem*> banners;
    for (vqHomeCarouselItem* item : carouselItems) {
        if (item->IsBanner())
            banners.push_back(item);
        else
            ads[item->kind - vqHomeCarouselItem::kFirstAd] = item;
    }
    const int places = static_cast<int>(carouselItems.size());
    carouselItems.clear();
    for (int place = 0; place < places; ++place) {
        vqHomeCarouselItem* ad = ads[0] && ads[0]->position == place ? ads[0]
                                 : ads[1] && ads[1]->position == place ? ads[1]
                                                                        : nullptr;
        if (ad) {
            carouselItems.push_back(ad);
            ads[ad == ads[0] ? 0 : 1] = nullptr;
        } else if (!banners.empty()) {
            carouselItems.push_back(banners.front());
            banners.pop_front();
        }
    }
    for (vqHomeCarouselItem* left : ads) {
        if (left)
            adsOutOfCycle.push_back(left);
    }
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
    // The card takes the banners' taps. Joining the touch dispatcher only when the first banner comes,
    // it would be the newest there and so be asked before the tiles, name and level it holds; joined from
    // the start, it enters before them and is asked after them.
    if (auto* card = backgroundImage ? dynamic_cast<CLCBase*>(backgroundImage->getParent()) : nullptr)
        card->EnableTouchWithPriority(card->getTouchPriority());
    BuildBannerItems(group);
    showElapsed = kShowFirstAtOnce;
    carouselIndex = -1;
}

void vqHomePageScene::visit() {
    StepCarousel(CCDirector::sharedDirector()->getDeltaTime());
    ArmCarouselWake();
    CEasyScene::visit();
}

float vqHomePageScene::CarouselItemSeconds() const {
    const bool plain = currentItem->kind == vqHomeCarouselItem::kBanner || currentItem->duration == 0;
    return plain ? kBannerSeconds : currentItem->duration + kAdExtraSeconds;
}

void vqHomePageScene::ArmCarouselWake() {
    if (carouselItems.size() < 2 || !currentItem) {
        unschedule(schedule_selector(vqHomePageScene::OnCarouselWake));
        return;
    }
    const bool changed = previousItem && previousItem != currentItem;
    const bool fading = currentItem->IsBanner()
                            ? changed && ItemOpacity(previousItem) != 0
                            : ItemOpacity(currentItem) != 255 ||
                                  (changed && previousItem->IsBanner() && previousItem->holder->isVisible());
    schedule(schedule_selector(vqHomePageScene::OnCarouselWake),
             fading ? 0 : std::max(0.0f, CarouselItemSeconds() - showElapsed));
}

void vqHomePageScene::StepCarousel(float dt) {
    if (carouselItems.size() < 2 || !currentItem)
        return;
    showElapsed += dt;
    fadeElapsed += dt;
    if (showElapsed >= CarouselItemSeconds()) {
        showElapsed = fadeElapsed = 0;
        carouselIndex = carouselIndex < 0 || carouselIndex + 1 >= static_cast<int>(carouselItems.size())
                            ? 0
                            : carouselIndex + 1;
        currentLink = carouselItems[carouselIndex]->link;
        currentImage = carouselItems[carouselIndex]->image;
        ShowCarouselItem();
        return;
    }
    const bool changed = previousItem && previousItem != currentItem;
    if (!currentItem->IsBanner()) {
        // An ad fades in over the old picture, which then goes.
        if (ItemOpacity(currentItem) != 255) {
            currentItem->adView->setVisible(true);
            SetItemOpacity(currentItem, static_cast<GLubyte>(std::min(255.0f, kFadeRate * fadeElapsed * 255)));
        } else if (changed && previousItem->IsBanner()) {
            previousItem->holder->setVisible(false);
        }
        return;
    }
    if (changed && ItemOpacity(previousItem) != 0) {
        const float left = std::max(0.0f, (1 - kFadeRate * fadeElapsed) * 255);
        SetItemOpacity(previousItem, static_cast<GLubyte>(left));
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
    // The old banner fades out on top of the new one; a new ad fades in on top of the old picture.
    for (vqHomeCarouselItem* each : carouselItems) {
        const bool shown = each == previousItem || each == currentItem;
        const bool opaque = each == currentItem ? each->IsBanner() : each == previousItem;
        each->holder->setVisible(shown || !each->IsBanner());
        SetItemOpacity(each, opaque ? 255 : 0);
        each->holder->setZOrder(kHidden);
    }
    const bool adOnTop = !currentItem->IsBanner();
    currentItem->holder->setZOrder(adOnTop ? kFadingOut : kCurrentBanner);
    if (previousItem && previousItem != currentItem)
        previousItem->holder->setZOrder(adOnTop ? kCurrentBanner : kFadingOut);
}

void vqHomePageScene::OnCarouselTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || currentLink.empty())
        return;
    vqShellApp* app = vqApp::GetShellApp();
    if (app && (app->IsOwnAppURI(currentLink.c_str()) || IsWebUrl(currentLink.c_str())))
        app->RunURIFrom(currentLink.c_str(), vqUriOrigin::Banner);
}
