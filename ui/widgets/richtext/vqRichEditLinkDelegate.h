#pragma once

#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <string>

class CRichEdit;

// The insert delegate of a rich-text editor for a pasted web address: once the screen has captured the
// page, its title goes in at the caret carrying the address (the address itself when the page has no
// title). Only links it expects are taken.
class vqRichEditLinkDelegate : public CInsertObjectDelegate {
public:
    explicit vqRichEditLinkDelegate(CRichEdit* editor);
    ~vqRichEditLinkDelegate() override;

    // The address whose capture comes next.
    void ExpectLink(const std::string& address) { m_address = address; }
    void InsertWebLink(const char* picture, int width, int height, const char* key, const char* title) override;

private:
    CRichEdit* m_editor;  // retained
    std::string m_address;
};
