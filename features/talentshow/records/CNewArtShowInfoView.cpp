/*
 * Builds the list rows of one work: a cell cloned from the template, a comment bar and a
 * separator, added to the list in that order. BuildView fills the cell piece by piece (author
 * line, note, medium, award button, title), gives each piece a rising layout order and sums the
 * heights. Only then is the cell sized, laid out and added, and the comment bar takes its width
 * from it. Panels are found by their names in the template; an optional panel that is missing is
 * skipped, and one with nothing to show is removed.
 */
#include "features/talentshow/records/CNewArtShowInfo.h"

#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/talentshow/view/CNewArtShowImageView.h"
#include "features/talentshow/view/FormatArtShowTime.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "engine/core/CCDirector.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kPlainMask = 52;
constexpr int kManagerMask = 53;
constexpr int kDateTimeParts = 0x477;
constexpr float kBadgeGap = 10;
constexpr float kNameGap = 15;
// A divisor, not a factor: the side margin is the bar's width divided by this and rounded down, so
// a width of 640 gives 21.
constexpr float kSideMarginShare = 30;
constexpr int kPupilType = 1;
constexpr int kParentType = 2;

// Null when the parent is no control, when nothing under it has the name, or when the control
// found is not a T, so callers need to test one pointer only.
template <class T>
T* Child(CCNode* parent, const char* name) {
    CLCBase* control = CLCBase::AsControl(parent);
    return control ? dynamic_cast<T*>(control->FindByName(name)) : nullptr;
}

void RemoveChild(CCNode* parent, const char* name) {
    if (CLCBase* child = Child<CLCBase>(parent, name))
        child->removeFromParent();
}

}  // namespace

