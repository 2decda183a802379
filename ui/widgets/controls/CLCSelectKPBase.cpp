/*
 * Keeps a selection of course, version, volume, chapter and section, and loads the lists behind it
 * on demand into a catalogue shared by the pickers. A click shows a level's menu from the
 * catalogue or requests the list first; the choice then restores the deeper levels, refreshes the
 * rows, saves and fires an event. Building runs a second path, which checks the held choices one
 * level at a time with background requests. Both kinds of request are entered in pending under a
 * number, and their replies arrive at OnLevelReply, which hands the background ones to
 * OnPrefetchReply.
 */
#include "ui/widgets/controls/CLCSelectKPBase.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/controls/vqKpCatalogue.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kNoticeText{255, 255, 255};
constexpr ccColor3B kNoticeBack{3, 157, 149};
constexpr ccColor3B kMenuFill{15, 132, 126};
constexpr ccColor3B kRowColour{80, 80, 80};
// What each level of the tree asks the resource service, and says when it has nothing.
constexpr const char* kLevelItems[] = {"", "book_version", "vol", "unit", "section"};
constexpr const char* kNoDataKeys[] = {"", "@lc_kp_noversion", "@lc_kp_novolume", "@lc_kp_nochapter",
                                       "@lc_kp_nosection"};
// Indexed by the parent level; a section is never a parent, so four entries are enough.
constexpr const char* kLevelParams[] = {"course", "book_version", "vol", "unit"};
constexpr const char* kSavedKeys[] = {"", "version", "volume", "chapter", "section"};
constexpr int kFirstStageCourse = 1;

// The school stage of a course id, by the blocks of 10000 ids; 0 for none.
int StageOfCourse(int course) {
    // The index is the id divided by 10000: course 20005 falls in block 2 and gives stage 4. Ids
    // of 1 or less, and blocks beyond the table such as 1001 for the tree courses, give 0.
    constexpr int kStages[] = {1, 2, 4, 16, 8, 32};
    if (course <= kFirstStageCourse)
        return 0;
    const int block = course / 10000;
    return block < static_cast<int>(std::size(kStages)) ? kStages[block] : 0;
}

}  // namespace

CLCSelectKPBase::CLCSelectKPBase() {
    notSelectedText = GetRscString("@lc_kp_notselected");
}

CLCSelectKPBase::~CLCSelectKPBase() {
    // Requests carry a plain pointer to this picker, so they are cancelled before it goes away; a
    // later reply would otherwise call a destroyed object.
    if (CVQHttpClient* client = GetApiServerServices().GetApiClient())
        client->CancelRequestsOf(this);
}

CLCSelectKPBase* CLCSelectKPBase::Create(const char* format, int course, float size, int version, int volume,
                                          int chapter, int section) {
    CLCSelectKPBase* picker = course >= CLCSelectKP::kTreeCourseStart
                                  ? static_cast<CLCSelectKPBase*>(CLCSelectKPExt::create())
                                  : CLCSelectKP::create();
    if (format)
        picker->SetPathFormat(format);
    // The ids are set before Setup because Setup makes the row texts from them. The null section
    // name passed there gives no settings to read them from.
    picker->courseId = course;
    picker->versionId = version;
    picker->volumeId = volume;
    picker->chapterId = chapter;
    picker->sectionId = section;
    picker->Setup(nullptr, size, 0);
    return picker;
}

CLCSelectKPBase* CLCSelectKPBase::CreateForSelect(const char* section, int course, float size) {
    CLCSelectKPBase* picker = nullptr;
    if (course > 0) {
        picker = CLCSelectKPExt::create();
        picker->courseId = course;
    } else {
        picker = CLCSelectKP::create();
    }
    picker->manage = false;
    picker->editable = true;
    // Comes before Setup so that the rows are created with the "all" wording for levels without a
    // choice.
    picker->ResetAllLabel();
    return picker->Setup(section, size, 0) ? picker : nullptr;
}

bool CLCSelectKPBase::Setup(const char*, float, float) {
    return false;
}

void CLCSelectKPBase::BeginSetup(const char* section, float size, float width) {
    ResetBeforeInit();
    Init(size, width);
    normalColor = kRowColour;
    catalogueVersion = Catalogue().GetVersion();
    // A null name keeps the section set earlier.
    if (section)
        settingsSection = section;
}

std::string CLCSelectKPBase::FormatPath(const std::string& text) {
    if (pathFormat.empty())
        return text;
    std::string formatted;
    FormatRscString(&formatted, pathFormat.c_str(), text.c_str());
    return formatted;
}

