/*
 * Fills the base post cell's frame with a check-in and talks to the check-in service. readItem
 * copies the ids and finds "basicinfo", from which the content builders, the counts and the
 * requests then work. Comments load by cursor: an accepted page moves it to the last listed id,
 * while a sent or deleted comment resets it to 0 and loads again. A like changes the stored count
 * and then fetches the likers. The cursor or ticket sent with a list request tells its callback
 * whether the answer is still wanted.
 */
#include "features/classmoments/vqClassMomentsDakaCell.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <climits>
#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kParentRole = 2;
constexpr int kChildRelation = 201;
// Limits how many entries of one reply are read, whatever its length. Entries without text count
// toward it too.
constexpr size_t kMaxCommentsAReply = 100;
constexpr float kGrowthOfFont = 0.3f;
// The direction of a like travels through the HTTP client as the callback's user data. Neither
// value is 0, which is what post sends when no user data is given.
constexpr intptr_t kUnlike = 1;
constexpr intptr_t kLike = 2;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
// Both links end in an open "object_id=", so the value is appended directly; a ":" parts the
// fields of the inner path.
constexpr const char* kTaskLink = "vqshell://vqapp?appid=1200&_reactParam=/taskdetail?from=cs_d:object_id=";
constexpr const char* kWorkLink = "vqshell://vqapp?appid=1200&_reactParam=/content?from=cs_s:object_id=";

std::string EncodedInt(int64_t value) {
    return vq_url_encode_component(std::to_string(value));
}

// A format of the text tables filled in a growing string: a long task name is never cut.
std::string Formatted(const char* format, const std::string& name, int number, int count) {
    // Without a buffer snprintf only measures. The format must take a string, an int and an int in
    // that order; it may use fewer, since surplus arguments are ignored. A failed or empty result
    // gives an empty string.
    const int size = std::snprintf(nullptr, 0, format, name.c_str(), number, count);
    if (size <= 0)
        return std::string();
    // snprintf also writes a terminating zero, so the buffer is one byte longer than the text and
    // is cut back afterwards: a 12-byte title is written into 13 bytes and ends with size 12.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, name.c_str(), number, count);
    text.resize(static_cast<size_t>(size));
    return text;
}

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key), 2, 4, kWaitText, kWaitGround);
}

void AddPicture(vqJson* record, vqFeedPictureList* pictures) {
    if (record)
        pictures->Add(record->getString("res", ""), record->getInt("width", 0), record->getInt("height", 0));
    else
        pictures->Add("", 0, 0);
}

// Stops at both ends instead of wrapping: 0 stays 0 on an unlike and INT_MAX stays on a like. A
// change other than kLike counts as an unlike, so 5 becomes 6 with kLike and 4 otherwise.
int AdjustedCount(int count, intptr_t change) {
    if (change == kLike)
        return count < INT_MAX ? count + 1 : count;
    return count > 0 ? count - 1 : 0;
}

}  // namespace

// The reference from new goes to the autorelease pool on success, so a caller that keeps the cell
// must retain it or add it to a node. On failure that reference is dropped here.
vqClassMomentsDakaCell* vqClassMomentsDakaCell::create(const vqClassMomentsCellArgs& args) {
    auto* cell = new vqClassMomentsDakaCell();
    if (!cell->initWith(args)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// "<p>Hi</p><b>you</b>" gives "Hiyou": the stretch between "</p>" and "<b>" is empty and adds
// nothing. Text after the last ">" is left out unless a "<" follows, so a text without tags gives
// an empty string.
std::string vqClassMomentsDakaCell::stripMarkup(const std::string& text) {
    std::string stripped;
    size_t at = 0;
    while (true) {
        const size_t open = text.find('>', at);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('<', open + 1);
        if (close == std::string::npos)
            break;
        stripped.append(text, open + 1, close - open - 1);
        at = close + 1;
    }
    return stripped;
}

bool vqClassMomentsDakaCell::readItem() {
    m_nRowId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "q_id"));
    m_nAuthorId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "vquser_id"));
    m_nClassId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "class_id"));
    m_nStype = m_item->getInt("stype", 0);
    m_strTime = m_item->getString("in_time", "");
    // A record whose "basicinfo" is missing or of another kind reads as one without counts or content.
    vqJsonNode* basic = m_item->findNode("basicinfo", false);
    if (!basic || basic->kind != vqJsonNode::kObject)
        m_item->remove("basicinfo", true);
    // Points into m_item, so the "basicinfo" entry must not be removed or replaced after this. The
    // true asks for an object even when the record has none, because the rest of the class uses
    // m_pBasic without a null check.
    m_pBasic = m_item->getObject("basicinfo", true);
    m_nTask = static_cast<int>(vqClassFeed::IdOf(m_pBasic, "t_id"));
    m_nWork = static_cast<int>(vqClassFeed::IdOf(m_pBasic, "tw_id"));
    m_strCommentId = m_pBasic->getString("commentid", "");
    m_nType = vqClassFeed::CheckInLookOf(m_item.get()).cellKind;
    // The loaded count and the total play the page and the page count of the more row.
    m_nPage = 0;
    // Only the row and author ids are required; the class, task and work ids may be 0.
    return m_nRowId != 0 && m_nAuthorId != 0;
}

