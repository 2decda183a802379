/*
 * Ties a view to its question: the view is listed in the question's views while it lives, and its
 * taps are fired as events of the question.
 */
#include "features/homework/topics/vqTopicView.h"

#include "features/homework/topics/vqTopicObject.h"

#include <algorithm>

using namespace cocos2d;

vqTopicView* vqTopicView::create(vqTopicObject* question, float width) {
    auto* view = new vqTopicView();
    if (!question || !view->init() || !view->InitWithSize(CCSize(width, 0), CCPointZero, ccc3(255, 255, 255))) {
        // Not yet autoreleased, so it is deleted directly; m_pQuestion is still null, and the
        // destructor leaves the question alone.
        delete view;
        return nullptr;
    }
    view->autorelease();
    view->setOpacity(0);
    view->setTag(1);
    view->m_pQuestion = question;
    view->setUserData(question);
    question->views.push_back(view);
    return view;
}

vqTopicView::~vqTopicView() {
    if (m_pQuestion) {
        std::vector<vqTopicView*>& views = m_pQuestion->views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
    }
}

// Afterwards taps do nothing and the destructor no longer touches the question's list.
void vqTopicView::ForgetQuestion() {
    m_pQuestion = nullptr;
    setUserData(nullptr);
}

void vqTopicView::ReportTapsAs(int eventId, int priority) {
    m_nTapEvent = eventId;
    EnsureTouchPriority(priority);
    AddTouchNode(this, this, touchnode_selector(vqTopicView::OnViewTouch), false);
}

void vqTopicView::OnViewTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && m_pQuestion)
        m_pQuestion->event.Fire(m_nTapEvent, m_pQuestion, nullptr);
}
