/*
 * Keeps the input bar as high as its editor's text needs. bind has to run while the editor is one
 * line high, because it takes the height at that moment as the one-line height. After that, fit
 * works out the difference between the wanted and the present height, and grow applies it to the
 * panel, the bar, the backgrounds, the editor and the list. The parts are borrowed pointers and
 * are not retained.
 */
#include "features/chat/screens/vqWeChatInputGrowth.h"

#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

void addHeight(CCNode* node, float by) {
    if (node)
        node->setContentSize(CCSize(node->getContentSize().width, node->getContentSize().height + by));
}

}  // namespace

void vqWeChatInputGrowth::bind(const Parts& parts) {
    m_parts = parts;
    m_fSingle = parts.editor ? parts.editor->getContentSize().height : 0;
    // With a font size of 20 a further line adds 25, so an editor bound at 40 may grow to 65.
    m_fLine = parts.editor ? parts.editor->fontSize * 1.25f : 0;
}

float vqWeChatInputGrowth::height() const {
    return m_parts.editor ? m_parts.editor->getContentSize().height : 0;
}

float vqWeChatInputGrowth::wantedHeight() const {
    CRichEdit* rich = m_parts.editor->GetEditor();
    if (rich == nullptr)
        return height();
    // The text's height in the editor's own frame, as the control measures it.
    const float margin = height() - rich->getViewSize().height;
    const float content = rich->GetTextHeight() + margin;
    // With those heights and a margin of 10, a text 24 high stays at 40, one of 48 gives 58, and
    // one of 80 is cut to 65.
    return content <= m_fSingle ? m_fSingle : std::min(content, maxHeight());
}

void vqWeChatInputGrowth::fit() {
    if (m_parts.editor == nullptr || m_parts.bar == nullptr || m_parts.bottomPanel == nullptr)
        return;
    const float by = wantedHeight() - height();
    if (std::fabs(by) < 0.5f)
        return;
    grow(by);
}

void vqWeChatInputGrowth::grow(float by) {
    addHeight(m_parts.bottomPanel, by);
    addHeight(m_parts.bar, by);
    addHeight(m_parts.editorBackground, by);
    addHeight(m_parts.barBackground, by);
    const float barHeight = m_parts.bar->getContentSize().height;
    for (CCNode* button : m_parts.buttons) {
        if (button == nullptr)
            continue;
        const float h = button->getContentSize().height;
        // The position is that of the anchor point: a button 40 high in a bar of 60, anchored at
        // 0.5, goes to 10 + 20 = 30.
        button->setPositionY((barHeight - h) / 2 + button->getAnchorPoint().y * h);
    }
    const CCSize edit(m_parts.editor->getContentSize().width, m_parts.editor->getContentSize().height + by);
    m_parts.editor->SetEditSize(edit);
    if (CCNode* back = m_parts.editorBackground) {
        const float y = back->getPositionY() - back->getAnchorPoint().y * back->getContentSize().height;
        m_parts.editor->setPositionY(y + (back->getContentSize().height - edit.height) / 2 +
                                     m_parts.editor->getAnchorPoint().y * edit.height);
    }
    if (CLCListView* list = m_parts.list) {
        // The list keeps its top: its bottom follows the bar's. Only its frame changes: the list's
        // content size is the height of the messages scrolled in it.
        list->setPositionY(list->getPositionY() + by);
        const CCSize view = list->GetViewSize();
        list->SetViewSize(CCSize(view.width, view.height - by));
        list->listView->Relayout(0);
    }
}