// The checks up to the clone leave the present view as it was and return false. A false from
// AddMedium comes later, when the old view has already been detached.
bool CNewArtShowInfo::BuildView(CLCListView* list, CLCLayout* templateCell) {
    if (!list || !list->listView || !templateCell)
        return false;
    // MakeMedium reads attachments[0] for this content type, so an empty list has to be turned
    // away here.
    if (content_type == kPictureList && attachments.empty())
        return false;
    CLCBase* made = CLCBase::Clone(templateCell);
    if (!made)
        return false;
    // Must follow the clone: if cloning fails, the earlier view is still in place.
    DetachView();
    ownerList = list;
    cell = made;
    // The record's own reference, taken before the list is given the cell.
    cell->retain();
    cell->setVisible(true);
    // These two panels have no part in the row. Panel_37_0_1_2, used below, is another panel whose
    // name merely begins alike.
    RemoveChild(cell, "Panel_37_0_1");
    RemoveChild(cell, "Panel_53");
    int order = 0;
    float height = 0;
    if (CLCBase* author = Child<CLCBase>(cell, "Panel_37_0_1_2")) {
        BuildAuthorLine(author);
        height += AddPiece(author, height, &order);
    }
    if (CLCBase* notePanel = Child<CLCBase>(cell, "Panel_37_0")) {
        auto* label = Child<CLCText>(notePanel, "Label_36");
        if (note.empty() || !label) {
            notePanel->removeFromParent();
        } else {
            // The panel grows by what the text outgrew the template's label, and shorter text
            // leaves it alone. A label of 40 that becomes 100 in a panel of 60 gives grown = 60, a
            // panel of 120 and a label y of (120 - 100) / 2 = 10.
            const float before = label->getContentSize().height;
            label->SetText(note.c_str());
            const float grown = std::max(0.0f, label->getContentSize().height - before);
            notePanel->setContentSize(notePanel->getContentSize() + CCSize(0, grown));
            label->setPositionY((notePanel->getContentSize().height - label->getContentSize().height) / 2);
            height += AddPiece(notePanel, height, &order);
        }
    }
    if (!AddMedium(&height, &order))
        return false;
    awardPanel = Child<CLCBase>(cell, "Panel_37_1");
    if (awardPanel) {
        vqSessionDataServices& data = GetSessionDataServices();
        const int userType = LoginUserType();
        // Global lobby power is enough by itself. Without it the login must be neither a pupil nor
        // a parent, and FindZone must find the work's class.
        const bool mayAward = data.HasGlobalLobbyPower() ||
                              (userType != kPupilType && userType != kParentType && data.FindZone(class_id));
        auto* button = Child<CLCButton>(awardPanel, "Button_37");
        if (!mayAward || is_award != 0 || !button) {
            awardPanel->removeFromParent();
            // The field must not go on pointing at a panel that has left the cell.
            awardPanel = nullptr;
        } else {
            button->event.SetHandler(this, event_selector(CNewArtShowInfo::OnAwardButton), nullptr);
            height += AddPiece(awardPanel, height, &order);
        }
    }
    if (CLCBase* titlePanel = Child<CLCBase>(cell, "Panel_37")) {
        if (name.empty()) {
            titlePanel->removeFromParent();
        } else {
            BuildTitle(titlePanel);
            height += AddPiece(titlePanel, height, &order);
        }
    }
    separator = Child<CLCBase>(cell, "Panel_29");
    if (separator) {
        // The separator becomes a list row of its own. This reference keeps it alive between
        // leaving the cell and entering the list, and is given back after AddNode below.
        separator->retain();
        separator->removeFromParent();
        // The negated id is shared by the three rows of a work, and the second number ranks them.
        // With four pieces placed, order is 4, so the cell has 0, the comment bar 5 and the
        // separator 6.
        separator->SetLayoutOrder(-talent_id, order + 2, 0);
    }
    // Only pieces that were kept have been counted, so a removed panel takes up no room.
    cell->setContentSize(CCSize(cell->getContentSize().width, height));
    cell->LayoutChildren(false);
    cell->SetLayoutOrder(-talent_id, 0, 0);
    list->listView->AddNode(cell);
    // Needs the cell, whose width it reads, and may leave commentBar null; the separator then
    // follows the cell directly.
    BuildCommentBar();
    if (commentBar) {
        commentBar->SetLayoutOrder(-talent_id, order + 1, 0);
        list->listView->AddNode(commentBar);
    }
    if (separator) {
        list->listView->AddNode(separator);
        separator->release();
    }
    return true;
}

// Hands out the next order number and returns the piece's height; the running sum is kept by the
// caller.
float CNewArtShowInfo::AddPiece(CLCBase* piece, float, int* order) {
    piece->SetLayoutOrder((*order)++, 0, 0);
    return piece->getContentSize().height;
}

// Puts a built user line where the template has its nickname text. Font size and position are read
// from the text, so it can be removed only after the line has been placed.
void CNewArtShowInfo::BuildAuthorLine(CLCBase* panel) {
    auto* placeholder = Child<CLCText>(panel, "_UserNickName");
    if (placeholder) {
        CLCUserInfo* names = CLCUserInfo::create();
        names->fontSize = placeholder->fontSize;
        const float width = panel->getContentSize().width - placeholder->getPositionX();
        // A user_id of 0 falls back to proxy_user_id here, for the avatar and for the comment
        // block's author; the three must agree. The width stays at 1 or more even if the
        // placeholder starts at the panel's right edge.
        names->InitUserInfo(0, school_id, class_id, user_id != 0 ? user_id : proxy_user_id, true,
                            std::max(1.0f, width));
        names->lrBorderGap = kNameGap * names->designScale;
        names->event.SetHandler(this, event_selector(CNewArtShowInfo::OnUserLineEvent), nullptr);
        userLine = names;
        userLine->retain();
        // Has to come before the placing below, which works with the height of the built line.
        names->Build();
        // Centred on the placeholder's line and kept inside the panel: the line is opaque and
        // taller than its text, so placed by its foot it covered the bottom of the work above.
        const float middle = placeholder->getPositionY() + placeholder->getContentSize().height / 2;
        const float top = panel->getContentSize().height - names->getContentSize().height;
        names->setPosition(placeholder->getPositionX(),
                           std::max(0.0f, std::min(top, middle - names->getContentSize().height / 2)));
        placeholder->removeFromParent();
        panel->addChild(names);
    }
    if (auto* avatar = Child<CLCImage>(panel, "_userImage"))
        SetArtShowUserLogo(avatar, user_id != 0 ? user_id : proxy_user_id);
}

