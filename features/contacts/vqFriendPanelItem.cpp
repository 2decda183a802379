/*
 * Turns one entry of a contact list into a node, choosing by kind between a plain spacer, the two
 * notice rows and a copy of the owner's template. The caller sets owner, kind and id first;
 * BuildContent then makes the content and fills in the texts. The user or picture to show is
 * passed through global parameters, set just before the template's control is made and cleared
 * right after, so that nothing built later picks up this row's values.
 */
#include "features/contacts/vqFriendPanelItem.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/ImageView.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqFriendObject.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cctype>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kUserIdParams[] = {"_UserNickName_Widget_UserID", "_userImage_Widget_UserID"};
constexpr const char* kDisableChoiceTouch = "Choice_Widget_DisableTouch";
constexpr const char* kLetterImageParam = "Stars_0_Widget_ImageName";
constexpr const char* kOrganisationPicture = "ui/FriendList/zuzhigoujia.png";
// Names and notice messages come from servers and chat peers; a row shows this much of them.
constexpr int kShownNameChars = 24;
constexpr int kShownMessageChars = 30;

// An id of 0 or less stores null under both names, which is how MakeFromTemplate clears them
// again.
void SetUserParams(int userId) {
    for (const char* name : kUserIdParams)
        SetGlobalParam(name, userId > 0 ? GlobalParamInt(userId) : nullptr);
}

// Null when the control is null, has no child of that name or the child is no text, so a template
// may lack the label.
CLCText* TextIn(CLCBase* control, const char* name) {
    return control ? dynamic_cast<CLCText*>(control->FindByName(name)) : nullptr;
}

CFriendUserInfo* FindFriend(int userId) {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (info->m_nUserId == userId)
            return info;
    }
    return nullptr;
}

}  // namespace

// From "ui/x/A.png" and 'B' this makes "ui/x/b.png". A null path, or one whose only separator is
// its first character, gives an empty string too.
std::string vqLetterPicturePath(const char* indexImagePath, char letter) {
    const std::string path = indexImagePath ? indexImagePath : "";
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos || slash == 0)
        return std::string();
    // tolower is undefined for negative values, hence the cast through unsigned char.
    const char name =
        letter == '#' ? '#' : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return path.substr(0, slash + 1) + name + ".png";
}

vqFriendPanelItem* vqFriendPanelItem::create() {
    auto* item = new vqFriendPanelItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    // The row is its template's control alone: a border would lift the template above the row's top.
    item->gap = item->borderGap = item->lrBorderGap = item->tbBorderGap = 0;
    item->autorelease();
    return item;
}

bool vqFriendPanelItem::BuildContent() {
    setColor(ccc3(218, 218, 218));
    setOpacity(0);
    if (!owner)
        return false;
    // Has to be removed again before any return, so the test for missing content waits until after
    // the removal.
    SetGlobalParam(kDisableChoiceTouch, GlobalParamInt(1));
    if (kind == vqFriendObject::kSpacer)
        ShowSpacer();
    else if (kind == vqFriendObject::kNewFriendsOne)
        ShowOneNotice();
    else if (kind == vqFriendObject::kNewFriendsMany)
        ShowNotices();
    else
        content = MakeFromTemplate();
    RemoveGlobalParam(kDisableChoiceTouch);
    if (!content)
        return false;
    if (kind == vqFriendObject::kOrganisation) {
        if (auto* image = dynamic_cast<CLCImage*>(content->FindByName("group_image")))
            image->SetImageFile(kOrganisationPicture);
        if (CLCText* text = TextIn(content, "group"))
            text->SetText(GetRscString("@friendlist_group_title_organization", ""));
    }
    ShowFriendName();
    ShowSearchText();
    setContentSize(content->getContentSize());
    return true;
}

// Here id is a height, not a user: id 20 makes an opaque white strip 20 high and as wide as the
// visible screen.
void vqFriendPanelItem::ShowSpacer() {
    CLCLayout* spacer = CLCLayout::create();
    spacer->setPosition(CCPointZero);
    spacer->setAnchorPoint(CCPointZero);
    spacer->setContentSize(
        CCSize(CCDirector::sharedDirector()->getVisibleSize().width, static_cast<float>(id)));
    spacer->setColor(ccc3(255, 255, 255));
    spacer->setOpacity(255);
    spacer->lazyBuild = false;
    addChild(spacer);
    content = spacer;
}

