#pragma once

#include "features/homework/record/vqHomework.h"

class CLCBase;

// One sub-homework of a flip class (its type is the "item_type": 2 micro-lesson, 4 subjective answer,
// 5 online questions, 500 content only), with the progress it saved ("progress" of a micro-lesson,
// "correct" of online questions).
class vqFlipClassItem : public vqHomework {
public:
    enum Kind { kWeikeItem = 2, kSubjectiveItem = 4, kOnlineItem = 5, kContentItem = 500 };

    // A sub-item of the kind with one question: a subjective one for kind 4, else a notice.
    static vqFlipClassItem* create(int kind);
    static vqFlipClassItem* createFromJson(vqJson* json);
    vqFlipClassItem();
    ~vqFlipClassItem() override;

    vqJson* toJson() override { return toJson(false); }
    // With the questions' drafts when withDraft.
    vqJson* toJson(bool withDraft);
    // False without "hwitem".
    bool fromJson(vqJson* json) override;
    bool isFlipClass() const override { return true; }
    bool isOnlineSubmit() const override { return type == kSubjectiveItem || type == kOnlineItem; }

    // A null question is ignored.
    void addItem(vqTopicObject* item);
    // The sub-item's content becomes one notice question holding the control's content, its upload form
    // kept as the question's draft. False for a control of no content type.
    bool setContentFromControl(CLCBase* control);
    // A copy of the object replaces the saved progress; nothing for null or an object that writes nothing.
    void setExtra(vqJson* object);
    vqJson* getExtra() const { return extra; }

    bool hasText = false;

private:
    vqJson* extra = nullptr;  // owned
};
