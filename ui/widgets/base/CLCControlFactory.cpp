/*
 * Turns layout widgets, content items and existing controls into new controls. CreateFromWidget,
 * CreateFromJson and Clone each ask the factory for a maker function, call it to get an empty
 * control, and then fill that through InitFromWidget, InitFromJson or CopyFrom. The factory finds
 * the maker by searching constant tables, by widget description or by type code. A search without
 * a match gives null, which the creating functions pass on as a null control. TakeOut and
 * TakeTemplate make nothing: they detach a control already in a tree and hand it to the caller.
 */
#include "ui/widgets/base/CLCControlFactory.h"

#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCExamResultList.h"
#include "ui/widgets/content/CLCGapLine.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCImageTitle.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCMultiButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cctype>
#include <iterator>

using namespace cocos2d;

namespace {

// Gives every class a function of one signature, which the tables can hold as a plain pointer; the
// create functions themselves return different types.
template <class Control>
CLCBase* Make() {
    return Control::create();
}

// The cast also succeeds for classes derived from Control, which lets a derived control be cloned
// as its base.
template <class Control>
bool IsA(const CLCBase* control) {
    return dynamic_cast<const Control*>(control) != nullptr;
}

// For widget kinds that lead to a single class: the widget itself is not looked at.
template <class Control>
CLCControlFactory::MakeControl Always(ui::Widget*) {
    return &Make<Control>;
}

bool SameText(std::string_view a, std::string_view b) {
    // Passing both ends compares the lengths too, so "Label" does not match "Labels". The casts
    // are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A scroll view named "_imageList" stands for a picture list: the grid when taller than wide, else the row.
CLCControlFactory::MakeControl ScrollViewKind(ui::Widget* widget) {
    if (!SameText(CLCBase::GetWidgetBaseName(widget), "_imageList"))
        return &Make<CLCScrollView>;
    const CCSize size = widget->getSize();
    // Only a strictly taller view becomes the grid: 200 wide by 300 high does, while a square of
    // 200 by 200 becomes the row.
    return size.height > size.width ? &Make<CLCImageList> : &Make<CLCHorImageList>;
}

// Rows in the order the kinds are matched.
const CLCControlFactory::WidgetKind kWidgetKinds[] = {
    {"Layout", &Always<CLCLayout>},
    {"LoadingBar", &Always<CLCProgress>},
    {"Label", &Always<CLCText>},
    {"Button", &Always<CLCButton>},
    {"CheckBox", &Always<CLCCheckButton>},
    {"ScrollView", &ScrollViewKind},
    {"ListView", &Always<CLCListView>},
    {"TextField", &Always<CLCEdit>},
    {"ImageView", &Always<CLCImage>},
};

// Searched by the "type" number of a content item; this path uses only the code and the maker. Two
// codes lead to CLCGapLine, so items with either one give the same class.
const CLCControlFactory::CodeEntry kContentCodes[] = {
    {CLCHeadLine::kTypeCode, &Make<CLCHeadLine>, &IsA<CLCHeadLine>},
    {CLCText::kTypeCode, &Make<CLCText>, &IsA<CLCText>},
    {CLCTitle::kTypeCode, &Make<CLCTitle>, &IsA<CLCTitle>},
    {CLCEdit::kTypeCode, &Make<CLCEdit>, &IsA<CLCEdit>},
    {CLCImage::kTypeCode, &Make<CLCImage>, &IsA<CLCImage>},
    {CLCImageTitle::kTypeCode, &Make<CLCImageTitle>, &IsA<CLCImageTitle>},
    {CLCImageList::kTypeCode, &Make<CLCImageList>, &IsA<CLCImageList>},
    {CLCDocList::kTypeCode, &Make<CLCDocList>, &IsA<CLCDocList>},
    {CLCGridDocList::kTypeCode, &Make<CLCGridDocList>, &IsA<CLCGridDocList>},
    {CLCHorImageList::kTypeCode, &Make<CLCHorImageList>, &IsA<CLCHorImageList>},
    {CLCBGMusic::kTypeCode, &Make<CLCBGMusic>, &IsA<CLCBGMusic>},
    {CLCVideo::kTypeCode, &Make<CLCVideo>, &IsA<CLCVideo>},
    {CLCVoice::kTypeCode, &Make<CLCVoice>, &IsA<CLCVoice>},
    {CLCVoiceImage::kTypeCode, &Make<CLCVoiceImage>, &IsA<CLCVoiceImage>},
    {CLCExamResultList::kTypeCode, &Make<CLCExamResultList>, &IsA<CLCExamResultList>},
    {CLCGapLine::kTypeCode, &Make<CLCGapLine>, &IsA<CLCGapLine>},
    {CLCGapLine::kOldTypeCode, &Make<CLCGapLine>, &IsA<CLCGapLine>},
    {CLCVote::kTypeCode, &Make<CLCVote>, &IsA<CLCVote>},
    {CLCSelectEventStudent::kTypeCode, &Make<CLCSelectEventStudent>, &IsA<CLCSelectEventStudent>},
    // Made without an inner view: they answer as empty areas.
    {CLCScrollView::kTypeCode, &Make<CLCScrollView>, &IsA<CLCScrollView>},
    {CLCListView::kTypeCode, &Make<CLCListView>, &IsA<CLCListView>},
};

// Kept apart from the content table because the choices differ: layouts, buttons and progress bars
// have rows here, and a control whose code has no row cannot be cloned. The class test matters
// here, since controls of different classes may share a code.
const CLCControlFactory::CodeEntry kCloneCodes[] = {
    // A click text copies as a plain text: callers rely on it.
    {CLCText::kTypeCode, &Make<CLCText>, &IsA<CLCText>},
    {CLCTitle::kTypeCode, &Make<CLCTitle>, &IsA<CLCTitle>},
    {CLCProgress::kTypeCode, &Make<CLCProgress>, &IsA<CLCProgress>},
    {CLCLayout::kTypeCode, &Make<CLCLayout>, &IsA<CLCLayout>},
    {CLCButton::kTypeCode, &Make<CLCButton>, &IsA<CLCButton>},
    {CLCCheckButton::kTypeCode, &Make<CLCCheckButton>, &IsA<CLCCheckButton>},
    {CLCScrollView::kTypeCode, &Make<CLCScrollView>, &IsA<CLCScrollView>},
    {CLCListView::kTypeCode, &Make<CLCListView>, &IsA<CLCListView>},
    {CLCHeadLine::kTypeCode, &Make<CLCHeadLine>, &IsA<CLCHeadLine>},
    {CLCEdit::kTypeCode, &Make<CLCEdit>, &IsA<CLCEdit>},
    {CLCImage::kTypeCode, &Make<CLCImage>, &IsA<CLCImage>},
    // The media controls copy as empty controls of their kind and layout.
    {CLCVoice::kTypeCode, &Make<CLCVoice>, &IsA<CLCVoice>},
    {CLCVoiceImage::kTypeCode, &Make<CLCVoiceImage>, &IsA<CLCVoiceImage>},
    {CLCVideo::kTypeCode, &Make<CLCVideo>, &IsA<CLCVideo>},
};

// IsValidType reads this list and not the tables above, so a new row there does not make its code
// valid; the number has to be added here as well.
const int kValidTypes[] = {1,  2,  6,  9,  10, 20,  21,  22,  23,  24,  26, 30,
                           31, 51, 52, 70, 80, 100, 101, 102, 110, 120, 130};

// Taking the array by reference lets the compiler work out its length. The first row with the code
// and a maker wins.
template <size_t N>
CLCControlFactory::MakeControl FindCode(const CLCControlFactory::CodeEntry (&table)[N], int code) {
    for (const auto& entry : table) {
        if (entry.make && entry.code == code)
            return entry.make;
    }
    return nullptr;
}

}  // namespace

// The widget must not be null; CreateFromWidget checks that before calling.
CLCControlFactory::MakeControl CLCControlFactory::ForWidget(ui::Widget* widget) {
    std::string description = widget->getDescription();
    for (const auto& kind : kWidgetKinds) {
        if (SameText(kind.description, description))
            return kind.pick(widget);
    }
    return nullptr;
}

CLCControlFactory::MakeControl CLCControlFactory::ForContentCode(int code) {
    return FindCode(kContentCodes, code);
}

CLCControlFactory::MakeControl CLCControlFactory::ForClone(const CLCBase* control) {
    for (const auto& entry : kCloneCodes) {
        // The first row with the control's code decides. If the control is not of that row's class
        // the answer is null and the search stops, so a control is never copied as an unrelated
        // class that happens to use the same number.
        if (entry.code == control->typeCode)
            return entry.isOfClass(control) ? entry.make : nullptr;
    }
    return nullptr;
}

CLCBase* CLCBase::CreateFromWidget(const CCPoint& offset, ui::Widget* widget) {
    if (!widget)
        return nullptr;
    CLCControlFactory::MakeControl make = CLCControlFactory::ForWidget(widget);
    CLCBase* control = make ? make() : nullptr;
    // A control whose initialisation fails is simply not returned: create() left it in the
    // autorelease pool, which frees it.
    if (!control || !control->InitFromWidget(widget, offset))
        return nullptr;
    control->lazyBuild = false;
    return control;
}

CLCBase* CLCBase::CreateFromJson(vqJson* item, float width) {
    if (!item)
        return nullptr;
    // An item without a type is looked up as code 0.
    CLCControlFactory::MakeControl make = CLCControlFactory::ForContentCode(item->getInt("type", 0));
    CLCBase* control = make ? make() : nullptr;
    if (!control || !control->InitFromJson(item, width))
        return nullptr;
    return control;
}

CLCBase* CLCBase::TakeOut(CLCBase* control) {
    if (!control)
        return nullptr;
    // The parent may hold the last reference, so removing the control first could destroy it. This
    // reference passes to the caller, who must release it.
    control->retain();
    control->removeFromParent();
    return control;
}

CLCBase* CLCBase::TakeTemplate(CLCBase* parent, const char* name) {
    // A null parent and an unknown name both come out of TakeOut as null. A found control is
    // returned hidden, and the caller owns a reference to it as with TakeOut.
    CLCBase* found = TakeOut(parent ? parent->FindByName(name) : nullptr);
    if (found)
        found->setVisible(false);
    return found;
}

CLCBase* CLCBase::Clone(const CLCBase* src) {
    if (!src)
        return nullptr;
    CLCControlFactory::MakeControl make = CLCControlFactory::ForClone(src);
    CLCBase* copy = make ? make() : nullptr;
    if (!copy)
        return nullptr;
    // The copy is filled as the class chosen by ForClone, which may be a base of the source's
    // class. Unlike TakeOut, nothing is retained here, so the caller must retain the copy or add
    // it to a parent to keep it.
    copy->CopyFrom(src);
    return copy;
}

bool CLCBase::IsValidType(int code) {
    return std::find(std::begin(kValidTypes), std::end(kValidTypes), code) != std::end(kValidTypes);
}