// The control of the row's template, made with the row's user shown by its name and avatar widgets.
CLCBase* vqFriendPanelItem::MakeFromTemplate() {
    ui::Widget* widget = owner->TemplateOf(kind);
    if (!widget)
        return nullptr;
    // Declared outside the branch so that the pointer given as a parameter stays valid until the
    // parameter is removed below.
    std::string letterPicture;
    if (kind == vqFriendObject::kLetterHeading) {
        auto* a = dynamic_cast<ui::ImageView*>(owner->IndexImage("A"));
        letterPicture = vqLetterPicturePath(a ? a->getTextureFileName() : nullptr, static_cast<char>(id));
        SetGlobalParam(kLetterImageParam, letterPicture.empty() ? nullptr : letterPicture.data());
    } else {
        SetUserParams(id);
    }
    CLCBase* control = CLCBase::CreateFromWidget(CCPointZero, widget);
    if (control) {
        control->setVisible(true);
        addChild(control);
        control->Build();
    }
    // Clears both kinds of parameter whichever branch ran, also when no control could be made.
    SetUserParams(0);
    RemoveGlobalParam(kLetterImageParam);
    return control;
}

void vqFriendPanelItem::ShowFriendName() {
    // A heading's id is a character code, so 'A' would otherwise be looked up as user 65.
    if (kind == vqFriendObject::kLetterHeading || id <= 0)
        return;
    CLCText* name = TextIn(content, "_UserNickName");
    CFriendUserInfo* info = name ? FindFriend(id) : nullptr;
    if (!info)
        return;
    // Name "Ann" with remark "gym" shows as "Ann(gym)"; without a remark the name stands alone.
    const std::string shown =
        info->m_strRemark.empty() ? info->m_strUserName : info->m_strUserName + "(" + info->m_strRemark + ")";
    name->SetEllipsisLimit(kShownNameChars, "..");
    name->SetText(shown.c_str());
}

void vqFriendPanelItem::ShowOneNotice() {
    const std::vector<vqFriendNotice>& notices = owner->Notices();
    const int userId = notices.empty() ? 0 : notices.front().userId;
    const int savedId = id;
    // MakeFromTemplate takes its user from id, so the first notice's user is lent to it for the
    // call. The row's own id is back before BuildContent goes on to ShowFriendName. With no
    // notices the user is 0 and the message label is left alone.
    id = userId;
    content = MakeFromTemplate();
    id = savedId;
    if (CLCText* message = notices.empty() ? nullptr : TextIn(content, "_UserSchool")) {
        message->SetEllipsisLimit(kShownMessageChars, "..");
        message->SetText(notices.front().message.c_str());
    }
}

void vqFriendPanelItem::ShowNotices() {
    content = MakeFromTemplate();
    if (!content)
        return;
    const std::vector<vqFriendNotice>& notices = owner->Notices();
    if (CLCText* count = TextIn(content, "new_friends")) {
        count->hAlign = 1;
        count->SetText(std::to_string(notices.size()).c_str());
    }
    auto* strip = dynamic_cast<CLCHorImageList*>(content->FindByName("_imagelist"));
    owner->SetAvatarStrip(strip);
    CLCBase* first = content->FindByName("_userImage");
    CLCBase* second = content->FindByName("_userImage_1");
    // The template's two sample avatars give the size and the space between pictures: x 10 and x
    // 60 with a width of 40 make a gap of 10. Without both, the owner keeps its earlier values.
    if (first && second) {
        owner->avatarSize = first->getContentSize();
        owner->avatarGap = second->getPositionX() - first->getPositionX() - owner->avatarSize.width;
    }
    for (CLCBase* image : {first, second}) {
        if (image)
            image->setVisible(false);
    }
    if (!strip)
        return;
    // Only the avatars that fit the strip: any chat peer can send notices.
    const float step = owner->avatarSize.width + std::max(0.0f, owner->avatarGap);
    // A strip 200 wide with a step of 50 has room for 4. Overlapping samples count as gap 0, and a
    // step of 0 leaves no room instead of dividing by zero.
    const int room = step > 0 ? static_cast<int>(strip->getContentSize().width / step) : 0;
    std::vector<int> shown;
    for (const vqFriendNotice& notice : notices) {
        if (static_cast<int>(shown.size()) >= room)
            break;
        // Several notices of one user share one avatar and use up one place, while the count above
        // covers every notice.
        if (std::find(shown.begin(), shown.end(), notice.userId) != shown.end())
            continue;
        shown.push_back(notice.userId);
        char name[32];
        std::snprintf(name, sizeof name, "userlogo:%d", notice.userId);
        strip->AddImage(name, static_cast<int>(owner->avatarSize.width),
                        static_cast<int>(owner->avatarSize.height), nullptr, false, false);
    }
    strip->Build();
}

void vqFriendPanelItem::ShowSearchText() {
    if (kind != vqFriendObject::kSearch)
        return;
    CLCText* text = TextIn(content, "label_49");
    if (!text)
        return;
    // The old width must be read before the text changes, the new one after Build. If the label
    // grows from 100 to 140, the picture moves left by half the growth, 20.
    const float before = text->getContentSize().width;
    text->hAlign = 1;
    text->SetText(GetRscString("@search_member_friends", ""));
    text->Build();
    if (CLCBase* image = content->FindByName("image_48"))
        image->setPositionX(image->getPositionX() - (text->getContentSize().width - before) * 0.5f);
}
