/*
 * Keeps one homework and its questions alive for a screen and opens the page with one student's
 * answers. Take fills the set at most once, and the destructor gives back exactly the references
 * Take added.
 */
#include "features/homework/checking/vqHWQuestionSet.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"

#include <algorithm>

vqHWQuestionSet::~vqHWQuestionSet() {
    CC_SAFE_RELEASE(homework);
    for (vqTopicObject* question : questions)
        question->release();
}

bool vqHWQuestionSet::Take(vqHomework* given, const std::vector<vqTopicObject*>& all, int index) {
    // One null anywhere refuses the whole list, which is why the retain and release loops call
    // each question unchecked.
    const bool complete = std::find(all.begin(), all.end(), nullptr) == all.end();
    // A set that already has a homework refuses a second one and keeps the first. An empty list
    // fails for every index, since even 0 >= 0 holds; the index is only checked, not stored.
    if (!given || !complete || homework || index < 0 || index >= static_cast<int>(all.size()))
        return false;
    homework = given;
    homework->retain();
    questions = all;
    for (vqTopicObject* question : questions)
        question->retain();
    return true;
}

void vqHWQuestionSet::OpenStudentAnswers(vqHomework* homework, int uid, int classId, int mode,
                                         bool worksTabs) {
    if (!homework || uid <= 0)
        return;
    vqHWTopicScene::SetWorksTabsEnabled(worksTabs);
    vqHWTopicScene* page = nullptr;
    cocos2d::CCScene* holder = vqHWTopicScene::scene(mode, &page);
    if (!holder)
        return;
    vqStudentInfo* student = vqStudentInfo::create();
    student->uid = uid;
    student->classId = classId;
    page->SetStudentInfo(student);
    page->SetHomework(homework, nullptr);
    page->SetFetchAnswers(true);
    cocos2d::CCDirector::sharedDirector()->pushScene(holder);
}