vqJson* vqClassMomentsDakaCell::ContentData(const char* type) const {
    std::vector<vqJsonNode*>* content = m_pBasic->getArray("content");
    if (!content || content->empty())
        return nullptr;
    // An index past the end, a null node and a node that is not an object all come out as null, so
    // a list with one entry needs no special case.
    const auto entryAt = [content](size_t i) -> vqJson* {
        vqJsonNode* node = i < content->size() ? (*content)[i] : nullptr;
        return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
    };
    vqJson* entry = entryAt(0);
    // The second entry is taken without a look at its type: for content holding "edit" and then
    // "image", a call for "audio" returns the image entry's data. Callers must therefore cope with
    // fields that are absent.
    if (!entry || std::string(entry->getString("type", "")) != type)
        entry = entryAt(1);
    vqJsonNode* data = entry ? entry->findNode("data", false) : nullptr;
    return data && data->kind == vqJsonNode::kObject ? data->getObject() : nullptr;
}

// Types 4 and 7 leave the panel as it is, without even the header. Type 1 and unknown types end
// with the header alone, which already holds the title and the text.
void vqClassMomentsDakaCell::buildContent(int type) {
    if (type == 4 || type == 7)
        return;
    buildCheckInHeader();
    switch (type) {
        case 2:
            parsePictures();
            buildPictureGrid(false);
            break;
        case 3:
            buildVoice();
            parsePictures();
            buildPictureGrid(false);
            break;
        case 5:
            buildLinkCard();
            break;
        case 6:
            buildCheckInVideo();
            break;
        case 8:
            buildDocumentList();
            parsePictures();
            buildPictureGrid(false);
            break;
        default:
            break;
    }
}

void vqClassMomentsDakaCell::buildCheckInHeader() {
    buildAuthor(m_nType);
    if (CLCBase* tag = m_pContent->FindByName("Panel_tag"))
        tag->setVisible(false);
    // Whichever of these labels the panel has gets the same title; a missing one is skipped.
    for (const char* name : {"Label_1nevin", "Label_116"}) {
        if (auto* label = FindChildAs<CLCText>(m_pContent, name))
            buildTitle(label);
    }
    buildCheckInText();
    // Stacking comes last because the labels above have by then changed their height or been
    // removed.
    stackContentPanel();
}

void vqClassMomentsDakaCell::buildCheckInText() {
    auto* text = FindChildAs<CLCText>(m_pContent, "Label_nevin");
    if (!text)
        return;
    std::vector<vqJsonNode*>* content = m_pBasic->getArray("content");
    // Only the first entry can supply the text. There is no step to the second one as in
    // ContentData.
    vqJsonNode* first = content && !content->empty() ? content->front() : nullptr;
    vqJson* entry = first && first->kind == vqJsonNode::kObject ? first->getObject() : nullptr;
    vqJsonNode* data = entry ? entry->findNode("data", false) : nullptr;
    if (m_nStype == kTaskCheckIn || !entry || std::string(entry->getString("type", "")) != "edit" || !data ||
        data->kind != vqJsonNode::kObject) {
        text->removeFromParent();
        return;
    }
    // The layout's height is read before SetText can change it, and serves as the minimum. With 40
    // before, 90 after and a font size of 20, the label becomes 90 + 0.3 * 20 = 96 high.
    const float height = text->getContentSize().height;
    text->SetText(stripMarkup(data->getObject()->getString("text", "")).c_str());
    text->setContentSize(
        CCSize(text->getContentSize().width,
               std::max(height, text->getContentSize().height) + kGrowthOfFont * text->fontSize));
    m_pContent->AddTouchNode(text, this, touchnode_selector(vqClassMomentsDakaCell::onTitleTouch), false);
}

