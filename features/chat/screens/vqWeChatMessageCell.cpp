/*
 * Builds the list cell of one chat message from a layout template. takeStyles has to succeed
 * first: it reads the colours and the font size from sample controls, removes these from the
 * template and sets the share cards aside. build then clones the template for a record, chooses a
 * content node by the kind of content and places the separator, name, avatar and content. A
 * builder that cannot show its message returns null, and build then returns no cell either.
 * contentOf finds the content node in a finished cell by its tag.
 */
#include "features/chat/screens/vqWeChatMessageCell.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatTexts.h"
#include "app/public/vqAppFolders.h"
#include "features/chat/core/vqWeChatContentExtShareInfo.h"
#include "features/chat/core/vqWeChatContentExtVideoInfo.h"
#include "features/chat/core/vqWeChatContentImgInfo.h"
#include "features/chat/core/vqWeChatContentVoiceInfo.h"
#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqWeChatCommandNode.h"
#include "features/chat/screens/vqWeChatDownloadImageNode.h"
#include "features/chat/screens/vqShareTaskNode.h"
#include "features/chat/screens/vqRichEditTaskNode.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "features/chat/screens/vqWeChatVoiceNode.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kCheck = "Choice_0_0";
constexpr const char* kAvatar = "_userImage";
constexpr const char* kName = "Label_11";
// These controls only lend their colour or font size. takeStyles removes them from the template so
// that the clones do not show them. The name label is not among them, because build fills it in.
constexpr const char* kStyleNames[] = {"Label_zi_w",  "Label_zi_b",  "Label_zi_w_0", "Label_zi_r",
                                       "Label_11_0",  "Panel_green", "Panel_white",  "Panel_red",
                                       "Panel_red_0", "Panel_bian"};
// Share cards: others', own, own staff, others' staff.
constexpr const char* kCardNames[] = {"Panel_40", "Panel_40_0", "Panel_40_0_1", "Panel_40_0_1_2"};
// Link and file cards: this share of the width wide, this many font sizes high.
constexpr float kCardShare = 0.6f;
constexpr float kCardLines = 2.5f;
// A share whose "sub_type" is this flag is laid out as a wide card of this share of the width.
constexpr int kWideCardFlag = 1;
constexpr float kWideCardShare = 0.7f;
constexpr GLubyte kSeparatorOpacity = 38;
// Bubbles take at most this share of the list's width.
constexpr float kBubbleShare = 0.65f;

// A missing control and one of another type both give null.
CLCText* textOf(CLCBase* container, const char* name) {
    return dynamic_cast<CLCText*>(container->FindByName(name));
}

// A control the layout lacks leaves the colour and the font size at the values they had.
void takeText(CLCBase* container, const char* name, ccColor3B* colour, float* fontSize = nullptr) {
    if (CLCText* text = textOf(container, name)) {
        *colour = text->textColor;
        if (fontSize)
            *fontSize = text->fontSize;
    }
}

void takeFill(CLCBase* container, const char* name, ccColor3B* colour) {
    if (CLCBase* panel = container->FindByName(name))
        *colour = panel->layerColor;
}

}  // namespace

