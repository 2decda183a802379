#pragma once

#include "features/homework/record/vqHomework.h"

class CMultiContentEdit;

// The kinds of homework whose content is their first item.
class vqHomeworkNotice : public vqHomework {};

// A micro-lesson: its video's watched share is reported.
class vqHomeworkWeike : public vqHomework {};

// Reading aloud and pictures-and-words homework: the pupil's answer is the first item's answer editor.
class vqHomeworkRecord : public vqHomework {
public:
    bool hasAnswer() override;
};

class vqHomeworkMultiMedia : public vqHomeworkRecord {
public:
    // The first item's mixed-content editor, made on first use; the authoring screens edit the homework's
    // own content through it. Null without a first item.
    CMultiContentEdit* getContentEditor() { return FirstItemEditor(); }
};

// Online questions: answered when any question is.
class vqHomeworkOnline : public vqHomework {
public:
    bool hasAnswer() override;
    // With fewer than two items an online homework has no question yet.
    bool isEmpty() override;
};

namespace vqHomeworkKinds {

// A new record of the kind's class, not autoreleased; null for an unknown kind.
vqHomework* Make(int hwType);

}  // namespace vqHomeworkKinds
