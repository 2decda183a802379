/*
 * Maps the bits of a homework's submit mask to captions, icons and editor insert kinds through one
 * table, and builds the bottom menu from which one of them is picked. The bits Accepted returns
 * feed Captions and fit ShowPicker's list. A tap in either button row reaches OnPick, which tells
 * the chooser first and then closes the menu and lets go of it.
 */
#include "features/homework/answering/vqHWAnswerKinds.h"

#include "features/homework/answer/vqContentEditor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <initializer_list>

using namespace cocos2d;

namespace {

// The bit belongs to the homework's mask and insertKinds to vqContentEditor's own, a different
// numbering: 2 means pictures here but kPickAudio there.
struct Kind {
    int bit;
    const char* caption;
    const char* icon;
    int insertKinds;
};

constexpr Kind kKinds[] = {
    {2, "@common_type_image", "ui/NewHomeWork/lx_tupian01.png",
     vqContentEditor::kTakePhoto | vqContentEditor::kPickPhoto | vqContentEditor::kCapture},
    {1, "@common_type_text", "ui/NewHomeWork/lx_wenzi01.png", vqContentEditor::kText},
    {4, "@hw_txt_voice", "ui/NewHomeWork/lx_yinpin01.png",
     vqContentEditor::kPickAudio | vqContentEditor::kRecordAudio},
    {8, "@common_type_video", "ui/NewHomeWork/lx_shipin01.png", vqContentEditor::kPickVideo},
    {16, "@common_type_doc", "ui/NewHomeWork/lx_wendang01.png", vqContentEditor::kDocuments},
};

// Matches one bit exactly, so a combined value such as 3 finds nothing.
const Kind* Find(int bit) {
    const auto found =
        std::find_if(std::begin(kKinds), std::end(kKinds), [bit](const Kind& k) { return k.bit == bit; });
    return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace

// The result follows the table and not the bit values: for 7 it is 2, 1, 4.
std::vector<int> vqHWAnswerKinds::Accepted(int submitType) {
    std::vector<int> kinds;
    for (const Kind& kind : kKinds) {
        if (submitType & kind.bit)
            kinds.push_back(kind.bit);
    }
    return kinds;
}

std::string vqHWAnswerKinds::Captions(int submitType) {
    std::string text;
    for (int bit : Accepted(submitType)) {
        if (!text.empty())
            text += GetRscString("@btntxt_common_caesura");
        text += GetRscString(Find(bit)->caption);
    }
    return text;
}

// For 2 this gives 16 + 32 + 64 = 112, the three picture sources.
int vqHWAnswerKinds::InsertKinds(int kind) {
    const Kind* found = Find(kind);
    return found ? found->insertKinds : 0;
}

// The kinds must be bits of the table, as Accepted returns them, because each one's icon is looked
// up there. The picker is autoreleased, so whoever wants it to outlive the current pool retains
// it.
vqHWAnswerKinds* vqHWAnswerKinds::ShowPicker(vqHWAnswerKindChooser* chooser, float width,
                                             const std::vector<int>& kinds) {
    const float scale = GetScreenStateServices().GetDesignScale();
    CLCLayout* panel = CLCLayout::create();
    panel->InitWithSize(CCSize(width, 0), CCPointZero, ccc3(255, 255, 255));
    auto* picker = new vqHWAnswerKinds(chooser);
    picker->autorelease();
    CLCText* caption = CLCText::create();
    caption->InitText("@hw_txt_answertype", 40 * scale, 1, ccc3(20, 20, 20), width);
    caption->Build();
    CLCMultiNodeButton* icons = MakeEditMenuRow(width, picker, event_selector(vqHWAnswerKinds::OnPick));
    for (int bit : kinds)
        icons->AddImage(Find(bit)->icon, bit);
    CLCLayout* separator = CLCLayout::create();
    separator->InitWithSize(CCSize(width, std::max(1.0f, 2 * scale)), CCPointZero, ccc3(211, 211, 211));
    CLCMultiNodeButton* cancel = MakeEditMenuRow(width, picker, event_selector(vqHWAnswerKinds::OnPick));
    // Value 0 is no kind's bit, so OnPick can tell cancel from a choice by the number alone.
    cancel->AddImage(kCancelIcon, 0);
    int order = 1;
    for (CLCBase* row : std::initializer_list<CLCBase*>{caption, icons, separator, cancel}) {
        if (auto* buttons = dynamic_cast<CLCMultiNodeButton*>(row)) {
            buttons->setTouchPriority(kTouchPriority);
            buttons->Build();
        }
        row->SetLayoutOrder(order++, 0, 0);
        panel->addChild(row);
    }
    panel->LayoutChildren(false);
    picker->menu = vqSideMenu::create(CCPointZero, panel, vqSideMenu::kFromBottom);
    if (!picker->menu)
        return nullptr;
    picker->menu->retain();
    picker->menu->show();
    return picker;
}

vqHWAnswerKinds::~vqHWAnswerKinds() {
    if (menu)
        menu->release();
}

bool vqHWAnswerKinds::OnPick(int id, void* sender, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !menu)
        return false;
    // Without a sender the value itself is the kind; with one it is looked up from the tapped
    // item.
    const int kind =
        sender ? TappedItemValue(sender, value) : static_cast<int>(reinterpret_cast<intptr_t>(value));
    chooser->ChooseAnswerKind(kind);
    vqSideMenu* closing = menu;
    // Cleared before closing, so a further tap during the close is refused above and the
    // destructor does not release the menu a second time.
    menu = nullptr;
    closing->close(kind == 0);
    closing->release();
    return true;
}
