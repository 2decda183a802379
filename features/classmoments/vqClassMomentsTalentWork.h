#pragma once

#include "features/classmoments/public/CArtShowAttachmentInformation.h"
#include "features/classmoments/vqClassMomentsWorkContent.h"

#include <memory>
#include <string>

class vqJson;
class vqClassMomentsTalentInfo;

// The work of an art-show record: what its "talent_content" holds.
class vqClassMomentsTalentWork : public vqClassMomentsWorkContent {
public:
    explicit vqClassMomentsTalentWork(const vqClassMomentsTalentInfo* record);
    ~vqClassMomentsTalentWork();

    // Always true.
    bool parseJson(vqJson* content);
    // Appends the entry that makes the cell show the work to the item's "object"; none for a works type
    // the cell cannot show.
    void buildObjectEntry(vqJson* item) const;

    vqAttachmentList attachments;
    const vqClassMomentsTalentInfo* record;

private:
    std::string voiceImageText() const;
};
