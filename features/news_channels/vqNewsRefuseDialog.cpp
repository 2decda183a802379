/*
 * Lets the user pick one reason for a refusal, or type one under the last box, and hands the
 * resulting text to the send callback. m_nChoice carries the pick from onBoxClicked to Cause,
 * which turns it into text when send is tapped. Sending closes the dialog before the callback
 * runs; a tap on the background closes it without one.
 */
#include "features/news_channels/vqNewsRefuseDialog.h"

#include "base/vqText.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Below kPriority because cocos2d offers touches to lower values first, so the controls come
// before the background.
constexpr int kControlPriority = vqNewsRefuseDialog::kPriority - 10;
constexpr const char* kBoxNames[vqNewsRefuseDialog::kReasons] = {
    "CheckBox_17", "CheckBox_17_0", "CheckBox_17_1", "CheckBox_17_2", "CheckBox_17_3"};

// For two blanks, "late" and one more blank, the first kept index is 2 and the last 5, so 5 - 2 +
// 1 = 4 characters remain. Blanks alone give an empty string.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

vqNewsRefuseDialog* vqNewsRefuseDialog::create(Send send) {
    auto* dialog = new vqNewsRefuseDialog();
    if (!dialog->init() || !dialog->Init(std::move(send))) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

vqNewsRefuseDialog::~vqNewsRefuseDialog() {
    if (m_pTree)
        m_pTree->release();
}

bool vqNewsRefuseDialog::Init(Send send) {
    ui::Widget* widget = LoadLayoutWidget(kLayout);
    m_pTree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pTree)
        return false;
    // The dialog's own reference, besides the one addChild takes; the destructor releases it, also
    // when Init fails further down.
    m_pTree->retain();
    auto* sendButton = m_pTree->FindByName("Button_19_0_0");
    CLCBase* background = m_pTree->FindByName("Panel_51_0");
    m_pText = FindChildAs<CLCEdit>(m_pTree, "TextField_103_1");
    m_pFrame = m_pTree->FindByName("Image_98_1");
    // Boxes, text field and frame may be missing from the layout; of the controls only the send
    // button and the background are required.
    for (int i = 0; i < kReasons; ++i)
        m_boxes[i] = FindChildAs<CLCCheckButton>(m_pTree, kBoxNames[i]);
    if (!sendButton || !background)
        return false;
    m_send = std::move(send);
    m_pTree->EnsureTouchPriority(kPriority);
    background->EnsureTouchPriority(kPriority);
    background->AddTouchNode(background, this, touchnode_selector(vqNewsRefuseDialog::onBackgroundTouch),
                             false);
    for (int i = 0; i < kReasons; ++i)
        if (m_boxes[i]) {
            m_boxes[i]->manualCheck = true;
            m_boxes[i]->SetChecked(false);
            m_boxes[i]->EnsureTouchPriority(kControlPriority);
            m_boxes[i]->event.SetHandler(this, event_selector(vqNewsRefuseDialog::onBoxClicked),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
    if (m_pText)
        m_pText->SetTouchPriority(kControlPriority);
    sendButton->EnsureTouchPriority(kControlPriority);
    sendButton->event.SetHandler(this, event_selector(vqNewsRefuseDialog::onSendClicked), nullptr);
    addChild(m_pTree);
    return true;
}

bool vqNewsRefuseDialog::onBoxClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    m_nChoice = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    for (int i = 0; i < kReasons; ++i)
        if (m_boxes[i])
            m_boxes[i]->SetChecked(i == m_nChoice);
    const bool own = m_nChoice == kReasons - 1;
    for (CCNode* node : {static_cast<CCNode*>(m_pText), m_pFrame})
        if (node)
            node->setVisible(own);
    return true;
}

std::string vqNewsRefuseDialog::Cause() {
    std::string cause;
    // If the text field is missing, the last choice falls through to its box's label like any
    // other. A negative choice, a blank text or an absent label all end in the fallback text.
    if (m_nChoice == kReasons - 1 && m_pText)
        cause = trimmed(m_pText->GetText() ? m_pText->GetText() : "");
    else if (m_nChoice >= 0 && m_boxes[m_nChoice])
        if (auto* label = FindChildAs<CLCText>(m_boxes[m_nChoice], "Label_18"))
            cause = label->text;
    return cause.empty() ? GetRscString("@labeltxt_research_notfill", "") : cause;
}

bool vqNewsRefuseDialog::onSendClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string cause = Cause();
    // Cause and callback are both taken first, since Close clears m_send and takes the dialog off
    // the screen.
    Send send = m_send;
    Close();
    if (send)
        send(cause);
    return true;
}

void vqNewsRefuseDialog::onBackgroundTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        Close();
}

void vqNewsRefuseDialog::Close() {
    m_send = nullptr;
    // Removal may drop the parent's reference while a handler of this dialog is still running; the
    // extra one is given back through autorelease.
    retain();
    removeFromParent();
    autorelease();
}