bool vqWeChatMessageCell::takeStyles(CLCBase* container) {
    // Only the avatar and the name are required, because build uses both without testing that they
    // were found; the other controls may be missing.
    if (container == nullptr || !container->FindByName(kAvatar) || !container->FindByName(kName))
        return false;
    m_pTemplate = container;
    // This label alone supplies the font size, from which the gaps, the cards, the separator and
    // the command notes are scaled.
    takeText(container, "Label_zi_w", &m_own.text, &m_fFontSize);
    takeText(container, "Label_zi_b", &m_other.text);
    takeText(container, "Label_zi_w_0", &m_ownStaff.text);
    takeText(container, "Label_zi_r", &m_otherStaff.text);
    takeText(container, kName, &m_name);
    takeText(container, "Label_11_0", &m_staffName);
    takeFill(container, "Panel_green", &m_own.fill);
    takeFill(container, "Panel_white", &m_other.fill);
    takeFill(container, "Panel_red", &m_ownStaff.fill);
    takeFill(container, "Panel_red_0", &m_otherStaff.fill);
    takeFill(container, "Panel_bian", &m_border);
    // The samples are removed only after all of them have been read, since FindByName on the
    // container would no longer find them.
    for (const char* name : kStyleNames) {
        if (CLCBase* style = container->FindByName(name))
            style->removeFromParent();
    }
    for (int i = 0; i < 4; ++i) {
        CLCBase* card = container->FindByName(kCardNames[i]);
        if (card == nullptr)
            continue;
        // The card is retained before it leaves its parent, whose reference may be the only one.
        // Releasing the slot's former card lets takeStyles run again with another container. A
        // card that is missing leaves its slot as it was.
        card->retain();
        card->removeFromParent();
        CC_SAFE_RELEASE(m_pCards[i]);
        m_pCards[i] = card;
    }
    return true;
}

vqWeChatMessageCell::~vqWeChatMessageCell() {
    for (CLCBase*& card : m_pCards)
        CC_SAFE_RELEASE_NULL(card);
}

// Shrinks a picture to fit a square whose side is a share of the list's width, and never enlarges
// it. With a side of 200 and kMaxSide above 800, 800 by 400 becomes 200 by 100, while 100 by 50
// stays as it is. The lower limit of 1 keeps a very thin picture from vanishing: 800 by 2 gives
// 200 by 1. Unknown dimensions give an empty size.
CCSize vqWeChatMessageCell::fittedSize(int width, int height, float listWidth) {
    if (width < 1 || height < 1)
        return CCSize(0, 0);
    const float w = static_cast<float>(std::min(width, kMaxSide));
    const float h = static_cast<float>(std::min(height, kMaxSide));
    const float side = static_cast<float>(static_cast<int>(listWidth * kPictureShare));
    const float scale = std::max(w, h) > side ? side / std::max(w, h) : 1.0f;
    return CCSize(std::max(1.0f, w * scale), std::max(1.0f, h * scale));
}

bool vqWeChatMessageCell::mayUseLocalFile(const Input& input, const std::string& reference) const {
    return vqChatFileRefs::MayUseLocalFile(*input.record, input.mine, reference, vqApp::GetDownloadDir());
}

// The user's own pictures on their way out show from this computer: a file of the download folder, or the
// store's copy kept for sending.
bool vqWeChatMessageCell::mayShowOwnFile(const Input& input, const std::string& reference) const {
    return mayUseLocalFile(input, reference) ||
           vqChatFileRefs::IsOwnUnsentStoreName(*input.record, input.mine, reference);
}

const vqWeChatMessageCell::Colours& vqWeChatMessageCell::colours(bool mine, bool staff) const {
    if (mine)
        return staff ? m_ownStaff : m_own;
    return staff ? m_otherStaff : m_other;
}

// Null for a null cell, for a cell without a tagged child and for a child that is no message
// content.
IWeChatContent* vqWeChatMessageCell::contentOf(CCNode* cell) {
    return cell ? dynamic_cast<IWeChatContent*>(cell->getChildByTag(kContentTag)) : nullptr;
}

CCNode* vqWeChatMessageCell::buildSeparator(int64_t ts, float width) const {
    // The size is cut to a whole number: a font size of 24 gives 16.8 and so 16.
    const float fontSize = static_cast<float>(static_cast<int>(m_fFontSize * 0.7f));
    auto* label = CCLabelTTF::create(vqChatTexts::SeparatorText(ts).c_str(), kTimeFont, fontSize);
    // A label wider than two thirds of the list is given that width with a free height, so its
    // text wraps. Its size is read only afterwards, so that the background fits the wrapped text.
    if (label->getContentSize().width > width * 2 / 3)
        label->setDimensions(CCSize(width * 2 / 3, 0));
    label->setColor(ccc3(255, 255, 255));
    const CCSize text = label->getContentSize();
    // The label is centred in a background one font size larger each way, which leaves half a font
    // size on every side.
    auto* back = CCLayerColor::create(ccc4(0, 0, 0, kSeparatorOpacity), text.width + fontSize, text.height + fontSize);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(back->getContentSize().width / 2, back->getContentSize().height / 2));
    back->addChild(label);
    back->setTag(kSeparatorTag);
    return back;
}

