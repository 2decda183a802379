#include "features/scores/demo/CDemoEditDialog.h"

#include "base/vqText.h"
#include "runtime/vqTextTables.h"
#include "engine/core/CCArray.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CDemoScene.h"
#include "features/scores/demo/vqDemoKinds.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdint>
#include <new>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kRangeTexts[] = {"@labeltxt_common_national",
                                       "@common_province",
                                       "@common_city",
                                       "@common_county",
                                       "@common_school",
                                       "@common_class",
                                       "@btntxt_common_personal"};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kButtonText = {255, 255, 255};

std::string Cut(const std::string& text) {
    return text.substr(0,
                       static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), CDemoEditDialog::kMaxField)));
}

}  // namespace

CDemoEditDialog* CDemoEditDialog::create(int type, CDemoInfo* entry, float width, float scale) {
    auto* dialog = new (std::nothrow) CDemoEditDialog();
    if (!dialog || !dialog->init() || !dialog->InitDialog(type, entry, width, scale)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

CDemoEditDialog::~CDemoEditDialog() {
    CC_SAFE_RELEASE(editedEntry);
}

bool CDemoEditDialog::InitDialog(int type, CDemoInfo* entry, float width, float scale) {
    const vqDemoKind* kind = vqDemoKinds::Find(type);
    if (!kind)
        return false;
    editType = type;
    fixedRange = kind->fixedRange;
    if (entry) {
        entry->retain();
        editedEntry = entry;
    }
    this->width = width;
    setTouchPriority(kTouchPriority);
    idEdit = MakeField(kind->idHint, entry ? std::to_string(entry->id) : "", width, scale);
    noteEdit = MakeField("@demo_note", entry ? Cut(entry->note) : "", width, scale);
    AddItem(idEdit, true);
    AddItem(noteEdit, true);
    if (fixedRange == 0) {
        rangeSwitch = MakeRangeSwitch(entry ? entry->range : 0, width, scale);
        AddItem(rangeSwitch, true);
    }
    bottomItems->addObject(MakeButtons(width, scale));
    return true;
}

CLCEdit* CDemoEditDialog::MakeField(const char* hint, const std::string& text, float width, float scale) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->fontSize = edit->baseFontSize = 40 * scale;
    edit->textColor = kText;
    edit->height = 100 * scale;
    edit->maxLines = 1;
    edit->SetHint(hint);
    edit->SetMaxLength(kMaxField);
    edit->InitWithContent(nullptr, width);
    edit->SetPlainText(text);
    edit->SetTouchPriority(kTouchPriority - 1);
    edit->event.SetHandler(this, event_selector(CDemoEditDialog::OnFieldEvent), nullptr);
    edit->Build();
    return edit;
}

CLCSwitchs* CDemoEditDialog::MakeRangeSwitch(int range, float width, float scale) {
    CLCSwitchs* ranges = CLCSwitchs::create();
    ranges->InitSwitchs(true, width);
    ranges->caption = GetRscString("@demo_range", "");
    ranges->textColor = kText;
    ranges->fontSize = 35 * scale;
    ranges->singleNormalImage = "images/checkbox/normal1.png";
    ranges->singleSelectedImage = "images/checkbox/press1.png";
    for (int value = 1; value <= 7; ++value)
        ranges->AddItem(kRangeTexts[value - 1], value == range, value);
    // Ahead of the dialog, which swallows every touch.
    ranges->setTouchMode(kCCTouchesOneByOne);
    ranges->setTouchPriority(kTouchPriority - 1);
    ranges->Build();
    return ranges;
}

CLCMultiNodeButton* CDemoEditDialog::MakeButtons(float width, float scale) {
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    row->layoutWidth = width;
    row->designScale = scale;
    row->AddStdButton("@btntxt_ok", kButtonText, 300, 1, kOk);
    row->AddStdButton("@btntxt_cancel", kText, 300, 2, kCancel);
    row->event.SetHandler(this, event_selector(CDemoEditDialog::OnButton), nullptr);
    row->setTouchMode(kCCTouchesOneByOne);
    row->setTouchPriority(kTouchPriority - 1);
    row->Build();
    return row;
}

bool CDemoEditDialog::OnFieldEvent(int id, void* p1, void*, void*) {
    if (id != CRichEdit::kEventTab)
        return false;
    CLCEdit* next = p1 == idEdit ? noteEdit : idEdit;
    next->Focus();
    return true;
}

bool CDemoEditDialog::OnButton(int id, void* p1, void* p2, void*) {
    auto* row = static_cast<CLCMultiNodeButton*>(p1);
    if (id != CLCMultiNodeButton::kEventTapped || !row)
        return false;
    const int value = row->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    if (value != kOk) {
        Close();
        return true;
    }
    if (onOk)
        onOk();
    return true;
}

int CDemoEditDialog::ChosenRange() const {
    if (!rangeSwitch)
        return fixedRange;
    return rangeSwitch->HasSelection() ? rangeSwitch->GetItemValue(rangeSwitch->GetSelectedIndex()) : 0;
}

std::string CDemoEditDialog::MakeEntry(CDemoInfo* out) const {
    const std::string idText = idEdit->GetText() ? idEdit->GetText() : "";
    const std::string note = noteEdit->GetText() ? noteEdit->GetText() : "";
    if (idText.empty() || note.empty())
        return "@demo_fill_fields";
    const int range = ChosenRange();
    if (range == 0)
        return "@demo_choose_range";
    if (!vqDemoKinds::ParseId(idText, &out->id))
        return "@demo_bad_id";
    if (!CDemoScene::BuildLink(&out->uri, editType, idText, note, range))
        return "@demo_no_link";
    out->type = editType;
    out->range = range;
    out->note = Cut(note);
    return "";
}
