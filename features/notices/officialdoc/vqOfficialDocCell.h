#pragma once

#include "engine/core/CCObject.h"
#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <memory>

class CLCBase;

// A list cell's hold on its document: the cell shares the record, so a list reply that replaces the
// scene's records frees nothing a cell or an opened screen still shows.
class vqOfficialDocRecordRef : public cocos2d::CCObject {
public:
    static vqOfficialDocRecordRef* create(std::shared_ptr<vqOfficialDocInfo> doc);
    std::shared_ptr<vqOfficialDocInfo> doc;
};

// One row of the document lists, made from the layout's cell template: attachment count, time, sender
// or receivers, the title with its prefix, the unsigned marker and, for drafts, the delete button.
class vqOfficialDocCell {
public:
    // Fills a copy of the template for the tab (0 received, 1 sent, 2 drafts); the copy holds the record
    // as its user object. Null when the template lacks a part.
    static CLCBase* Create(const CLCBase* cellTemplate, std::shared_ptr<vqOfficialDocInfo> doc, int tab);
    // The record of a cell made by Create; null for another node.
    static std::shared_ptr<vqOfficialDocInfo> RecordOf(cocos2d::CCObject* cell);
    // Whether a received document still waits for the institution's sign.
    static bool ShowsUnsignedMarker(const vqOfficialDocInfo& doc, int tab);
    // The attachments of the document's "attach" text; 0 when it is not a list.
    static int AttachmentCount(const vqOfficialDocInfo& doc);
};