vqKpCatalogue& CLCSelectKPBase::Catalogue() {
    return vqKpCatalogue::Shared();
}

int& CLCSelectKPBase::LevelId(int level) {
    switch (level) {
        case kCourse:
            return courseId;
        case kVersion:
            return versionId;
        case kVolume:
            return volumeId;
        case kChapter:
            return chapterId;
        default:
            return sectionId;
    }
}

// Entry 0 is the version and entry 3 the section; the course is not included, so a level's id sits
// at level - 1.
void CLCSelectKPBase::CurrentIds(int ids[4]) {
    for (int level = kVersion; level <= kSection; ++level)
        ids[level - 1] = LevelId(level);
}

void CLCSelectKPBase::ResetAllLabel() {
    notSelectedText = GetRscString("@labeltxt_common_all");
}

void CLCSelectKPBase::SetPathFormat(const char* format) {
    ForgetDynamicText(&pathFormat);
    pathFormat = format ? format : "";
    BindDynamicText(&pathFormat);
}

bool CLCSelectKPBase::SaveToJson(vqJson* json, const char* key) {
    // With a key the values go into a child object of that name, without one into the given object
    // itself. A null object makes the method return false.
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    const char* const keys[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};
    for (int level = kCourse; level <= kSection; ++level)
        if (LevelId(level) >= 0)
            target->setInt(keys[level], LevelId(level));
    target->setInt("type", typeCode);
    const int flags = GetSaveFlag();
    if (allowNoGap && (flags & 1))
        target->setInt("nogap", 1);
    if (flags & 2)
        target->setInt("nvi", 1);
    return true;
}

bool CLCSelectKPBase::IsEmpty() {
    for (int level = kCourse; level <= kSection; ++level)
        if (LevelId(level) != -1)
            return false;
    return true;
}

vqJson* CLCSelectKPBase::FindNode(int version, int volume, int chapter, int section) {
    const int ids[4] = {version, volume, chapter, section};
    return Catalogue().FindNode(courseId, ids);
}

std::string CLCSelectKPBase::GetCourseName() {
    return courseId >= 0 ? GetSubjectName(courseId) : notSelectedText;
}

std::string CLCSelectKPBase::GetLevelName(int level) {
    int ids[4];
    CurrentIds(ids);
    // Blanks the levels below the wanted one so that the lookup ends there: ids 7, 12, 30 and
    // level 2 become 7, 12, -1, -1, which names the volume.
    for (int deeper = level; deeper < 4; ++deeper)
        ids[deeper] = -1;
    vqJson* node = LevelId(level) >= 0 ? Catalogue().FindNode(courseId, ids) : nullptr;
    return node ? node->getString("name", "") : notSelectedText;
}

// Walks from the section upwards and returns the first chosen node the catalogue knows. A chosen
// level that is not loaded is passed over for its parent, down to the course name, or an empty
// text without a course.
std::string CLCSelectKPBase::GetSelectedName() {
    for (int level = kSection; level >= kVersion; --level) {
        if (LevelId(level) < 0)
            continue;
        int ids[4];
        CurrentIds(ids);
        for (int deeper = level; deeper < 4; ++deeper)
            ids[deeper] = -1;
        if (vqJson* node = Catalogue().FindNode(courseId, ids))
            return node->getString("name", "");
    }
    return courseId >= 0 ? GetCourseName() : std::string();
}

bool CLCSelectKPBase::IsSelectionValid() {
    if (courseId < 0)
        return false;
    int ids[4] = {-1, -1, -1, -1};
    // Each round adds one id, so every prefix of the path must exist. The walk ends at the first
    // level without a choice; a course alone is therefore valid.
    for (int level = kVersion; level <= kSection && LevelId(level) >= 0; ++level) {
        ids[level - 1] = LevelId(level);
        if (!Catalogue().FindNode(courseId, ids))
            return false;
    }
    return true;
}

int CLCSelectKPBase::GetGradeMask() {
    if (courseId < 0)
        return 0;
    // A volume found in the catalogue decides alone, even when it has no grade and gives 0. Only
    // without one does the course's stage supply the mask: course 20005 is stage 4 and gives
    // 0x1C0, bits 6 to 8.
    if (versionId > 0 && volumeId > 0)
        if (vqJson* volume = FindNode(versionId, volumeId, -1, -1))
            return volume->getInt("grade", 0);
    switch (StageOfCourse(courseId)) {
        case 1:
            return 0xF000;
        case 2:
            return 0x3F;
        case 4:
            return 0x1C0;
        case 16:
            return 0xE00;
        default:
            return 0;
    }
}

