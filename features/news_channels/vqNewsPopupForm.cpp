/*
 * Clones the template, makes the copy visible and reports its two buttons through one callback;
 * the form does not close itself, so the owner must call Close, from the answer or later.
 */
#include "features/news_channels/vqNewsPopupForm.h"

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>

using namespace cocos2d;
using Form = vqNewsPopupForm;

namespace {
enum Button : intptr_t { kOk = 1, kCancel };
}

Form* Form::create(CLCBase* pattern, Answer answer, Priorities priorities) {
    auto* form = new vqNewsPopupForm();
    if (!form->init() || !form->Init(pattern, std::move(answer), priorities)) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

bool Form::Init(CLCBase* pattern, Answer answer, Priorities priorities) {
    m_priorities = priorities;
    m_pTree = pattern ? CLCBase::Clone(pattern) : nullptr;
    if (!m_pTree)
        return false;
    m_pTree->setVisible(true);
    m_pTree->EnsureTouchPriority(priorities.form);
    addChild(m_pTree);
    auto* ok = FindChildAs<CLCBase>(m_pTree, "Button_19_0");
    auto* cancel = FindChildAs<CLCBase>(m_pTree, "Button_19_0_1");
    if (!ok || !cancel)
        return false;
    for (auto [button, id] : {std::pair{ok, kOk}, std::pair{cancel, kCancel}}) {
        button->EnsureTouchPriority(priorities.controls);
        button->event.SetHandler(this, event_selector(Form::OnButton), reinterpret_cast<void*>(id));
    }
    m_answer = std::move(answer);
    return true;
}

bool Form::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The owner closes the form; a save it refuses leaves it open.
    if (Answer answer = m_answer)
        answer(static_cast<Button>(reinterpret_cast<intptr_t>(userData)) == kOk);
    return true;
}

void Form::Close() {
    // Clearing the answer makes a later click do nothing. It is also why OnButton runs a local
    // copy: the owner may call Close from within it.
    m_answer = nullptr;
    // The extra reference keeps the form alive past its removal when Close runs inside its own
    // button handler; autorelease gives it back later.
    retain();
    removeFromParent();
    autorelease();
}
