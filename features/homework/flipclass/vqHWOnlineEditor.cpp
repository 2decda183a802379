#include "features/homework/flipclass/vqHWOnlineEditor.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/editor/vqHWEditorTopics.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

enum Button { kBack = 1, kAdd = 2, kSave = 3 };
constexpr float kStripHeight = 20;
constexpr ccColor3B kListColor = {240, 240, 246};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// The questions follow the exercise's leading notice. An empty notice is not written, so an exercise read
// back has none: it gets a new one.
void EnsureLeadingNotice(vqFlipClassItem* item) {
    if (!item->items.empty() && item->items.front()->GetItemType() == vqTopicObject::kNotice)
        return;
    vqTopicObject* notice = vqTopicObject::Create(vqTopicObject::kNotice);
    if (!notice)
        return;
    notice->retain();
    item->items.insert(item->items.begin(), notice);
    item->firstItem = notice;
}

}  // namespace

vqHWOnlineEditor::vqHWOnlineEditor(vqFlipClassItem* item) : m_pItem(item), m_bReediting(item != nullptr) {
    CC_SAFE_RETAIN(m_pItem);
}

vqHWOnlineEditor::~vqHWOnlineEditor() {
    CC_SAFE_RELEASE(m_pTopics);
    CC_SAFE_RELEASE(m_pItem);
}

vqHWOnlineEditor* vqHWOnlineEditor::create(vqFlipClassItem* item) {
    auto* screen = new vqHWOnlineEditor(item);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqHWOnlineEditor::scene(vqFlipClassItem* item, vqEditorNotifier* notifier) {
    vqHWOnlineEditor* screen = create(item);
    if (!screen)
        return nullptr;
    screen->SetNotifier(notifier);
    return SceneHolding(screen);
}

bool vqHWOnlineEditor::init() {
    if (!CEasyScene::init())
        return false;
    if (m_pItem) {
        vqJson* form = m_pItem->toJson(true);
        m_snapshot.reset(form ? form->clone() : nullptr);
        if (!m_snapshot || !m_snapshot->getNodeAt(0))
            return false;
    } else {
        m_pItem = vqFlipClassItem::create(vqFlipClassItem::kOnlineItem);
        if (!m_pItem)
            return false;
        m_pItem->retain();
        m_pItem->SetName(GetRscString("@hw_txt_online", ""));
    }
    EnsureLeadingNotice(m_pItem);
    return LoadLayoutAsControls(kLayout) && BindFrame();
}

bool vqHWOnlineEditor::BindFrame() {
    auto* back = CLCBase::AsControl(FindControl("Button_3"));
    auto* add = CLCBase::AsControl(FindControl("Button_82_0"));
    auto* save = CLCBase::AsControl(FindControl("Button_82"));
    m_pCountLabel = dynamic_cast<CLCText*>(FindControl("Label_54_0"));
    m_pTitleEdit = dynamic_cast<CLCEdit*>(FindControl("TextField_74"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_22"));
    if (!back || !add || !save || !m_pCountLabel || !m_pTitleEdit || !m_pList || !m_pList->listView)
        return false;
    for (auto [button, id] : {std::pair{back, kBack}, {add, kAdd}, {save, kSave}})
        button->event.SetHandler(this, event_selector(vqHWOnlineEditor::OnButton), AsData(id));
    m_pTitleEdit->SetMaxTextCount(kMaxTitleChars);
    m_pTitleEdit->SetText(m_pItem->getName().c_str());
    // A strip of the list's colour keeps the first question off the title.
    const float strip = kStripHeight * designScaleY;
    const CCSize size = m_pList->GetViewSize();
    m_pList->SetViewSize(CCSize(size.width, size.height - strip));
    auto* spacer = CLCLayout::create();
    spacer->InitWithSize(CCSize(size.width, strip),
                         CCPoint(m_pList->getPositionX(), m_pList->getPositionY() + size.height - strip),
                         kListColor);
    if (m_pList->getParent())
        m_pList->getParent()->addChild(spacer);
    m_pTopics = vqHWEditorTopics::create(m_pItem, m_pList, m_pCountLabel, m_pTitleEdit);
    if (!m_pTopics)
        return false;
    m_pTopics->retain();
    m_pTopics->SetNumbering(kFirstOrder, "@hw_txt_topic_count_alt");
    m_pTopics->LoadStored();
    return true;
}

void vqHWOnlineEditor::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    if (!m_bReediting)
        m_pTopics->OpenQuestionEditor();
    m_pList->listView->ScrollToBeginning(false);
}

bool vqHWOnlineEditor::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            Leave();
            break;
        case kAdd:
            m_pTopics->OpenQuestionEditor();
            break;
        case kSave:
            Save();
            break;
        default:
            return false;
    }
    return true;
}

void vqHWOnlineEditor::OnBackClicked(CCObject*, int) {
    Leave();
}

void vqHWOnlineEditor::Save() {
    m_pItem->SetName(m_pTitleEdit->GetText() ? m_pTitleEdit->GetText() : "");
    if (m_pNotifier)
        m_pNotifier->OnEditorChanged(0, m_pItem);
    Pop();
}

int vqHWOnlineEditor::CountQuestions() const {
    int count = 0;
    for (vqTopicObject* question : m_pItem->items) {
        const int type = question->GetItemType();
        count += type >= vqTopicObject::kSubject && type <= vqTopicObject::kFill ? 1 : 0;
    }
    return count;
}

void vqHWOnlineEditor::Leave() {
    if (!m_bReediting && CountQuestions() == 0) {
        Pop();
        return;
    }
    GetDialogServices().ShowMsgBox(GetRscString("@hw_topic_msg_drop", ""), nullptr, kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(vqHWOnlineEditor::OnDropAnswered));
}

void vqHWOnlineEditor::OnDropAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    if (m_bReediting) {
        CLCContentOriginScope origin(vqContentOrigin::Own);
        m_pItem->fromJson(m_snapshot.get());
        EnsureLeadingNotice(m_pItem);
    }
    Pop();
}

void vqHWOnlineEditor::Pop() {
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && director->getSceneStackCount() > 1 && director->getSceneStackTopScene() == getParent())
        director->popScene();
}