vqWeChatContentNode* vqWeChatMessageCell::buildCommand(vqIMRecordItemInfo* record, float width) const {
    const std::string text =
        vqChatTexts::ShownText(vqChatEntry::FormatChatCommandText(record), vqChatTexts::LineBreaks::Drop);
    vqWeChatCommandNode* note =
        vqWeChatCommandNode::create(text, width, static_cast<float>(static_cast<int>(m_fFontSize * 0.9f)));
    if (note == nullptr)
        return nullptr;
    note->setMarkOnLeft(true);
    // The tag is set here because a command note does not pass through buildContent, which tags
    // the other kinds.
    note->setTag(kContentTag);
    return note;
}

vqWeChatContentNode* vqWeChatMessageCell::buildVoice(const Input& input,
                                                     vqWeChatContentVoiceInfo* voice) const {
    // A voice without its file or its length is no message to show.
    if (voice->file.empty() || voice->durationMs <= 0)
        return nullptr;
    const Colours& look = colours(input.mine, input.staff);
    vqWeChatVoiceNode::Style style;
    style.fontSize = m_fFontSize;
    // The length stands beside the bubble, on the list's background.
    style.textColour = m_other.text;
    style.fillColour = look.fill;
    style.baseWidth = GetScreenStateServices().GetDesignScales().x * 100 * 0.7f * 7;
    style.maxWidth = input.width * kBubbleShare;
    style.borderColour = m_border;
    style.played = input.played;
    style.fromOther = !input.mine;
    // The local file is used only while the record is still in the composed state and its
    // reference passes the local file test.
    style.localFile =
        input.record->m_nStatus == vqIMRecordItemInfo::kComposed && mayUseLocalFile(input, voice->file);
    return vqWeChatVoiceNode::create(voice->file, voice->durationMs, style);
}

vqWeChatContentNode* vqWeChatMessageCell::buildPicture(const Input& input,
                                                       vqWeChatContentImgInfo* picture) const {
    vqWeChatDownloadImageNode::Input in;
    in.reference = picture->file;
    // Negative dimensions become 0 and large ones are cut to kMaxSide. fittedSize below takes the
    // message's own values, as it limits them itself.
    in.width = std::clamp(picture->width, 0, kMaxSide);
    in.height = std::clamp(picture->height, 0, kMaxSide);
    in.action = picture->action;
    in.title = picture->title;
    in.key = picture->key;
    in.ownFile = mayShowOwnFile(input, picture->file);
    // A photo's box depends on its dimensions: without them it is empty, and the picture node
    // refuses to be created. A card needs none, since its box comes from the list and the font: a
    // width of 400 and a font size of 20 give 240 by 50.
    if (picture->action == vqWeChatContentImgInfo::kPlain)
        in.size = fittedSize(picture->width, picture->height, input.width);
    else
        in.size = CCSize(input.width * kCardShare, m_fFontSize * kCardLines);
    return vqWeChatDownloadImageNode::create(in);
}

