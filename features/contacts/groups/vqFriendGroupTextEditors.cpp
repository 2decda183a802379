/*
 * Fills in the shared editor's hooks for three texts: a zone's comment, its name, and a member's
 * card name. Each SceneFor makes the editor, gives it its ids and wraps it in a scene, or returns
 * null when the editor cannot be made. On a save the fields go out under the server's names, and
 * after success the text is written to the zone or member record in memory. A new zone name also
 * goes to the user database, and a card name is announced by a global event.
 */
#include "features/contacts/groups/vqFriendGroupTextEditors.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// Works on its own copy, so a check for blanks leaves the caller's text as typed.
std::string Trimmed(std::string text) {
    vq_trim(&text, true, true);
    return text;
}

template <typename Editor>
Editor* Made(Editor* editor) {
    // init calls the virtual Layout, so it must run on the finished object and not from the base
    // constructor. A failed editor is deleted directly because it is not yet autoreleased; a good
    // one lives on only if the caller has it retained, as by adding it to a scene.
    if (!editor->init()) {
        delete editor;
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

CCScene* Holding(vqFriendGroupTextEditor* editor, int zoneId) {
    if (!editor)
        return nullptr;
    // Set before the scene can run, since the first onEnter looks up the zone by this id.
    editor->SetZoneId(zoneId);
    return CEasyScene::SceneHolding(editor);
}

void AddZoneId(vqHttpParams* form, int zoneId) {
    form->add("zone_id", std::to_string(zoneId).c_str());
}

}  // namespace

vqFriendGroupReinfoScene* vqFriendGroupReinfoScene::create() {
    return Made(new vqFriendGroupReinfoScene());
}

CCScene* vqFriendGroupReinfoScene::SceneFor(int zoneId) {
    return Holding(create(), zoneId);
}

bool vqFriendGroupReinfoScene::InitialText(CGroupInfo* zone, std::string* text) {
    *text = zone->m_strComment;
    return true;
}

void vqFriendGroupReinfoScene::AddFields(vqHttpParams* form, const std::string& text) const {
    AddZoneId(form, GetZoneId());
    form->add("comment", text.c_str());
}

void vqFriendGroupReinfoScene::Apply(CGroupInfo* zone, const std::string& text) {
    zone->m_strComment = text;
}

vqFriendGroupRenameScene* vqFriendGroupRenameScene::create() {
    return Made(new vqFriendGroupRenameScene());
}

CCScene* vqFriendGroupRenameScene::SceneFor(int zoneId) {
    return Holding(create(), zoneId);
}

void vqFriendGroupRenameScene::Prepare() {
    GetEdit()->SetHint("@groupinfo_name");
}

bool vqFriendGroupRenameScene::InitialText(CGroupInfo* zone, std::string* text) {
    // This trims the zone record itself, not a copy, so opening the editor can change the stored
    // name without a save.
    vq_trim(&zone->m_strZoneName, true, true);
    *text = zone->m_strZoneName;
    return true;
}

const char* vqFriendGroupRenameScene::Check(const std::string& text) const {
    // Blank text is refused first, whatever its length. The length test then uses the base class's
    // count of the untrimmed text, so " a " counts as 3. That count belongs to the text passed in
    // only because the base renews both together.
    if (Trimmed(text).empty())
        return "@msg_groupinfo_error_space";
    return CharCount() < kLeastChars ? "@msg_groupinfo_error_length" : nullptr;
}

void vqFriendGroupRenameScene::AddFields(vqHttpParams* form, const std::string& text) const {
    AddZoneId(form, GetZoneId());
    form->add("zone_name", text.c_str());
}

void vqFriendGroupRenameScene::Apply(CGroupInfo* zone, const std::string& text) {
    zone->m_strZoneName = text;
    // The record in memory is not enough: the user database gets the new name too, along with the
    // zone's id and form.
    vqJson group;
    group.setInt("zone_id", zone->m_nZoneId);
    group.setStdString("zone_name", text);
    group.setInt("mode_form", zone->m_nModeForm);
    GetUserDatabaseServices().AddGroup(&group);
}

vqFriendGroupUserRenameScene* vqFriendGroupUserRenameScene::create() {
    return Made(new vqFriendGroupUserRenameScene());
}

CCScene* vqFriendGroupUserRenameScene::SceneFor(int zoneId, int userId) {
    vqFriendGroupUserRenameScene* editor = create();
    // A user id of 0 asks for the user's own card; Prepare turns it into the login's id.
    if (editor)
        editor->m_nUserId = userId;
    return Holding(editor, zoneId);
}

void vqFriendGroupUserRenameScene::Prepare() {
    // Settles whose card is edited before the member is looked up or the fields are built. For
    // another member the title changes and "reciprocal", the control ShowCounter would write to,
    // holds the tips text. Without a login the id stays 0.
    if (m_nUserId == 0) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        m_nUserId = user ? user->m_nUserID : 0;
        m_bOwnCard = true;
    } else {
        if (auto* title = dynamic_cast<CLCText*>(FindControl("top_z")))
            title->SetText(GetRscString("@groupinfo_changename_title", ""));
        if (auto* tips = dynamic_cast<CLCText*>(FindControl("reciprocal")))
            tips->SetText(GetRscString("@groupinfo_tips", ""));
    }
    GetEdit()->SetHint("");
}

bool vqFriendGroupUserRenameScene::InitialText(CGroupInfo* zone, std::string* text) {
    // Members are not loaded here: if they are not in memory yet, or the user is not among them,
    // the edit starts empty.
    CGroupUserInfo* member = zone->MembersLoaded() ? zone->FindMember(m_nUserId) : nullptr;
    if (!member)
        return false;
    *text = member->GetDisplayName();
    return true;
}

const char* vqFriendGroupUserRenameScene::Check(const std::string& text) const {
    return Trimmed(text).empty() ? "@msg_groupinfo_username_error_space" : nullptr;
}

void vqFriendGroupUserRenameScene::AddFields(vqHttpParams* form, const std::string& text) const {
    AddZoneId(form, GetZoneId());
    form->add("cname", text.c_str());
    form->add("uid", std::to_string(m_nUserId).c_str());
}

void vqFriendGroupUserRenameScene::Apply(CGroupInfo* zone, const std::string& text) {
    if (CGroupUserInfo* member = zone->MembersLoaded() ? zone->FindMember(m_nUserId) : nullptr)
        member->m_strCardName = text;
    // Fired even when no member record was updated. Both arguments are ids packed into pointers,
    // zone first and then user, so a receiver must cast them back and not dereference them.
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(static_cast<intptr_t>(GetZoneId())),
                       reinterpret_cast<void*>(static_cast<intptr_t>(m_nUserId)));
}
