/*
 * Surrounds a text editor with a filled, bordered frame and an even margin. InitWithSize derives
 * the editor's size from the frame, and FitToEditor goes the other way once the editor's view has
 * changed.
 */
#include "ui/widgets/content/vqEditFrame.h"

#include "ui/widgets/content/vqTextEditor.h"

#include <algorithm>

using namespace cocos2d;

bool vqEditFrame::InitWithSize(const Style& style) {
    // Running it again replaces the editor; the cleared pointer keeps FitToEditor harmless if
    // creation fails.
    if (m_pEditor) {
        m_pEditor->removeFromParentAndCleanup(true);
        m_pEditor = nullptr;
    }
    // A negative margin keeps the current one.
    if (style.margin >= 0)
        m_fMargin = style.margin;
    m_bFilled = true;
    m_bBordered = true;
    setColor(style.background);
    m_borderColor = style.border;
    setContentSize(style.size);
    vqTextEditor* editor = vqTextEditor::create();
    if (!editor)
        return false;
    // A 300 x 100 frame with margin 10 leaves 280 x 80; the clamp stops at 0 when the margins
    // exceed the frame.
    const CCSize inner(std::max(0.0f, style.size.width - 2 * m_fMargin),
                       std::max(0.0f, style.size.height - 2 * m_fMargin));
    editor->InitWithStyle(inner, style.flags);
    editor->setPosition(ccp(m_fMargin, m_fMargin));
    addChild(editor);
    m_pEditor = editor;
    return true;
}

void vqEditFrame::FitToEditor() {
    if (!m_pEditor)
        return;
    const CCSize view = m_pEditor->GetViewSize();
    setContentSize(CCSize(view.width + 2 * m_fMargin, view.height + 2 * m_fMargin));
    m_pEditor->setPosition(ccp(m_fMargin, m_fMargin));
}