void vqClassMomentsDakaCell::buildTitle(CLCText* label) {
    const std::string name = m_item->getString("q_name", "");
    // A task's title needs only the name, so its two numbers are passed as 0. A work's title also
    // takes its number and the topic count.
    const std::string title = m_nStype == kTaskCheckIn
                                  ? Formatted(GetRscString("@classspace_title_daka"), name, 0, 0)
                                  : Formatted(GetRscString("@classspace_title_work"), name,
                                              m_pBasic->getInt("t_no", 0), m_pBasic->getInt("cnt_topic", 0));
    // A task without a name loses its title line, while a work keeps its title with an empty name
    // in it.
    if (m_nStype == kTaskCheckIn && name.empty()) {
        label->removeFromParent();
        return;
    }
    // Same height rule as for the check-in's text: at least the layout's height, plus a share of
    // the font size.
    const float height = label->getContentSize().height;
    label->SetText(title.c_str());
    label->setContentSize(
        CCSize(label->getContentSize().width,
               std::max(height, label->getContentSize().height) + kGrowthOfFont * label->fontSize));
    m_pContent->AddTouchNode(label, this, touchnode_selector(vqClassMomentsDakaCell::onTitleTouch), false);
}

// Reacts to one phase of the touch, so the other phases of the same tap do not open the page
// again.
void vqClassMomentsDakaCell::onTitleTouch(CCNode*, int phase) {
    if (phase == 2)
        openCheckInPage();
}

// Chooses whose check-in the task page shows. The user's own id is taken when the role is not
// parent and the user either has no children or teaches this class; a parent role goes on to the
// child search even when teaching it.
int vqClassMomentsDakaCell::ChildOrOwnUid(int classId) const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int own = user ? user->m_nUserID : 0;
    vqSessionDataServices& data = GetSessionDataServices();
    CGroupInfo* zone = data.FindZone(classId);
    const bool teaches = zone && zone->IsTeacherMember(data.HasGlobalLobbyPower());
    const bool parent = user && user->m_nUserRole == kParentRole;
    if (!parent && (!data.HasChildren() || teaches))
        return own;
    int child = 0;
    // The search does not stop at the first match, so of several children in the class the last
    // listed one is taken. With no match the result is 0.
    for (CFriendUserInfo* friendInfo : data.GetFriendList()) {
        if (friendInfo && friendInfo->m_nRelMode == kChildRelation && friendInfo->m_nClassId == classId)
            child = friendInfo->m_nUserId;
    }
    return child;
}

void vqClassMomentsDakaCell::openCheckInPage() {
    std::string link;
    if (m_nStype == kTaskCheckIn) {
        // A task's link needs the shown class to choose the user id, so without a feed or a class
        // the tap does nothing. A work's link needs only the comment id.
        const int classId = m_pFeed ? m_pFeed->GetShownClass() : 0;
        if (classId == 0)
            return;
        // Row 12 and user 34 make a link ending in "object_id=12:user_id=34".
        link = kTaskLink + EncodedInt(m_nRowId) + ":user_id=" + EncodedInt(ChildOrOwnUid(classId));
    } else {
        // The comment id is text from the record, so it is encoded to keep a separator inside it
        // from starting another field.
        link = kWorkLink + vq_url_encode_component(m_strCommentId);
    }
    // A link made of feed data opens screens and apps of the platform only. The check-in app is one
    // the school may not give the user: then the tap says so.
    if (!GetShellServices().RunURIFrom(link.c_str(), vqUriOrigin::Message))
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_classspace_daka_noapp"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
}

