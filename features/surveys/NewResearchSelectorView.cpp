// The outside of the audience selector: its view and scene, the categories a user may pick from, and a
// range as a line of names.
#include "features/surveys/NewResearchSelectorView.h"

#include "app/public/AreaName.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/surveys/NewResearchSelectorOpt.h"
#include "features/surveys/NewResearchSelectorTemplates.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <memory>

using namespace cocos2d;

namespace {

constexpr GLubyte kShade = 128;
constexpr ccColor3B kShadeColour = {128, 128, 128};

// Gives the layer the size of the selector's main template, stretches it to the window, and makes
// the selector both the node that slides and the target told when a slide ends. The template is
// read without a check, so the templates must be loaded before the call; Open tests that.
bool PrepareView(NewResearchSelectorView* view, NewResearchSelectorOpt* selector) {
    const CCSize size = NewResearchSelectorTemplates::Get().main->getContentSize();
    LCScissorLayer::Rect rect;
    rect.origin = CCPointZero;
    rect.size = size;
    // Starts fully transparent; Open then fades the layer up to kShade.
    rect.color = kShadeColour;
    rect.opacity = 0;
    if (!view->InitWithRect(rect))
        return false;
    // The design is drawn over the whole window, as the screens draw theirs.
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // A zero size on either side would divide by zero or scale the layer to nothing, so the layer
    // then keeps its own size. With the anchor at the lower left, scaling starts from the window's
    // corner. A design 1000 wide in a window 500 wide gets a horizontal scale of 0.5; each axis
    // has its own factor, so proportions can change.
    if (size.width > 0 && size.height > 0 && window.width > 0 && window.height > 0) {
        view->setAnchorPoint(CCPointZero);
        view->setScaleX(window.width / size.width);
        view->setScaleY(window.height / size.height);
    }
    view->direction = LCSlideLayer::kFromRight;
    view->speed = NewResearchSelectorView::kSlideSpeed;
    // The fade in Open is timed by the same constant, so shade and slide keep step.
    view->fixedTime = true;
    view->fixedDuration = NewResearchSelectorView::kSlideSeconds;
    const CCSize selectorSize = selector->getContentSize();
    view->SetSlideNode(selector, &selectorSize);
    view->callbackTarget = selector;
    view->callback = slide_selector(NewResearchSelectorOpt::OnSlideFinished);
    return true;
}

}  // namespace

NewResearchSelectorView* NewResearchSelectorView::create() {
    // If init fails, the unique_ptr deletes the view. Otherwise the autorelease pool takes over
    // the reference, and release() merely gives up the pointer without deleting.
    std::unique_ptr<NewResearchSelectorView> view(new NewResearchSelectorView());
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.release();
}

bool NewResearchSelectorView::init() {
    return NewResearchSelectorTemplates::Get().IsLoaded() && LCSlideLayer::init();
}

// Null means that no scene was pushed. The selector is filled and set up before PrepareView, which
// reads its content size for the slide.
CCScene* NewResearchSelectorOpt::Open(NewResearchSelectorView* view, const SelectorRange& current, CCObject* target,
                                      SEL_vqAudienceChosen callback, int appId, int rangeMask, bool splitClasses) {
    if (!view || !NewResearchSelectorTemplates::Get().IsLoaded())
        return nullptr;
    NewResearchSelectorOpt* selector = create();
    if (!selector)
        return nullptr;
    selector->Prefill(current, splitClasses);
    selector->rangeMask = rangeMask;
    selector->SetTarget(target, callback);
    selector->Setup(appId);
    if (!PrepareView(view, selector))
        return nullptr;
    view->runAction(CCFadeTo::create(NewResearchSelectorView::kSlideSeconds, kShade));
    view->SlideIn();
    CCScene* scene = CCScene::create(true);
    scene->addChild(view, NewResearchSelectorView::kZOrder);
    CCDirector::sharedDirector()->pushScene(scene);
    return scene;
}

// Pops the scene only after a slide out that was no outside touch and that came once `closing` was
// set; the end of the slide in leaves the scene alone.
void NewResearchSelectorOpt::OnSlideFinished(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (!outsideTouch && slidOut && closing)
        PopOwnScene();
}

int NewResearchSelectorOpt::GetRangeMask(int forApp) {
    return GetClassToolServices().GetRangeMask(forApp);
}

namespace {

// A separator goes in only between two names, so an empty name leaves no doubled one: "A", "" and
// "B" with a comma give "A,B".
void Append(std::string& out, const std::string& name, const char* separator) {
    if (name.empty())
        return;
    if (!out.empty())
        out += separator;
    out += name;
}

// A name missing or outdated is fetched for a later call.
void AppendById(std::string& out, int id, bool isGroup, const char* separator) {
    vqNameServices& names = GetNameServices();
    bool stale = false;
    const std::string name = names.GetDisplayName(id, isGroup, false, &stale);
    // A stale name still appears in this line while its update is fetched; an empty one is left
    // out.
    if (stale || name.empty())
        names.FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    Append(out, name, separator);
}

// A code is a level from 1 to 3 times kLevelBase plus an area id; a bare multiple gets the level's
// own text. 2 * kLevelBase + 7 matches no case, meets level 2 in the loop and yields the name of
// area 7. Codes outside the three levels end at area 0.
std::string CodeName(int code) {
    switch (code) {
        case 3 * NewResearchSelectorOpt::kLevelBase:
            return GetRscString("@research_select_county", "");
        case 2 * NewResearchSelectorOpt::kLevelBase:
            return GetRscString("@research_select_city", "");
        case NewResearchSelectorOpt::kLevelBase:
            return GetRscString("@research_select_province", "");
        default:
            break;
    }
    for (int level = 3; level >= 1; --level) {
        if (code > level * NewResearchSelectorOpt::kLevelBase && code < (level + 1) * NewResearchSelectorOpt::kLevelBase)
            return GetAreaName(code - level * NewResearchSelectorOpt::kLevelBase);
    }
    return GetAreaName(0);
}

}  // namespace

// Writes lists 0 to 4 in that order. A null `out` is handed straight back, a null separator joins
// the names with nothing, and an empty range leaves an empty string.
std::string* NewResearchSelectorOpt::DescribeSelection(std::string* out, const SelectorRange& range,
                                                       const char* separator, bool classesSplit) {
    if (!out)
        return out;
    const char* sep = separator ? separator : "";
    out->clear();
    for (int id : range.lists[0])
        Append(*out, GetAreaName(id), sep);
    for (int list : {1, 2})
        for (int id : range.lists[list])
            AppendById(*out, id, true, sep);
    for (int id : range.lists[3])
        AppendById(*out, id, classesSplit, sep);
    for (int id : range.lists[4])
        Append(*out, CodeName(id), sep);
    return out;
}
