/*
 * Gives a layout-based screen its top bar, back handling and groups of check buttons with coloured
 * labels. LoadLayoutAsControls finds and renames the bar's parts, and AddCheckGroup registers each
 * button with its label. A tap then runs through OnGroupButtonEvent and OnCheckButtonClicked to
 * SetCheckState, which redraws the pair found for the button. Closing pops the scene that
 * WrapInScene put around the screen.
 */
#include "features/notices/current/CMyEasyScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {}  // namespace

CMyEasyScene::CMyEasyScene() : m_pCheckGroups(CCArray::create()) {
    // The created array is autoreleased, so the screen needs a reference of its own until the
    // destructor.
    m_pCheckGroups->retain();
}

CMyEasyScene::~CMyEasyScene() {
    m_pCheckGroups->release();
}

bool CMyEasyScene::LoadLayoutAsControls(const char* path) {
    if (!CEasyScene::LoadLayoutAsControls(path))
        return false;
    CLCBase* root = CLCBase::AsControl(rootControl);
    if (!root)
        return false;
    topBar = root->FindByName("ding");
    if (!topBar || !topBar->getParent())
        return false;
    // The new name has to be set before the title is looked up, since that path begins with "top".
    topBar->name = "top";
    if (CLCBase* back = topBar->FindByName("left")) {
        back->name = "back";
        back->event.SetHandler(this, event_selector(CMyEasyScene::OnBackControlClicked), nullptr);
    }
    titleText = dynamic_cast<CLCText*>(FindControlByPath("top/text"));
    if (titleText)
        titleText->name = "title";
    contentSize = topBar->getParent()->getContentSize();
    topBarHeight = topBar->getContentSize().height;
    return true;
}

CLCBase* CMyEasyScene::FindControlByPath(const std::string& path) {
    CLCBase* found = CLCBase::AsControl(rootControl);
    if (path.empty() || !found)
        return nullptr;
    size_t start = 0;
    // Each part of the path is searched below the control found last: "top/text" first finds "top"
    // from the root and then "text" inside it. A part that is not found ends the loop with null.
    while (found && start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string name =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        found = found->FindByName(name.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return found;
}

void CMyEasyScene::AddCheckGroup(CLCCheckButton** buttons, int count, const char* labelName,
                                 const char* altLabelName) {
    CCArray* group = CCArray::create();
    CBXPair* first = nullptr;
    for (int i = 0; i < count; ++i) {
        CLCCheckButton* button = buttons[i];
        if (!button)
            continue;
        button->manualCheck = true;
        button->event.SetHandler(this, event_selector(CMyEasyScene::OnGroupButtonEvent), nullptr);
        auto* label = dynamic_cast<CLCText*>(button->FindByName(labelName));
        if (!label && altLabelName)
            label = dynamic_cast<CLCText*>(button->FindByName(altLabelName));
        // A button without a label gets no pair, so SetCheckState ignores it.
        if (!label)
            continue;
        auto* pair = new CBXPair();
        pair->button = button;
        pair->label = label;
        group->addObject(pair);
        // The group holds its own reference now, so the one from new is given up.
        pair->release();
        // The layout draws the first option as checked and the others as unchecked.
        if (!first) {
            first = pair;
            checkedColour = label->textColor;
        } else if (group->count() == 2) {
            // Both colours are needed before a state can be drawn, so the first pair waits for the
            // second. The colours are shared by the whole screen, and a group added later replaces
            // them.
            uncheckedColour = label->textColor;
            ShowState(first);
        }
    }
    m_pCheckGroups->addObject(group);
}

CMyEasyScene::CBXPair* CMyEasyScene::FindPair(CLCCheckButton* button) const {
    for (unsigned g = 0; g < m_pCheckGroups->count(); ++g) {
        auto* group = static_cast<CCArray*>(m_pCheckGroups->objectAtIndex(g));
        for (unsigned i = 0; i < group->count(); ++i) {
            auto* pair = static_cast<CBXPair*>(group->objectAtIndex(i));
            if (pair->button == button)
                return pair;
        }
    }
    return nullptr;
}

void CMyEasyScene::ShowState(CBXPair* pair) {
    pair->button->UpdateState();
    pair->label->SetTextColor(pair->button->checked ? checkedColour : uncheckedColour);
}

void CMyEasyScene::SetCheckState(CLCCheckButton* button, bool checked) {
    CBXPair* pair = FindPair(button);
    if (!pair)
        return;
    // The other buttons of the group are left alone; a screen that wants a single choice has to
    // clear them itself.
    button->checked = checked;
    ShowState(pair);
}

bool CMyEasyScene::OnCheckButtonClicked(int event, CLCCheckButton* sender) {
    if (event != vqEvents::kClicked || !sender)
        return false;
    SetCheckState(sender, !sender->checked);
    return true;
}

bool CMyEasyScene::OnGroupButtonEvent(int id, void* p1, void*, void*) {
    // Only check buttons report here, each with itself.
    return OnCheckButtonClicked(id, static_cast<CLCCheckButton*>(p1));
}

bool CMyEasyScene::OnBackControlClicked(int id, void*, void*, void*) {
    // Other events are reported as handled too, but do not close the screen.
    if (id == vqEvents::kClicked)
        Close();
    return true;
}

void CMyEasyScene::Close() {
    CCDirector* director = CCDirector::sharedDirector();
    // Popping takes away whichever scene is running, so nothing happens unless that is the scene
    // holding this screen.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

CCScene* CMyEasyScene::WrapInScene(CCNode* screen) {
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    // The user object lets code that has only the scene get back to its screen.
    scene->setUserObject(screen);
    return scene;
}

void CMyEasyScene::keyBackClicked() {
    Close();
}
