/*
 * Filters the current group's members by a byte-wise search in user name and card name, and builds
 * a row for each hit. search() reports the hits as user ids between beginResults() and
 * endResults(); CreateCellNode() looks the member up again by that id and colours the match in the
 * name that shownName() picks. For a hit, the picked raw name holds the typed text, because
 * shownName() applies the same tests as matches().
 */
#include "features/chat/screens/vqWeChatSearchRemindScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

constexpr const char* kMemberRow = "button_new_friends_0";
constexpr const char* kName = "_groupName";

}  // namespace

CCScene* vqWeChatSearchRemindScene::scene() {
    return SceneHolding(create());
}

bool vqWeChatSearchRemindScene::init() {
    return initWithRow(kMemberRow, {kName});
}

std::string vqWeChatSearchRemindScene::shownName(const CGroupUserInfo& member, const std::string& text) {
    // With the user name "maple" and the card name "river", the text "riv" leaves byName false
    // while matches() is true, so the card name is returned; "map" returns the user name. An empty
    // text fails both tests, which leaves the user name unless that is empty.
    const bool byName = !text.empty() && member.m_strUserName.find(text) != std::string::npos;
    if (member.m_strUserName.empty() || (!byName && matches(member, text)))
        return member.m_strCardName;
    return member.m_strUserName;
}

bool vqWeChatSearchRemindScene::matches(const CGroupUserInfo& member, const std::string& text) {
    if (text.empty())
        return false;
    if (!member.m_strUserName.empty() && member.m_strUserName.find(text) != std::string::npos)
        return true;
    return !member.m_strCardName.empty() && member.m_strCardName.find(text) != std::string::npos;
}

void vqWeChatSearchRemindScene::search(const std::string& text) {
    beginResults(text);
    if (CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers()) {
        for (CGroupUserInfo* member : zone->Members())
            if (member && matches(*member, text))
                addResult(member->m_nUserId);
    }
    endResults();
}

CCNode* vqWeChatSearchRemindScene::CreateCellNode(vqListViewCellNodeData* data) {
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    // A member who is no longer in the group when the row is built gets no row.
    CGroupUserInfo* member = zone ? zone->FindMember(static_cast<int>(data->GetId())) : nullptr;
    CLCBase* row = member ? newRow(member->m_nUserId) : nullptr;
    if (row == nullptr)
        return nullptr;
    if (auto* logo = dynamic_cast<CLCImage*>(row->FindByName("_groupImage")))
        logo->SetUserLogo(member->m_nUserId, false);
    CLCBase* label = row->FindByName(kName);
    const std::string name =
        vqChatTexts::ShownText(shownName(*member, m_strKey), vqChatTexts::LineBreaks::Drop);
    auto* text = dynamic_cast<CLCText*>(label);
    vqChatSearchLine::Show(label, name, m_strKey, text ? text->textColor : ccc3(33, 33, 33));
    return row;
}
