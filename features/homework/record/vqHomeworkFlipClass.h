#pragma once

#include "features/homework/record/vqHomework.h"

#include <vector>

class vqFlipClassItem;

// A flip class: a notice as its own content and an ordered list of sub-homework (vqFlipClassItem), each
// read, written, uploaded, answered and reported on its own.
class vqHomeworkFlipClass : public vqHomework {
public:
    ~vqHomeworkFlipClass() override;

    vqJson* toJson() override;
    // Sub-items without "order_tag" (or below 1) first in their order, then by ascending tag.
    bool fromJson(vqJson* json) override;
    // A flip class made from a teaching resource: its content or its questions become sub-items. False for
    // a kind of resource that has none, or content that does not read.
    bool initFromResource(CNewRscInfo* resource) override;
    bool collectUploadFiles(CUploadFiles* batch) override;
    bool collectAnswerUploadFiles(CUploadFiles* batch) override;
    std::string getItemsJsonText() override;
    // One answers object per subjective or online sub-item, joined by ",".
    bool getAnswersJsonText(std::string* out) override;
    bool hasAnswer() override;
    void reportReadingProgress(vqStudentInfo* student) override;

    // A null sub-item is ignored.
    void addSubItem(vqFlipClassItem* item);
    void ClearSubItems();
    // A sub-item of the kind holding one notice whose content is {"list": [contentText]}.
    bool addContentSubItem(int kind, const std::string& contentText);
    // One content sub-item per element of the item's content that is no plain text.
    bool addNoticeContentItems(vqJson* item);
    const std::vector<vqFlipClassItem*>& getSubItems() const { return subItems; }

private:
    std::vector<vqFlipClassItem*> subItems;  // retained
};