int CLCSelectKPBase::ReadSaved(int level) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    if (settingsSection.empty() || courseId <= 0 || !settings || level < kVersion || level > kSection)
        return -1;
    // The key holds the whole path above the level: course 20005, version 7, volume 12 give
    // "20005.7.12.chapter". Each parent thus remembers its own child, and a missing parent means
    // there is nothing to read.
    std::string key = std::to_string(courseId);
    for (int above = kVersion; above < level; ++above) {
        if (LevelId(above) < 0)
            return -1;
        key += "." + std::to_string(LevelId(above));
    }
    key += std::string(".") + kSavedKeys[level];
    return settings->getChildInt(settingsSection.c_str(), key.c_str(), -1);
}

void CLCSelectKPBase::ReadDeeperLevels(int level) {
    // Goes from top to bottom because each read builds its key from the level just restored. If
    // one comes back as -1, all levels below it become -1 too.
    for (int deeper = level + 1; deeper <= kSection; ++deeper)
        LevelId(deeper) = ReadSaved(deeper);
}

CCNode* CLCSelectKPBase::RowNode(int level) {
    const int row = level - FirstRowLevel();
    CClickListItem* item = row >= 0 && row < GetItemCount() ? GetItem(row) : nullptr;
    return item ? item->node : nullptr;
}

void CLCSelectKPBase::ShowNotice(const char* key) {
    ShowTouchClearMsg(GetMsgString(key), kNoticeText, kNoticeBack, nullptr, nullptr);
}

void CLCSelectKPBase::ShowMenu(CCObject* target, const std::vector<std::pair<std::string, int>>& entries,
                               int level, CCNode* anchor) {
    CLabelSelect* select = CLabelSelect::create();
    for (const auto& [text, value] : entries)
        select->AddLabel(text.c_str(), value);
    // The level travels as the handler's user data, which is how OnLevelSelected knows which menu
    // was used.
    select->SetHandlerRetained(target, event_selector(CLCSelectKPBase::OnLevelSelected),
                               reinterpret_cast<void*>(static_cast<intptr_t>(level)));
    select->Show(anchor, kMenuFill, 255);
}

void CLCSelectKPBase::ShowLevelMenu(int level, bool request) {
    int ids[4];
    CurrentIds(ids);
    // A null list means the level is not loaded yet, so it is requested. OnLevelReply calls again
    // with request false, so a list that is still absent cannot start an endless round of
    // requests.
    if (const auto nodes = Catalogue().LevelNodes(courseId, ids, level))
        ShowMenu(this, MenuEntries(*nodes), level, RowNode(level));
    else if (request)
        SendRequestUnderWaitingBox(level);
}

std::vector<std::pair<std::string, int>> CLCSelectKPBase::MenuEntries(
    const std::vector<vqKpCatalogue::Node>& nodes) {
    std::vector<std::pair<std::string, int>> entries{{notSelectedText, -1}};
    for (const vqKpCatalogue::Node& node : nodes)
        entries.emplace_back(node.name, node.id);
    return entries;
}

void CLCSelectKPBase::SendRequestUnderWaitingBox(int level) {
    // The box is shown only for a request that was really sent, since the reply is what hides it.
    if (SendLevelRequest(level, false))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Names the wanted list and then every parent: for the chapter level, item=unit with course=20005,
// book_version=7 and vol=12.
std::string CLCSelectKPBase::LevelUrl(int level) {
    std::string url = std::string("/resource/coursehandler.ashx?n=1&item=") + kLevelItems[level];
    for (int above = kCourse; above < level; ++above)
        url += std::string("&") + kLevelParams[above] + "=" + std::to_string(LevelId(above));
    return url;
}

bool CLCSelectKPBase::SendLevelRequest(int level, bool prefetch) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || courseId < 0)
        return false;
    // Keeps a copy of the ids at sending time, so the reply is stored under the parents it was
    // asked for and can be compared with the selection of that moment.
    LevelRequest request;
    request.level = level;
    request.course = courseId;
    CurrentIds(request.ids);
    request.prefetch = prefetch;
    // A running number goes with the request instead of a pointer to its data; a reply whose
    // number is no longer in pending is simply ignored.
    const intptr_t token = nextRequest++;
    if (!client->Request(LevelUrl(level).c_str(), this, httpresponse_selector(CLCSelectKPBase::OnLevelReply),
                         reinterpret_cast<void*>(token)))
        return false;
    pending[token] = request;
    return true;
}