vqWeChatContentNode* vqWeChatMessageCell::buildVideo(const Input& input,
                                                     vqWeChatContentExtVideoInfo* video) const {
    if (video->video.empty())
        return nullptr;
    CDownloadVideoNode::Input in;
    in.cover = video->preview;
    in.coverWidth = std::clamp(video->width, 0, kMaxSide);
    in.coverHeight = std::clamp(video->height, 0, kMaxSide);
    in.durationSeconds = video->durationSeconds;
    in.size = fittedSize(video->width, video->height, input.width);
    in.fontSize = m_fFontSize;
    in.ownFile = mayShowOwnFile(input, video->preview);
    in.video = video->video;
    // The upload needs both the cover and the video as usable local files, whereas ownFile above
    // concerns only the showing of the cover.
    in.upload = input.record->m_nStatus == vqIMRecordItemInfo::kComposed &&
                mayUseLocalFile(input, video->preview) && mayUseLocalFile(input, video->video);
    return CDownloadVideoNode::create(in);
}

vqWeChatContentNode* vqWeChatMessageCell::buildShare(const Input& input,
                                                     vqWeChatContentExtShareInfo* share) const {
    // The index follows the order of kCardNames: own staff take card 2 and others' staff card 3.
    const int look = input.mine ? (input.staff ? 2 : 1) : (input.staff ? 3 : 0);
    vqShareTaskNode::Input in;
    in.title = share->title;
    // A share without a text of its own shows its link in that place.
    in.description = share->contentText.empty() ? share->link : share->contentText;
    in.picture = share->picture;
    // Other shares leave the three wide fields at their defaults.
    if (share->subType == kWideCardFlag) {
        in.wideWidth = input.width * kWideCardShare;
        in.pictureWidth = share->width;
        in.pictureHeight = share->height;
    }
    // A look whose card the layout lacks falls back to the first card.
    return vqShareTaskNode::create(m_pCards[look] ? m_pCards[look] : m_pCards[0], in);
}

vqWeChatContentNode* vqWeChatMessageCell::buildText(const Input& input, const std::string& text) const {
    const Colours& look = colours(input.mine, input.staff);
    vqRichEditTaskNode::Style style;
    style.fontSize = m_fFontSize;
    style.textColour = look.text;
    style.fillColour = look.fill;
    style.borderColour = m_border;
    style.maxWidth = input.width * kBubbleShare;
    return vqRichEditTaskNode::create(text, style);
}

CCNode* vqWeChatMessageCell::buildContent(const Input& input, float* width) const {
    vqWeChatContentBaseInfor* content = input.record->getContent();
    vqWeChatContentNode* node = nullptr;
    // The content's class decides first, and its kind is asked for only when none of the four
    // classes fits. Content that is no plain text either is shown as a text bubble with its
    // summary. The content is not tested for null here, because build has already turned away a
    // record without any.
    if (auto* voice = dynamic_cast<vqWeChatContentVoiceInfo*>(content))
        node = buildVoice(input, voice);
    else if (auto* picture = dynamic_cast<vqWeChatContentImgInfo*>(content))
        node = buildPicture(input, picture);
    else if (auto* video = dynamic_cast<vqWeChatContentExtVideoInfo*>(content))
        node = buildVideo(input, video);
    else if (auto* share = dynamic_cast<vqWeChatContentExtShareInfo*>(content))
        node = buildShare(input, share);
    else if (content->getKind() == vqWeChatContentBaseInfor::kText)
        node = buildText(input, content->getText());
    else
        node = buildText(input, vqChatTexts::Summary(0, "", content));
    // The width is left unwritten in this case; build returns before it uses it.
    if (node == nullptr)
        return nullptr;
    // The user's own bubbles stand at the right, next to the avatar, so their mark goes to the
    // free left side.
    node->setMarkOnLeft(input.mine);
    node->setTag(kContentTag);
    *width = node->getContentSize().width;
    return node;
}