// Rebuilds m_pictures from nothing, so it must run before buildPictureGrid. A task's cover comes
// first, ahead of the pictures from the content.
void vqClassMomentsDakaCell::parsePictures() {
    m_pictures.Clear();
    if (m_nStype == kTaskCheckIn) {
        vqJsonNode* cover = m_item->findNode("cover_img", false);
        if (cover && cover->kind == vqJsonNode::kObject)
            AddPicture(cover->getObject(), &m_pictures);
    }
    // The first lookup serves audio entries that carry pictures, and through the second-entry rule
    // also "edit" followed by "image". A lone image entry gives null there and is found by the
    // second lookup.
    vqJson* data = ContentData("audio");
    if (!data)
        data = ContentData("image");
    std::vector<vqJsonNode*>* images = data ? data->getArray("images") : nullptr;
    // A missing array turns into an empty vector, so the loop needs no null check. The copy holds
    // only the node pointers.
    for (vqJsonNode* node : images ? *images : std::vector<vqJsonNode*>()) {
        if (node && node->kind == vqJsonNode::kObject)
            AddPicture(node->getObject(), &m_pictures);
    }
}

void vqClassMomentsDakaCell::buildVoice() {
    vqJson* data = ContentData("audio");
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    const std::string sound = data ? data->getString("res", "") : "";
    // No control is made without a holder or a sound. A sound that is not empty also proves that
    // data is set, which the duration below relies on.
    CLCVoice* voice = holder && !sound.empty() ? CLCVoice::create() : nullptr;
    if (!voice)
        return;
    voice->lazyBuild = false;
    voice->contentOrigin = vqContentOrigin::Outside;
    // The cast comes before the division, so a duration of 2500 gives 2.5 and not 2.
    const float seconds = static_cast<float>(data->getInt("duration", 0)) / 1000;
    if (!voice->Setup(sound.c_str(), seconds, "", 0, 0, holder->getContentSize().width))
        return;
    voice->setPosition(CCPointZero);
    voice->tagText.clear();
    voice->lrBorderGap = 0;
    voice->Build();
    placeInConnectPanel(holder, voice);
}

void vqClassMomentsDakaCell::buildDocumentList() {
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    const std::string text = m_item->getString("doclist", "");
    // The text is parsed as it stands first. If that fails it is wrapped, so that [1,2] becomes
    // {"doclist":[1,2]}; if both attempts fail, no document list is shown.
    vqJson list;
    // The text is the list itself or an object holding it.
    if (!list.parse(text.c_str()) && !list.parse(("{\"doclist\":" + text + "}").c_str()))
        return;
    CLCDocList* documents = holder ? CLCDocList::create() : nullptr;
    if (!documents)
        return;
    documents->lazyBuild = false;
    documents->contentOrigin = vqContentOrigin::Outside;
    if (!documents->InitFromJson(&list, holder->getContentSize().width))
        return;
    documents->setPosition(CCPointZero);
    documents->tagText.clear();
    documents->lrBorderGap = 0;
    documents->Build();
    placeInConnectPanel(holder, documents);
}

void vqClassMomentsDakaCell::buildCheckInVideo() {
    vqJson* data = ContentData("video");
    if (!data)
        return;
    // Moves the entry's fields to the keys handed to buildVideoFrom: "res" becomes "rsc" and
    // "poster" becomes "preview". The duration is passed on undivided, unlike in buildVoice.
    vqJson video;
    video.setString("rsc", data->getString("res", ""));
    video.setInt("w", data->getInt("width", 0));
    video.setInt("h", data->getInt("height", 0));
    video.setInt("d", data->getInt("duration", 0));
    video.setString("preview", data->getString("poster", ""));
    buildVideoFrom(&video);
}

void vqClassMomentsDakaCell::buildToolbar() {
    // The base class has to build the bar first, since the loop below looks up its parts in
    // m_pToolbar.
    vqClassMomentsCell::buildToolbar();
    std::vector<const char*> hidden{"Button_74", "Button_share"};
    // HasFeedback is false for a task, so six more parts are hidden and eight in all. A work hides
    // only the first two.
    if (m_nStype == kTaskCheckIn)
        hidden.insert(hidden.end(),
                      {"Button_80", "CheckBox_77", "Button_report", "Label_78", "Panel_82", "Label_81"});
    for (const char* name : hidden) {
        if (CLCBase* part = m_pToolbar->FindByName(name))
            part->setVisible(false);
    }
}