// Compares only the course and the levels above the requested one. A changed choice at that level
// itself does not make the list outdated.
bool CLCSelectKPBase::IsCurrent(const LevelRequest& request) {
    if (request.course != courseId)
        return false;
    for (int above = kVersion; above < request.level; ++above)
        if (request.ids[above - 1] != LevelId(above))
            return false;
    return true;
}

// True means the shared catalogue was just emptied, and the callers then do not store this reply's
// data. A missing or non-integer version, or one equal to the catalogue's, gives false and leaves
// the contents alone.
bool CLCSelectKPBase::TakeVersion(vqJson* reply) {
    vqJsonNode* ver = reply->findNode("ver", false);
    if (!ver || (ver->kind != vqJsonNode::kInt && ver->kind != vqJsonNode::kInt64))
        return false;
    vqKpCatalogue& catalogue = Catalogue();
    const int version = reply->getInt("ver", 0);
    // The document's own version: a change empties the shared catalogue once, whichever picker sees it.
    if (version == catalogue.GetVersion()) {
        catalogueVersion = version;
        return false;
    }
    catalogue.Reset(version);
    catalogueVersion = version;
    return true;
}

void CLCSelectKPBase::OnLevelReply(int status, vqHttpResponse* response, void* userData) {
    auto it = pending.find(reinterpret_cast<intptr_t>(userData));
    if (it == pending.end())
        return;
    // Copied by value, because erasing the entry destroys the one the iterator points to.
    const LevelRequest request = it->second;
    pending.erase(it);
    // Background requests leave before the waiting box is touched, as they never showed one.
    if (request.prefetch) {
        OnPrefetchReply(request, status, response);
        return;
    }
    GetDialogServices().HideWaitingBox();
    // The result counts first: an error reply leaves the catalogue as it is.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    if (!reply)
        return;
    // After a reset the rows are refreshed instead of a menu being opened, and the user has to
    // click again.
    if (TakeVersion(reply)) {
        RefreshRows();
        return;
    }
    vqJsonNode* data = reply->findNode("data", false);
    if (!data) {
        OnLevelMissing(request);
        return;
    }
    if (!Catalogue().StoreLevel(request.course, request.ids, request.level, data)) {
        // Data that is no list, or a parent that left the catalogue meanwhile: nothing changes.
        if (data->kind != vqJsonNode::kArray)
            ShowNotice(kNoDataKeys[request.level]);
        return;
    }
    // The list is stored in any case, but the menu opens only if the parents are still the same;
    // otherwise it would offer children of a path no longer chosen.
    if (IsCurrent(request))
        ShowLevelMenu(request.level, false);
}

bool CLCSelectKPBase::OnLevelSelected(int id, void*, void* node, void* userData) {
    if (id != CNodeSelect::kChosen || !node)
        return false;
    const int level = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(node)->getUserData()));
    // Picking the value already held is accepted but does nothing, so no save and no event follow.
    if (level < kCourse || level > kSection || value == LevelId(level))
        return true;
    OnLevelChosen(level, value, static_cast<CCNode*>(node));
    return true;
}