CLCBase* vqWeChatMessageCell::build(const Input& input) const {
    // A missing record, a record without content and a missing template all end in a null cell.
    vqWeChatContentBaseInfor* content = input.record ? input.record->getContent() : nullptr;
    CLCBase* cell = (content && m_pTemplate) ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    const bool command = content->getKind() == vqWeChatContentBaseInfor::kCommand;
    const float gap = m_fFontSize / 2;
    if (CLCBase* check = cell->FindByName(kCheck))
        check->setVisible(false);
    CLCBase* avatar = cell->FindByName(kAvatar);
    CLCText* name = textOf(cell, kName);
    // Parts are placed top-down (y grows downwards) and moved into the cell's coordinates at the end.
    float y = 0;
    CCNode* separator = nullptr;
    // Only messages other than command notes get a time separator, and everything below it moves
    // down by its height and one gap.
    if (!command && vqChatTexts::NeedsTimeSeparator(input.record->m_nTs, input.olderTs)) {
        separator = buildSeparator(input.record->m_nTs, input.width);
        separator->setPosition(ccp((input.width - separator->getContentSize().width) / 2, y));
        y += separator->getContentSize().height + gap;
    }
    CCNode* body = nullptr;
    float bodyWidth = 0;
    if (command) {
        body = buildCommand(input.record, input.width);
        if (body == nullptr)
            return nullptr;
        bodyWidth = body->getContentSize().width;
        // A command note stands alone, without a sender. The pointers are cleared because the
        // steps below test them to decide what is still to be placed.
        avatar->removeFromParent();
        avatar = nullptr;
        name->removeFromParent();
        name = nullptr;
    } else {
        body = buildContent(input, &bodyWidth);
    }
    if (body == nullptr)
        return nullptr;
    const float avatarSize = avatar ? avatar->getContentSize().width : 0;
    // Taken before the name is placed, so the avatar lines up with the top of the name and not
    // with the bubble under it.
    const float blockTop = y;
    // The name stands only above another user's message, and only when it is known; otherwise its
    // label is removed and the body moves up into its place.
    if (name && !input.mine && !input.senderName.empty()) {
        name->SetText(vqChatTexts::ShownText(input.senderName, vqChatTexts::LineBreaks::Drop).c_str());
        name->SetTextColor(input.staff ? m_staffName : m_name);
        name->setAnchorPoint(ccp(0, 0));
        name->setPosition(ccp(gap + avatarSize + gap, y));
        y += name->getContentSize().height + gap / 2;
    } else if (name) {
        name->removeFromParent();
        name = nullptr;
    }
    float x = (input.width - bodyWidth) / 2;
    // In a list 400 wide with a gap of 10, an avatar of 50 and a body of 200, another user's body
    // starts at 70. The user's own starts at 130 and ends at 330, one gap before the avatar at
    // 340. A command note stays centred.
    if (!command)
        x = input.mine ? input.width - gap - avatarSize - gap - bodyWidth : gap + avatarSize + gap;
    body->setPosition(ccp(x, y));
    cell->addChild(body);
    if (separator)
        cell->addChild(separator);
    float bottom = y + body->getContentSize().height;
    if (avatar) {
        if (auto* logo = dynamic_cast<CLCImage*>(avatar))
            logo->SetUserLogo(input.record->m_nFrom, false);
        avatar->setAnchorPoint(ccp(0, 0));
        avatar->setPosition(ccp(input.mine ? input.width - gap - avatarSize : gap, blockTop));
        // Beside a one-line bubble the avatar may reach lower than the text, and the cell has to
        // enclose both.
        bottom = std::max(bottom, blockTop + avatar->getContentSize().height);
    }
    const float height = bottom + gap;
    // Top-down places become bottom-up positions of each part's lower-left corner.
    for (CCNode* part : {static_cast<CCNode*>(separator), static_cast<CCNode*>(name), body,
                         static_cast<CCNode*>(avatar)}) {
        // In a cell 120 high, a part 30 high placed 10 from the top moves to 120 - 10 - 30 = 80.
        // The sizes must be final by now, because the new place depends on the part's own height.
        // Parts that are not direct children of the cell are passed over, since their positions
        // belong to another parent.
        if (part && part->getParent() == cell)
            part->setPosition(ccp(part->getPositionX(), height - part->getPositionY() - part->getContentSize().height));
    }
    cell->setContentSize(CCSize(input.width, height));
    return cell;
}
