/*
 * Fills a radio list with the places a post can go to and marks one of them as chosen.
 * InitReleaseFor asks the session for the user's type and classes, adds a button for each place
 * with its id as the value, and tries to match the given target. If nothing matches, the index
 * from RememberedChoice decides.
 */
#include "ui/widgets/controls/CLCReleaseFor.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqStdFontSize.h"

#include <cstdint>
#include <vector>

namespace {

// Users of type 1 publish nowhere; those of type 2 only to their classes, having no space of their own.
constexpr int kUserTypeWithoutRelease = 1;
constexpr int kUserTypeWithoutOwnSpace = 2;
constexpr int kButtonWidth = 300;
// Longer class names are cut to fit the button.
constexpr int kMaxTitleChars = 6;

void* ValueOf(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

// Cuts by characters, not bytes, so a multi-byte UTF-8 name is not split inside a character. The
// buffer has the full name's length plus the terminator, enough for any shortened form.
std::string ShortName(const std::string& name) {
    std::vector<char> shortened(name.size() + 1);
    vq_utf8_copy_chars(shortened.data(), name.c_str(), kMaxTitleChars);
    return shortened.data();
}

int RememberedChoice() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    vqJson* blog = settings ? settings->getObject("blog", false) : nullptr;
    return blog ? blog->getInt("to", 0) : 0;
}

}  // namespace

bool CLCReleaseFor::InitReleaseFor(int currentTarget) {
    vqSessionUserServices& user = GetSessionUserServices();
    const int userType = user.GetUserType();
    const std::vector<vqSessionUserServices::ClassZone> classes = user.GetClassZones();
    if (userType == kUserTypeWithoutRelease || classes.empty())
        return false;
    // Chosen buttons in style 4, the others in style 5.
    Init(kButtonWidth, 4, 4, 5, 5, false, 0);
    bool selected = false;
    if (userType != kUserTypeWithoutOwnSpace) {
        // The target is compared with the user id, but the button carries 0 as its value.
        selected = currentTarget == user.GetUserId();
        AddButton("@blog_edit_toself", CStdButtonNode::kRadio,
                  selected ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected, ValueOf(0));
    }
    for (const vqSessionUserServices::ClassZone& zone : classes) {
        // The first match wins: once the own space or a class is selected, a later class with the
        // same id stays unselected, so at most one radio button starts chosen.
        const bool chosen = !selected && zone.id == currentTarget;
        selected = selected || chosen;
        AddButton(ShortName(zone.name).c_str(), CStdButtonNode::kRadio,
                  chosen ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected, ValueOf(zone.id));
    }
    // The remembered number is a button position, not an id. With the own space and two classes, 2
    // picks the second class; 3 or a negative number is out of range and falls back to the first
    // button.
    if (!selected) {
        const int remembered = RememberedChoice();
        SetSelected(remembered >= 0 && remembered < GetButtonCount() ? remembered : 0,
                    CStdButtonNode::kSelected);
    }
    SetCaption("@blog_edit_to", false, static_cast<float>(StdFontSize(35)), {128, 128, 128});
    return true;
}
