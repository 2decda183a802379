/*
 * Inserts a captured page's title as a link into an editor it keeps retained, once for each
 * expected address.
 */
#include "ui/widgets/richtext/vqRichEditLinkDelegate.h"

#include "ui/widgets/richtext/CRichEdit.h"

vqRichEditLinkDelegate::vqRichEditLinkDelegate(CRichEdit* editor) : m_editor(editor) {
    caps = kCapLink;
    if (m_editor)
        m_editor->retain();
}

vqRichEditLinkDelegate::~vqRichEditLinkDelegate() {
    if (m_editor)
        m_editor->release();
}

void vqRichEditLinkDelegate::InsertWebLink(const char*, int, int, const char*, const char* title) {
    if (m_address.empty() || !m_editor)
        return;
    const std::string text = title && *title ? title : m_address;
    m_editor->SetCurrentLink(m_address.c_str());
    m_editor->InsertText(text.c_str());
    m_editor->SetCurrentLink(nullptr);
    // Emptied, so a further capture inserts nothing until ExpectLink names another address.
    m_address.clear();
}