bool CNewArtShowInfo::OnUserLineEvent(int id, void*, void*, void*) {
    return OnUserInfoClicked(id);
}

// Removes Image_71 and Image_70 under the avatar's parent before setting the logo. An image
// without a parent just gets its logo.
void SetArtShowUserLogo(CLCImage* image, int userId) {
    if (!image)
        return;
    if (CCNode* parent = image->getParent()) {
        RemoveChild(parent, "Image_71");
        RemoveChild(parent, "Image_70");
    }
    image->SetUserLogo(userId, false);
}

// Having no medium is a failure for a picture list only; the other content types go on and show
// the rest of the cell.
bool CNewArtShowInfo::AddMedium(float* height, int* order) {
    CLCBase* medium = MakeMedium();
    if (!medium)
        return content_type != kPictureList;
    // The medium is newly made and not part of the template, so unlike the other pieces it must be
    // added to the cell.
    cell->addChild(medium);
    *height += AddPiece(medium, *height, order);
    return true;
}

// Chooses the control by content_type and returns null if there is nothing to show or the control
// cannot be built. Recordings, single pictures and videos are as wide as the list's view; the
// picture viewer takes the scene's full width and half its height.
CLCBase* CNewArtShowInfo::MakeMedium() {
    const CCSize view = ownerList->GetViewSize();
    const CCSize scene = CCDirector::sharedDirector()->getWinSize();
    // With withMain the work's own picture goes in before the attachments, which makes it the
    // first thumbnail and the picture shown big at the start.
    const auto viewer = [&](bool withMain) -> CLCBase* {
        CNewArtShowImageView* pictures = CNewArtShowImageView::create();
        if (withMain)
            pictures->AddImage(rsc, h, w);
        for (CNewArtShowAttachmentInfo* picture : attachments)
            pictures->AddImage(picture->rsc, picture->h, picture->w);
        return pictures->SetImages(scene.height / 2, scene.width) ? pictures : nullptr;
    };
    const auto recording = [&]() -> CLCBase* {
        CLCVoice* control = CLCVoice::create();
        control->Setup(rsc.c_str(), duration, image.c_str(), w, h, view.width);
        if (bg)
            control->SetBgMusicJson(bg.get());
        return control->Build() ? control : nullptr;
    };
    const auto picture = [&](const std::string& voicePath, const std::string& path, int pw,
                             int ph) -> CLCBase* {
        CLCVoiceImage* control = CLCVoiceImage::create();
        // Without a voice path the duration is passed as 0, whatever the record holds.
        control->Setup(voicePath.c_str(), voicePath.empty() ? 0 : duration, path.c_str(), nullptr, pw, ph,
                       view.width);
        return control->Build() ? control : nullptr;
    };
    switch (content_type) {
        case kSingleMedium:
            // For a type that is no picture type, rsc is itself the recording. For a picture type
            // rsc is the picture and voice an optional recording; a work with a voice keeps the
            // single control even if it has attachments, as the viewer is given no sound.
            if (!IsPictureType())
                return recording();
            if (voice.empty() && !attachments.empty())
                return viewer(true);
            return picture(voice, rsc, w, h);
        case kPictureList: {
            if (attachments.size() >= 2)
                return viewer(false);
            // BuildView has refused an empty list and two or more went to the viewer, so exactly
            // one attachment is left.
            CNewArtShowAttachmentInfo* only = attachments[0];
            CLCBase* shown = picture("", only->rsc, only->w, only->h);
            // Fitted to the list's view height, keeping its shape; a picture of no size keeps the box.
            const float shownHeight = shown ? shown->getContentSize().height : 0;
            if (shown && only->w > 0 && only->h > 0 && shownHeight > view.height) {
                // Shown 1200 high in a view of 900, the scale is 0.75, and a picture of 800 by
                // 1600 becomes 600 by 1200. The smaller size is written back into the attachment,
                // so a later build starts from it; the floor of 1 keeps it from turning into a
                // picture without a size.
                const float scale = view.height / shownHeight;
                only->w = std::max(1, static_cast<int>(static_cast<float>(only->w) * scale));
                only->h = std::max(1, static_cast<int>(static_cast<float>(only->h) * scale));
                shown = picture("", only->rsc, only->w, only->h);
            }
            return shown;
        }
        case kRecording:
            return recording();
        case kPictureWithRecording:
            return attachments.empty() ? nullptr : viewer(false);
        case kVideo: {
            CLCVideo* video = CLCVideo::create();
            if (!talent_content || !video->InitFromJson(talent_content.get(), view.width))
                return nullptr;
            // Only a cover with a path and a real size replaces image; otherwise image keeps its
            // earlier value.
            if (!video->coverPath.empty() && video->coverWidth > 0 && video->coverHeight > 0)
                image = video->coverPath;
            video->Build();
            return video;
        }
        default:
            return nullptr;
    }
}