// The event comes last, when the deeper levels are restored and the selection has been through
// RefreshRows, so a listener sees the finished state. Chapter and section, levels 3 and 4, share
// the event kEventCourse + 3.
void CLCSelectKPBase::OnLevelChosen(int level, int value, CCNode* node) {
    LevelId(level) = value;
    ReadDeeperLevels(level);
    RefreshRows();
    event.Fire(kEventCourse + std::min(level, 3), node, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

void CLCSelectKPBase::OnLevelMissing(const LevelRequest& request) {
    // The choice is dropped only if the reply still fits the selection, while the notice is shown
    // either way. With the level at -1, ReadDeeperLevels sets everything below it to -1.
    if (IsCurrent(request)) {
        LevelId(request.level) = -1;
        ReadDeeperLevels(request.level);
        RefreshRows();
    }
    ShowNotice(kNoDataKeys[request.level]);
}

std::string CLCSelectKPBase::RowText(int level) {
    return level == kCourse ? GetCourseName() : GetLevelName(level);
}

// Texts are set before Build so that it lays out the new ones, and the owning list is laid out
// afterwards because the height may have changed.
void CLCSelectKPBase::RefreshRows() {
    for (int row = 0; row < GetItemCount() && FirstRowLevel() + row <= kSection; ++row)
        SetItemText(row, RowText(FirstRowLevel() + row).c_str());
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
    SaveSelection();
}

void CLCSelectKPBase::SaveSelection() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    if (settingsSection.empty() || !settings)
        return;
    const char* section = settingsSection.c_str();
    settings->setChildInt(section, "courseid", courseId);
    std::string key = std::to_string(courseId);
    // Writes down to and including the first level without a choice: version 7 without a volume
    // stores "20005.version" = 7 and "20005.7.volume" = -1, then stops. Entries under other
    // versions are not touched, so going back to one of them brings its old choices back.
    for (int level = kVersion; level <= kSection && LevelId(level - 1) != -1; ++level) {
        settings->setChildInt(section, (key + "." + kSavedKeys[level]).c_str(), LevelId(level));
        key += "." + std::to_string(LevelId(level));
    }
    GetSettingsDocumentServices().SaveSettingsDocument();
}

std::vector<int> CLCSelectKPBase::SelectionKey() {
    return {courseId, versionId, volumeId, chapterId, sectionId};
}

// True means the rows can be shown now, false that a reply is awaited. Levels are checked from the
// top and only one request runs at a time; its reply calls Build, which leads to the check of the
// next level.
bool CLCSelectKPBase::CheckSelectedLevels() {
    if (prefetchPending)
        return false;
    // A selection whose check failed is not tried again until one of its five ids changes,
    // otherwise each build would send the same request again.
    if (courseId < 0 || failedSelection == SelectionKey())
        return true;
    int ids[4] = {-1, -1, -1, -1};
    for (int level = kVersion; level <= kSection && IsChecked(level); ++level) {
        ids[level - 1] = LevelId(level);
        if (Catalogue().FindNode(courseId, ids))
            continue;
        if (!SendLevelRequest(level, true)) {
            // Remembered as failed when it cannot be sent, and the picker goes on with the choices
            // it has.
            failedSelection = SelectionKey();
            return true;
        }
        prefetchPending = true;
        return false;
    }
    return true;
}

void CLCSelectKPBase::OnPrefetchReply(const LevelRequest& request, int status, vqHttpResponse* response) {
    // Cleared first, because the Build at the end checks the levels again and would otherwise stop
    // at this flag.
    prefetchPending = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    bool ok = reply && NormalizeReplyResult(reply) == 0;
    // A new catalogue version emptied the catalogue: the levels are checked again from the top, so the
    // selection is not taken for failed (the first check of a fresh client always meets a new version).
    const bool checkAgain = ok && TakeVersion(reply);
    vqJsonNode* data = ok && !checkAgain ? reply->findNode("data", false) : nullptr;
    // Data that is no list is a bad reply, not an answer that the node is gone.
    if (data && !Catalogue().StoreLevel(request.course, request.ids, request.level, data) &&
        data->kind != vqJsonNode::kArray)
        ok = false;
    if (checkAgain) {
        // Nothing is settled by this reply.
    } else if (!ok) {
        // A failed transfer or an error keeps the choices; they are checked again once they change.
        if (IsCurrent(request))
            failedSelection = SelectionKey();
    } else if (IsCurrent(request)) {
        int ids[4];
        CurrentIds(ids);
        for (int deeper = request.level; deeper < 4; ++deeper)
            ids[deeper] = -1;
        // The request was answered properly, so a node still not found is gone from the server's
        // list. This also covers a reply without data. The level and everything below it are
        // reset.
        if (!Catalogue().FindNode(courseId, ids)) {
            LevelId(request.level) = -1;
            ReadDeeperLevels(request.level);
        }
    }
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

bool CLCSelectKPBase::BuildRowsOrText(bool ready) {
    if (ready && editable) {
        // The names may have been loaded after the rows were added, so the texts are looked up
        // again at every build.
        for (int row = 0; row < GetItemCount() && FirstRowLevel() + row <= kSection; ++row)
            SetItemText(row, RowText(FirstRowLevel() + row).c_str());
        return CLCClickList::BuildContent();
    }
    // Outside editing this is the path text. While the check is running, an editable picker shows
    // the reading notice here as well instead of its rows.
    const std::string shown = ready ? ShownText() : GetRscString("@lc_kp_reading");
    // Height 0 leaves the label free to grow downwards as the text wraps at the content width.
    CCLabelTTF* label = CCLabelTTF::create(shown.c_str(), kControlFont, fontSize, CCSize(contentWidth, 0),
                                           kCCTextAlignmentLeft, false, false, kControlFontWeight);
    label->setColor(normalColor);
    label->setAnchorPoint(CCPointZero);
    addChild(label);
    contentNode = label;
    return true;
}