void vqClassMomentsDakaCell::addIds(vqHttpParams* form) const {
    form->addInt("t_id", m_nTask);
    form->addInt("q_id", m_nRowId);
    form->addInt("tw_id", m_nWork);
}

// The user data comes back as the callback's last argument, where the cursor, the like direction
// or the likers ticket is read. Without a client nothing is sent and the result is false.
bool vqClassMomentsDakaCell::post(const char* path, vqHttpParams* form, SEL_HttpResponse callback,
                                  void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    return client && client->PostForm(path, this, callback, userData, true, form);
}

// A null reply fails, and so does one without a "code", because the default is -1.
bool vqClassMomentsDakaCell::Succeeded(vqJson* reply) {
    return reply && reply->getInt("code", -1) == 0;
}

// The page number is ignored: m_nCursor alone says where to go on, with 0 for the start. It is
// also sent as user data so that the reply can be matched to it.
void vqClassMomentsDakaCell::loadComments(int) {
    vqHttpParams form;
    addIds(&form);
    form.addInt("_id", m_nCursor);
    form.addInt("top", kCommentPage);
    post(kCommentListPath, &form, httpresponse_selector(vqClassMomentsDakaCell::onCommentsLoaded),
         reinterpret_cast<void*>(static_cast<intptr_t>(m_nCursor)));
}

void vqClassMomentsDakaCell::onCommentsLoaded(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    // A page asked after another cursor (a reload meanwhile) is not this list's next page.
    if (!Succeeded(reply) || reinterpret_cast<intptr_t>(userData) != m_nCursor)
        return;
    // A first page replaces the list. The stored comments are removed only now that a good reply
    // is here, so a failed reload leaves them in place.
    if (m_nCursor == 0) {
        m_nPage = 0;
        m_item->remove("comment", true);
    }
    int appended = 0;
    std::vector<vqJsonNode*>* comments = reply->getArray("v1");
    size_t read = 0;
    for (vqJsonNode* node : comments ? *comments : std::vector<vqJsonNode*>()) {
        if (++read > kMaxCommentsAReply)
            break;
        vqJson* comment = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const std::string text = comment ? comment->getString("cont", "") : "";
        // A comment without text neither moves the cursor nor counts as loaded. Ids 7, 9 and 12
        // with no text in 9 append two comments and leave the cursor at 12.
        if (text.empty())
            continue;
        const int64_t id = vqClassFeed::IdOf(comment, "_id");
        appendComment(vqClassFeed::IdOf(comment, "room_content_id"), vqClassFeed::IdOf(comment, "vq_user_id"),
                      id, text, comment->getString("in_time", ""),
                      vqClassFeed::IdOf(comment, "vq_to_user_id"));
        // Moving the cursor also makes a second reply to the same request stale, so a page asked
        // for twice is not appended twice.
        m_nCursor = static_cast<int>(id);
        ++appended;
    }
    // Comments are counted here, not pages: replies bringing 20 and then 5 texts give 25, which is
    // measured against the total in "v2".
    m_nPage += appended;
    const int total = std::max(0, reply->getInt("v2", 0));
    // Counts() returns m_pBasic, so the new total is stored there before the comments are shown.
    m_pBasic->setInt("cnt_comment", total);
    // A page that brings nothing ends the list: the same request would bring nothing again.
    m_nPageCount = appended == 0 ? m_nPage : total;
    showLoadedComments();
}

bool vqClassMomentsDakaCell::postComment(const std::string& typed) {
    vqHttpParams form;
    form.addInt("t_id", m_nTask);
    form.addInt("m_id", m_nAuthorId);
    form.addInt("q_id", m_nRowId);
    form.addInt("tw_id", m_nWork);
    form.add("object_id", m_strCommentId.c_str());
    form.add("cont", typed.c_str());
    // A plain comment is sent with user 0, even if m_nReplyUser still holds someone from an
    // earlier reply.
    form.addInt("to_user_id", m_bReplyMode ? m_nReplyUser : 0);
    return post(kCommentSendPath, &form, httpresponse_selector(vqClassMomentsDakaCell::onCommentSent));
}