void CNewArtShowInfo::BuildTitle(CLCBase* panel) {
    titleLabel = Child<CLCText>(panel, "Label_36");
    if (titleLabel) {
        // The text is set before its width is measured, and the title is placed before the badge,
        // which follows it. In a panel of 600 a title 200 wide starts at 200 and the badge at 200
        // + 200 + 10 = 410.
        titleLabel->SetText(name.c_str());
        titleLabel->setPositionX((panel->getContentSize().width - titleLabel->getContentSize().width) / 2);
    }
    if (auto* badge = Child<CLCBase>(panel, "Image_38")) {
        badge->setVisible(is_award != 0);
        if (is_award != 0 && titleLabel)
            badge->setPositionX(titleLabel->getPositionX() + titleLabel->getContentSize().width + kBadgeGap);
    }
    if (auto* move = Child<CLCButton>(panel, "Button_31")) {
        // Hidden first, then shown together with its handler, so the button is not in view without
        // one.
        move->setVisible(false);
        if (GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0) {
            move->setVisible(true);
            move->event.SetHandler(this, event_selector(CNewArtShowInfo::OnMoveButton), nullptr);
        }
    }
}

void CNewArtShowInfo::BuildCommentBar() {
    vqCommentBlockSettings settings;
    settings.appId = kAppId;
    settings.contentId = std::to_string(talent_id);
    // mayManage decides both this mask and managesComments below; the two have to change together.
    settings.featureMask = mayManage ? kManagerMask : kPlainMask;
    settings.layoutType = 1;
    settings.width = cell->getContentSize().width;
    settings.authorId = user_id != 0 ? user_id : proxy_user_id;
    settings.managesComments = mayManage;
    settings.leftMargin = std::floor(settings.width / kSideMarginShare);
    settings.rightMargin = settings.leftMargin;
    settings.visibleHeight = ownerList->GetViewSize().height;
    char at[kVqDateTextSize] = "";
    // in_time makes the detour through text because FormatArtShowTime takes a date text, not a
    // time value.
    vq_format_date(at, in_time, kDateTimeParts);
    settings.publishTime = FormatArtShowTime(at);
    vqJson* config = GetSessionDataServices().GetCommentConfig(kAppId);
    // Without a configuration or its "method" array the settings keep their own default actions.
    if (std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr)
        settings.actions = *actions;
    commentBar = GetCommentServices().CreateCommentBlock(settings, ownerList->listView, this,
                                                         event_selector(CNewArtShowInfo::OnCommentEvent));
    if (commentBar)
        commentBar->retain();
}
