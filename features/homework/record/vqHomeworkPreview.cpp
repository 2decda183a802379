// The homework's read-only view in a list its screen gives: the first item's text and content, one control
// per content element, with the micro-lesson's video kept for its watched share.

#include "features/homework/record/vqHomework.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/topics/vqTopicListRelayout.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/topics/vqTopicView.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kStandardTextSize = 35;
constexpr float kSpacerHeight = 16;
constexpr ccColor3B kNoteColour = {128, 128, 128};

// A text shown as the homework's own words: no gaps around it, the standard size, not editable.
void ShowAsText(CLCEdit* edit) {
    edit->borderGap = edit->lrBorderGap = edit->tbBorderGap = 0;
    edit->fontSize = kStandardTextSize * GetScreenStateServices().GetFontScale();
    edit->editable = false;
    edit->inputEnabled = false;
}

// A text control of the item's words (markup under "content", plain text under "text"); null when none.
CLCEdit* MakeText(const char* key, const std::string& words, float width) {
    vqJson item;
    item.setInt("type", 10);
    item.setStdString(key, words);
    auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(&item, width));
    if (edit)
        ShowAsText(edit);
    return edit;
}

// Each part of the preview takes the next order and tag, from 1.
class PreviewParts {
public:
    explicit PreviewParts(CLCLayout* view) : m_pView(view) {}
    void Add(CLCBase* control) {
        ++m_nCount;
        control->SetLayoutOrder(m_nCount, 0, 0);
        control->setTag(m_nCount);
        control->Build();
        m_pView->addChild(control);
    }

private:
    CLCLayout* m_pView;
    int m_nCount = 0;
};

}  // namespace

void vqHomework::SetProgressVideo(CLCVideo* video) {
    CC_SAFE_RETAIN(video);
    CC_SAFE_RELEASE(progressVideo);
    progressVideo = video;
}

bool vqHomework::buildPreview(CLCListView* listView, int order, float width) {
    if (!firstItem || !listView)
        return false;
    // The content editor's items, when it holds some, are what the content is now.
    vqJson* content = firstItem->GetContentJson(vqTopicObject::kQuestion);
    vqTopicView* view = vqTopicView::create(firstItem, width);
    if (!view)
        return false;
    view->SetLayoutOrder(order, 0, 0);
    PreviewParts parts(view);
    const std::string text = firstItem->GetQuestionText();
    if (CLCEdit* edit = text.empty() ? nullptr : MakeText("content", text, width))
        parts.Add(edit);
    CLCContentOriginScope origin(firstItem->OriginOf(vqTopicObject::kQuestion));
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    // A save puts the text before the content; it is shown once, above.
    const size_t first = firstItem->LeadsWithItsText(vqTopicObject::kQuestion) ? 1 : 0;
    for (size_t i = first; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, width) : nullptr;
        if (!control)
            continue;
        if (auto* edit = dynamic_cast<CLCEdit*>(control))
            ShowAsText(edit);
        else if (auto* documents = dynamic_cast<CLCDocList*>(control))
            documents->editable = false;
        else if (auto* vote = dynamic_cast<CLCVote*>(control))
            vote->preview = true;
        else if (auto* video = dynamic_cast<CLCVideo*>(control); video && (video->fromRsc || type == kWeike))
            SetProgressVideo(video);
        parts.Add(control);
        const std::string note = element->getString("note", "");
        if (CLCEdit* noteText = note.empty() ? nullptr : MakeText("text", note, width)) {
            noteText->SetTextColor(kNoteColour);
            parts.Add(noteText);
        }
    }
    CLCLayout* spacer = CLCLayout::create();
    if (!spacer ||
        !spacer->InitWithSize(CCSize(width, kSpacerHeight * GetScreenStateServices().GetDesignScale()),
                              CCPointZero, ccc3(255, 255, 255)))
        return false;
    spacer->setOpacity(0);
    parts.Add(spacer);
    view->LayoutChildren(false);
    if (!listView->AddItem(view, -1))
        return false;
    // A part that changes its size has the list re-laid out; the view then stacks its parts again.
    vqTopicListRelayout::InstallOn(listView);
    return true;
}

CLCBase* FindListControlByOrder(CLCListView* listView, int order) {
    for (int i = 0; listView && i < listView->GetCellCount(); ++i) {
        vqListViewCellNodeData* cell = listView->GetCellAt(i);
        CLCBase* control = CLCBase::AsControl(cell ? cell->GetNode() : nullptr);
        if (control && control->layoutOrder == order)
            return control;
    }
    return nullptr;
}
