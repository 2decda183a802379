/*
 * Turns a cloned row into a child's entry by finding its widgets by name and writing logo, names
 * and badge into them. Fill checks the row's widgets before it changes one, then leaves the badge
 * to ShowCount, which can also run alone to update a row already on screen. Names are looked up by
 * id, so a row can be filled before the class's name is known.
 */
#include "features/homework/student/vqHWChildCell.h"

#include "features/homework/common/vqStudentInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using cocos2d::ccColor3B;

namespace {

constexpr ccColor3B kNewColor = {76, 175, 230};
constexpr ccColor3B kOldColor = {166, 166, 166};

// Null for a null parent, an unknown name or a widget of another type, so lookups can be chained
// and checked together afterwards.
template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

// A text that a printf format shows as it is.
std::string EscapedForFormat(const std::string& text) {
    // "50% Club" becomes "50%% Club", which a format prints with one sign again.
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

}  // namespace

bool vqHWChildCell::Fill(CLCBase* cell, vqStudentInfo* child) {
    CLCBase* frame = Find<CLCBase>(cell, "Image_65");
    CLCBase* mark = Find<CLCBase>(cell, "Image_65_0_1");
    auto* logo = Find<CLCImage>(cell, "Image_65_0");
    auto* name = Find<CLCText>(cell, "Label_96_0_0");
    auto* where = Find<CLCText>(cell, "Label_96_0");
    if (!frame || !mark || !logo || !name || !where || !Find<CLCBase>(cell, "Panel_28"))
        return false;
    frame->setVisible(false);
    mark->setVisible(false);
    logo->SetUserLogo(child->uid, false);
    name->SetNickName(child->uid, false, "%s");
    where->SetOverflowEllipsis(true, "..");
    // The school's name comes through the label, which fetches it when missing; the class's is asked for
    // when missing and shows the next time.
    bool stale = false;
    // The name may come back empty or stale; the row is filled with it either way and does not
    // wait for the fetch.
    std::string className = GetNameServices().GetDisplayName(child->classId, true, true, &stale);
    if (className.empty() || stale)
        GetNameServices().FetchIdInfo(child->classId, true, nullptr, nullptr, nullptr);
    where->SetNickName(child->schoolId, true, ("%s " + EscapedForFormat(className)).c_str());
    ShowCount(cell, child->hwCount);
    return true;
}

void vqHWChildCell::ShowCount(CLCBase* cell, int count) {
    CLCBase* badge = Find<CLCBase>(cell, "Panel_28");
    auto* note = Find<CLCText>(badge, "Label_29_0");
    auto* action = Find<CLCText>(badge, "Label_29");
    if (!badge || !note || !action)
        return;
    badge->setColor(count > 0 ? kNewColor : kOldColor);
    std::string text;
    // Zero and negative counts both take the old-homework texts.
    if (count > 0)
        FormatRscString(&text, "@hw_txt_new_note", count);
    else
        text = GetRscString("@hw_txt_old_note", "");
    note->SetText(text.c_str());
    action->SetText(GetRscString(count > 0 ? "@hw_txt_new_act" : "@hw_txt_old_act", ""));
}
