/*
 * Turns the JSON answer of one work into a column of controls inside a cell that the caller has
 * already made. The text in "answer_body" is parsed into a list of elements, and each element that
 * yields a control is added with a see-through gap after it. Long texts are measured twice to
 * decide whether they need a button, and the caller's fold value picks the height they end up
 * with. That value is written back through the pointer, so it outlives the controls when the
 * caller builds the cell again.
 */
#include "features/homework/answering/vqHWWorkAnswer.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kGap = 16;
constexpr float kUnfoldedLines = 1000;
constexpr ccColor3B kTextColour = {10, 10, 10};

// The answer's content: "answer_body" of the first checked item, parsed; null when it is none.
std::unique_ptr<vqJson> AnswerOf(vqJson* work) {
    // A missing work, an empty "info", a first entry that is no object and a body that does not
    // parse all end in null, which Add treats as an answer without elements.
    std::vector<vqJsonNode*>* info = work ? work->getArray("info") : nullptr;
    vqJson* first = info && !info->empty() && info->front() ? info->front()->getObject() : nullptr;
    auto content = std::make_unique<vqJson>();
    if (!first || !content->parse(first->getString("answer_body", "")))
        return nullptr;
    return content;
}

// The pupil's words, read-only, as tall as the fold allows; true when unfolded they take more than four
// lines.
bool ShowText(CLCEdit* edit, int fold) {
    const float size = vqHWWorkAnswer::kContentFontSize * GetScreenStateServices().GetFontScale();
    edit->textColor = kTextColour;
    edit->fontSize = size;
    edit->editable = false;
    edit->inputEnabled = false;
    edit->minHeight = size;
    edit->maxHeight = vqHWWorkAnswer::kFoldedLines * size;
    edit->Build();
    // Built first with the four-line limit and then with a very high one; a difference in height
    // means the fold hides something. At font scale 1 the limit is 4 * 35 = 140, so a text that
    // needs 300 measures 140, then 300, and counts as longer.
    const float folded = edit->getContentSize().height;
    edit->maxHeight = kUnfoldedLines * size;
    edit->Build();
    const bool longer = edit->getContentSize().height > folded;
    if (longer && fold == vqHWWorkAnswer::kFolded) {
        edit->maxHeight = vqHWWorkAnswer::kFoldedLines * size;
        edit->Build();
    }
    // True in the unfolded state too, so that the button stays there to fold the text again.
    return longer;
}

}  // namespace

void vqHWWorkAnswer::Add(CLCLayout* cell, vqJson* work, int* fold, CLCBase* showAllTemplate, CCObject* target,
                         SEL_EventHandler handler, void* userData) {
    // Kept in a local until the loop ends, since the list and its elements are read out of it.
    std::unique_ptr<vqJson> content = AnswerOf(work);
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    if (*fold == kUnset)
        *fold = kFolded;
    const float width = cell->getContentSize().width;
    const float gap = kGap * GetScreenStateServices().GetDesignScale();
    // Counts on across elements: a long text takes 2, its button row 3 and the gap 4, so the next
    // element starts at 5. Without a button the gap takes 3.
    int order = 2;
    const auto append = [cell, &order](CLCBase* control) {
        control->SetLayoutOrder(order++, 0, 0);
        cell->addChild(control);
    };
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, width) : nullptr;
        if (!control)
            continue;
        auto* edit = dynamic_cast<CLCEdit*>(control);
        const bool longer = edit && ShowText(edit, *fold);
        // ShowText has already built an edit at its final height; other controls are built here.
        if (edit)
            edit->setTag(kTextTag);
        else
            control->Build();
        append(control);
        CLCBase* more = longer && showAllTemplate ? CLCBase::Clone(showAllTemplate) : nullptr;
        if (auto* button = more ? dynamic_cast<CLCButton*>(more->FindByName("Button_139")) : nullptr) {
            more->setTag(kShowAllTag);
            button->SetText(*fold == kFolded ? "@hw_txt_showall" : "@hw_txt_collapse");
            button->event.SetHandler(target, handler, userData);
            append(more);
        }
        CLCLayout* spacer = CLCLayout::create();
        spacer->InitWithSize(CCSize(width, gap), CCPointZero, ccc3(255, 255, 255));
        spacer->setOpacity(0);
        append(spacer);
    }
}
