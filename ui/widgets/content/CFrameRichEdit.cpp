/*
 * Sizes work in both directions here: InitWithSize derives the editor's size from the frame's, and
 * FitToEditor the frame's from the editor's view.
 */
#include "ui/widgets/content/CFrameRichEdit.h"

#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

bool CFrameRichEdit::InitWithSize(const Style& style) {
    if (m_pEditor) {
        m_pEditor->removeFromParentAndCleanup(true);
        m_pEditor = nullptr;
    }
    if (style.margin >= 0)
        m_fMargin = style.margin;
    m_bFilled = true;
    m_bBordered = true;
    setColor(style.background);
    m_borderColor = style.border;
    setContentSize(style.size);
    CRichEdit* editor = CRichEdit::create();
    // A 300 by 40 frame with margin 10 leaves the editor 280 by 20; a frame smaller than twice the
    // margin gives 0 instead of a negative size.
    const CCSize inner(std::max(0.0f, style.size.width - 2 * m_fMargin),
                       std::max(0.0f, style.size.height - 2 * m_fMargin));
    if (!editor || !editor->InitWithStyle(inner, style.flags))
        return false;
    editor->setPosition(ccp(m_fMargin, m_fMargin));
    addChild(editor);
    m_pEditor = editor;
    return true;
}

void CFrameRichEdit::FitToEditor() {
    if (!m_pEditor)
        return;
    const CCSize view = m_pEditor->getViewSize();
    setContentSize(CCSize(view.width + 2 * m_fMargin, view.height + 2 * m_fMargin));
    m_pEditor->setPosition(ccp(m_fMargin, m_fMargin));
}
