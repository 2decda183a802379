/*
 * Builds a sliding list of choices from a row template and reports to its owner through three
 * handlers. create() stores the handlers and then Build() clones the rows, places the layer and
 * starts the slide. A tap on a row does not close the list by itself: the owner calls SlideOut(),
 * and OnSlide() removes the layer at the end before telling the owner.
 */
#include "features/evaluation/first/statistics/vqEvaluationDropDown.h"

#include "runtime/vqEventIds.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <utility>

using namespace cocos2d;

vqEvaluationDropDown* vqEvaluationDropDown::create(CCNode* screen, CLCBase* rowTemplate,
                                                   const std::vector<Choice>& choices, Chosen chosen,
                                                   Event outsideTouched, Event slidOut) {
    auto* dropDown = new vqEvaluationDropDown();
    dropDown->chosen = std::move(chosen);
    dropDown->outsideTouched = std::move(outsideTouched);
    dropDown->slidOut = std::move(slidOut);
    if (!dropDown->Build(screen, rowTemplate, choices)) {
        dropDown->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the drop-down to keep it, because
    // rows and layer call back into this object.
    dropDown->autorelease();
    return dropDown;
}

vqEvaluationDropDown::~vqEvaluationDropDown() {
    Remove();
}

bool vqEvaluationDropDown::Build(CCNode* screen, CLCBase* rowTemplate, const std::vector<Choice>& choices) {
    CLCBaseLayer* container = CLCBaseLayer::create();
    if (!screen || !rowTemplate || !container || choices.empty())
        return false;
    const CCSize rowSize = rowTemplate->getContentSize();
    values = choices;
    for (size_t i = 0; i < choices.size(); ++i) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            return false;
        row->setVisible(true);
        // The y axis points up, so the first choice is at the bottom: with rows 40 high, choices
        // 0, 1 and 2 stand at 0, 40 and 80.
        row->setPosition(CCPoint(0, rowSize.height * static_cast<float>(i)));
        row->layoutOrder = choices[i].value;
        // The bottom row hides a different line from the rows above it.
        if (CLCBase* line = row->FindByName(i == 0 ? "Panel_189_0" : "Panel_189"))
            line->setVisible(false);
        if (auto* label = FindChildAs<CLCText>(row, "Label_190"))
            label->SetText(choices[i].text.c_str());
        if (auto* button = FindChildAs<CLCButton>(row, "Button_191"))
            button->event.SetHandler(this, event_selector(vqEvaluationDropDown::OnRowTapped),
                                     reinterpret_cast<void*>(i));
        container->addChild(row);
        // Plain pointers: the container holds the rows, so Remove() must clear this list when the
        // layer goes.
        rows.push_back(row);
    }
    const CCSize size(rowSize.width, rowSize.height * static_cast<float>(choices.size()));
    container->setContentSize(size);
    layer = LCSlideLayer::create();
    if (!layer)
        return false;
    layer->retain();
    // Lowers the layer so that its top row stands where the template is. With the template at y
    // 500 and three rows of 40, the layer is 120 high and starts at 500 - 80 = 420.
    const CCPoint origin = rowTemplate->getPosition() - CCPoint(0, size.height - rowSize.height);
    layer->InitWithRect({origin, size, ccBLACK, 0});
    layer->SetSlideNode(container, &size);
    layer->direction = LCSlideLayer::kFromTop;
    layer->fixedTime = true;
    layer->fixedDuration = kSlideSeconds;
    layer->callbackTarget = this;
    layer->callback = slide_selector(vqEvaluationDropDown::OnSlide);
    screen->addChild(layer, kZOrder);
    layer->SlideIn();
    return true;
}

void vqEvaluationDropDown::SlideOut() {
    if (!layer || slidingOut)
        return;
    // Keeps a second call from starting the slide again and makes OnRowTapped() ignore taps from
    // now on.
    slidingOut = true;
    layer->SlideOut();
}

void vqEvaluationDropDown::Remove() {
    if (!layer)
        return;
    // Cleared first so that taking the layer down cannot call back into this object, which may be
    // in its destructor.
    layer->callbackTarget = nullptr;
    layer->removeFromParent();
    CC_SAFE_RELEASE_NULL(layer);
    rows.clear();
}

bool vqEvaluationDropDown::OnRowTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const size_t index = reinterpret_cast<size_t>(userData);
    if (index >= values.size() || !chosen || slidingOut)
        return true;
    // Handler and choice are copied because the owner may drop this object during the call, which
    // would destroy the members and the text passed by reference.
    Chosen handler = chosen;
    const Choice choice = values[index];
    handler(choice.value, choice.text);
    return true;
}

void vqEvaluationDropDown::OnSlide(LCSlideLayer*, int outsideTouch, int slidOutNow, int) {
    // The owner may let this drop-down go from its handler: the handler is copied out first.
    if (slidOutNow) {
        Remove();
        if (Event done = slidOut)
            done();
    } else if (outsideTouch && outsideTouched) {
        Event touched = outsideTouched;
        touched();
    }
}