void vqClassMomentsDakaCell::reloadAfterChange() {
    m_bReplyMode = false;
    m_bInputOpen = false;
    if (m_pEdit)
        m_pEdit->SetText("");
    // The cursor must be 0 before loadComments sends it. The change also makes replies to later
    // pages still under way stale.
    m_nCursor = 0;
    loadComments(0);
}

void vqClassMomentsDakaCell::onCommentSent(int status, vqHttpResponse* response, void*) {
    // The flag and the waiting box are cleared before the result is looked at, so a failed send
    // leaves neither behind. The typed text stays in the edit on failure, since only
    // reloadAfterChange empties it.
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_share_addcommentfail"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    if (!Succeeded(reply)) {
        Toast("@msg_classspace_addgoodfailed");
        return;
    }
    reloadAfterChange();
}

bool vqClassMomentsDakaCell::postCommentDelete() {
    vqHttpParams form;
    form.addInt("q_id", m_nRowId);
    form.addInt("t_id", m_nTask);
    // m_nSelected names the comment to delete; the other ids name the check-in it belongs to.
    form.addInt("_id", m_nSelected);
    form.addInt("tw_id", m_nWork);
    return post(kCommentDeletePath, &form, httpresponse_selector(vqClassMomentsDakaCell::onCommentDeleted));
}

void vqClassMomentsDakaCell::onCommentDeleted(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    if (!reply)
        return;
    if (!Succeeded(reply)) {
        Toast("@msg_classspace_addgoodfailed");
        return;
    }
    // The whole list is loaded again from the start instead of taking out one row, which also
    // brings the total up to date.
    reloadAfterChange();
}

bool vqClassMomentsDakaCell::postLike() {
    vqHttpParams form;
    addIds(&form);
    // A checked box means the tap takes the like back; an unchecked or missing box sends a like.
    // Both requests share one callback, so the direction goes along as user data.
    if (m_pLikeBox && m_pLikeBox->checked)
        return post(kUnlikePath, &form, httpresponse_selector(vqClassMomentsDakaCell::onLikeReply),
                    reinterpret_cast<void*>(kUnlike));
    form.addInt("to_user_id", m_nAuthorId);
    form.add("object_id", m_strCommentId.c_str());
    return post(kLikePath, &form, httpresponse_selector(vqClassMomentsDakaCell::onLikeReply),
                reinterpret_cast<void*>(kLike));
}

void vqClassMomentsDakaCell::onLikeReply(int status, vqHttpResponse* response, void* userData) {
    m_bLiking = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        Toast("@msg_share_addgoodfail");
        return;
    }
    if (!Succeeded(reply)) {
        Toast("@msg_classspace_addgoodfailed");
        return;
    }
    const intptr_t change = reinterpret_cast<intptr_t>(userData);
    // The count is not read from the reply but moved by one from the stored value. This has to
    // come before updateCounts so that the new number is shown.
    m_pBasic->setInt("cnt_thumbe", AdjustedCount(m_pBasic->getInt("cnt_thumbe", 0), change));
    updateCounts();
    loadLikes();
}

// Each call takes a new ticket, so when several requests overlap only the reply to the latest one
// is shown.
void vqClassMomentsDakaCell::loadLikes() {
    vqHttpParams form;
    form.addInt("tw_id", m_nWork);
    form.addInt("t_id", m_nTask);
    form.addInt("q_id", m_nRowId);
    post(kLikersPath, &form, httpresponse_selector(vqClassMomentsDakaCell::onLikesLoaded), NextLikesTicket());
}

void vqClassMomentsDakaCell::onLikesLoaded(int status, vqHttpResponse* response, void* ticket) {
    if (!IsLatestLikesTicket(ticket))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    // A failed reply or one without "v1" leaves the shown likers alone. A "v1" that is present but
    // empty goes on and shows an empty list.
    if (!Succeeded(reply) || !reply->getArray("v1"))
        return;
    std::vector<int> likers;
    reply->getIntVector("v1", &likers);
    showLikers(likers);
}
