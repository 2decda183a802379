#pragma once

// The answer-explanation screen tells its opener through vqResolveChangedNotifier (its own header).
#include "features/homework/common/vqResolveChangedNotifier.h"

class vqFlipClassItem;
class vqHomework;
class vqStudentInfo;
class vqTopicObject;

// How the homework screens tell each other about changes. Each screen derives from the interfaces it
// answers and hands itself to the screen it opens; none of them holds the other.

// The answering screen after a submit and when its question page is left.
class vqHWStatusNotifier {
public:
    virtual ~vqHWStatusNotifier() = default;
    virtual bool OnHomeworkSubmitted(bool success) = 0;
    virtual bool OnTopicProgress(vqHomework* homework) = 0;
};

// The student and parent lists, when a child's homework state changed.
class vqChildrenStateNotifier {
public:
    virtual ~vqChildrenStateNotifier() = default;
    virtual bool OnChildrenStateChanged() = 0;
};

// The authoring screens: code 0 an online exercise, 1 a media item (with the item), 2 a publish or an
// edit ended well (no item).
class vqEditorNotifier {
public:
    virtual ~vqEditorNotifier() = default;
    virtual bool OnEditorChanged(int code, vqFlipClassItem* item) = 0;
};

// The home screen, when a child's homework count arrived.
class vqStudentInfoDelgate {
public:
    virtual ~vqStudentInfoDelgate() = default;
    virtual void OnStudentInfoChanged(vqStudentInfo* student) = 0;
};

// The answering screen after a submit, to the list that shows the homework.
class vqHomeworkStateNotifier {
public:
    virtual ~vqHomeworkStateNotifier() = default;
    virtual void OnHomeworkStateChanged(vqHomework* homework) = 0;
};

// The screen hosting an answer editor, in its onEnter after an edit or pick screen returned.
class vqContentEditorNotifier {
public:
    virtual ~vqContentEditorNotifier() = default;
    virtual void OnContentEdited() = 0;
};
