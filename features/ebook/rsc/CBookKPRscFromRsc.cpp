/*
 * Sends a query to the resource centre and turns the replies into grouped resources. Load posts
 * the query, and OnList reads each record that already has content and asks for the detail of the
 * others, which OnDetail feeds through the same AddRecord. AddRecord picks the old or new
 * converter by the shape of the content, and both place files into groups by file type, entry type
 * or member word. All resources of a record share one origin object. A counter of open requests
 * decides when FinishQueryLoad runs, so the list is complete only after the last detail reply.
 */
#include "features/ebook/rsc/CBookKPRscFromRsc.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

using Group = CBookKPRscGroup;

// A number or a numeric text.
int NumberOf(vqJsonNode* node) {
    // A missing node gives 0, and so does text that does not start with a number.
    // ConvertNewContent takes 0 as no type and skips the entry.
    if (!node)
        return 0;
    if (node->kind == vqJsonNode::kString)
        return node->text ? std::atoi(node->text) : 0;
    return static_cast<int>(node->getNumberAsInt64());
}

// Media elements without their facts get the ones a player copes with.
void FillDefaults(vqJson& element, int kind) {
    // Only a missing member is filled in; a stored duration of 0 stays.
    if ((kind == CBookRscBase::kAudio || kind == CBookRscBase::kVideo) && !element.findNode("d", false))
        element.setInt("d", 1000);
    if ((kind == CBookRscBase::kImage || kind == CBookRscBase::kVideo) &&
        (!element.findNode("w", false) || !element.findNode("h", false))) {
        // Width and height are replaced as a pair when either is missing, so a known width is
        // never combined with a made-up height: w 1920 without h becomes 640 by 480.
        element.setInt("w", 640);
        element.setInt("h", 480);
    }
}

// The kind selects the resource class and the group selects the list it is shown in. The two are
// independent: a document can land in the plan, slides, test, extra or flash group.
struct Placement {
    int kind;
    int group;
};

// Where an old-form "sucai" file goes by its kind; kind 0 skips it.
Placement SucaiPlacement(const char* rsc) {
    // The case numbers are the codes GetFileTypeByExt returns, not resource kinds or group types.
    // A code not listed here drops the file.
    switch (GetFileTypeByExt(rsc)) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 30:
            return {CBookRscBase::kDocument, Group::kExtra};
        case 10:
            return {CBookRscBase::kImage, Group::kImage};
        case 11:
            return {CBookRscBase::kAudio, Group::kAudio};
        case 12:
            return {CBookRscBase::kVideo, Group::kVideo};
        case 20:
            return {CBookRscBase::kDocument, Group::kFlash};
        default:
            return {0, 0};
    }
}

// Where a new-form entry's element goes; kind 0 skips it.
Placement EntryPlacement(int type, const char* rsc) {
    // This must come before the checks below. An entry of type 700 whose file has type code 12 is
    // handled as 802 and becomes a video; with another file it stays 700 and becomes a plan
    // document.
    if (type == 700 && GetFileTypeByExt(rsc) == 12)
        type = 802;
    if (type == 802)
        return GetFileTypeByExt(rsc) == 20 ? Placement{CBookRscBase::kDocument, Group::kExtra}
                                           : Placement{CBookRscBase::kVideo, Group::kVideo};
    if (type == 100)
        return {CBookRscBase::kDocument, Group::kSlides};
    if (type == 200 || type == 300 || type == 400 || type == 600 || type == 700)
        return {CBookRscBase::kDocument, Group::kPlan};
    if (type == 801)
        return {CBookRscBase::kAudio, Group::kAudio};
    if (type == 803)
        return {CBookRscBase::kImage, Group::kImage};
    if (type == 804)
        return {CBookRscBase::kDocument, Group::kExtra};
    if (type >= 900 && type <= 911)
        return {CBookRscBase::kDocument, Group::kTest};
    if (type >= 1001 && type <= 1008)
        return {CBookRscBase::kVideo, Group::kVideo};
    return {0, 0};
}

}  // namespace

CBookKPRscFromRsc* CBookKPRscFromRsc::create() {
    auto* list = new CBookKPRscFromRsc();
    list->autorelease();
    return list;
}

CBookKPRscFromRsc::CBookKPRscFromRsc() {
    origin = kResourceCentre;
}

CBookKPRscFromRsc::~CBookKPRscFromRsc() {
    for (CBookRscMainInfo* record : m_records)
        record->release();
}

// The base copy decides success. The area, sort and extra values are taken over only from another
// list of this class; with a different source they keep their present values.
bool CBookKPRscFromRsc::CopyFrom(const CBookKPRsc* other) {
    if (!CBookKPRsc::CopyFrom(other))
        return false;
    owner = other->owner;
    if (const auto* query = dynamic_cast<const CBookKPRscFromRsc*>(other)) {
        areaType = query->areaType;
        areaId = query->areaId;
        sortType = query->sortType;
        extra = query->extra;
    }
    return true;
}

int CBookKPRscFromRsc::GetSourceCode() const {
    // An owner outranks the area: owner 5 with area type 3 gives 6, not 11. Without an owner, area
    // types not listed give 3.
    if (owner)
        return 6;
    switch (areaType) {
        case 1:
            return 7;
        case 3:
            return 11;
        case 5:
            return 10;
        case 6:
            return 9;
        case 7:
            return 8;
        default:
            return 3;
    }
}

// Forgetting the records also empties what IsKnown compares with, so the same resource ids can be
// added again by a later load.
bool CBookKPRscFromRsc::Clear() {
    CBookKPRsc::Clear();
    for (CBookRscMainInfo* record : m_records)
        record->release();
    m_records.clear();
    return true;
}

bool CBookKPRscFromRsc::SetQuery(uint64_t startIndex, int ownerId, int type, int area, int sort,
                                 int extraValue) {
    id = startIndex;
    owner = ownerId;
    areaType = type;
    areaId = area;
    sortType = sort;
    extra = extraValue;
    return true;
}

bool CBookKPRscFromRsc::Load() {
    // A list that has already sent its query refuses a second one, so two sets of replies never
    // share the one request counter.
    if (requested)
        return false;
    vqJson body;
    // Zero stands for "not set" in these fields, and such a field is left out of the body instead
    // of being sent as 0.
    if (id)
        body.setInt64("StartIndex", static_cast<int64_t>(id));
    if (areaType)
        body.setInt("AreaType", areaType);
    if (areaId)
        body.setInt("AreaId", areaId);
    if (sortType)
        body.setInt("SortType", sortType);
    if (owner) {
        body.setInt("UserId", owner);
        body.setInt("ActType", 5);
        body.setBool("isMyself", true);
    }
    body.setInt("pageSize", pageSize);
    // One page is asked for, so a load brings at most what the server returns for pageSize
    // records.
    body.setInt("pageIndex", 1);
    const char* path = owner ? "/resc/v2/User/GetUserResListYun" : "/resc/v2/Resource/GetResList";
    CVQHttpClient* client = EbookApiClient();
    if (!client || !client->RequestJsonBody(path, this, httpresponse_selector(CBookKPRscFromRsc::OnList),
                                            nullptr, true, &body)) {
        // The load is finished here because no reply will arrive to do it; requested stays unset.
        FinishQueryLoad();
        return false;
    }
    requested = true;
    return true;
}

void CBookKPRscFromRsc::OnList(int status, vqHttpResponse* response, void*) {
    // The list request itself counts as one until the end of this method. Without that, a detail
    // reply arriving during the loop could bring the counter to 0 and finish the load early.
    m_nOutstanding = 1;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* records = data ? data->getArray("LstResource") : nullptr;
    CVQHttpClient* client = EbookApiClient();
    if (records) {
        // The cap bounds the detail requests as well as the records, whatever the server sends.
        const size_t count = std::min(records->size(), kMaxRecords);
        for (size_t i = 0; i < count; ++i) {
            vqJson* record = (*records)[i]->getObject();
            // AddRecord also returns true for a resource already known, so a duplicate causes no
            // detail request.
            if (!record || AddRecord(*record))
                continue;
            const int resourceId = record->getInt("res_id", 0);
            if (resourceId && client &&
                client->PostForm(
                    ("/resc/v2/Resource/GetResDetail?resId=" + std::to_string(resourceId)).c_str(), this,
                    httpresponse_selector(CBookKPRscFromRsc::OnDetail), nullptr))
                ++m_nOutstanding;
        }
    }
    // Reached on a failed or empty reply too; the counter then goes from 1 to 0 and the load ends
    // with no records.
    FinishRequest();
}

void CBookKPRscFromRsc::OnDetail(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    // The result of AddRecord is ignored: a detail still without content is dropped and not asked
    // for again. The request is counted off in either case.
    if (vqJson* record = reply ? reply->getObjectPath("data", "Resource", false) : nullptr)
        AddRecord(*record);
    FinishRequest();
}

void CBookKPRscFromRsc::FinishRequest() {
    // With three details accepted the counter stands at 4. The end of OnList makes it 3, and the
    // third detail reply makes it 0 and finishes the load once.
    if (--m_nOutstanding > 0)
        return;
    m_nOutstanding = 0;
    FinishQueryLoad();
}

bool CBookKPRscFromRsc::IsKnown(int resourceId) const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const CBookRscMainInfo* record) { return record->resourceId == resourceId; });
}

bool CBookKPRscFromRsc::AddRecord(vqJson& record) {
    CBookRscMainInfo* origin = CBookRscMainInfo::create();
    if (!origin->ParseJson(record, false))
        return false;
    // Checked before the content, so a known record returns true even when it has none.
    if (IsKnown(origin->resourceId))
        return true;
    vqJsonNode* node = record.findNode("content", false);
    if (!node || node->kind == vqJsonNode::kNull)
        return false;
    // Declared outside the branch because entries and object may point into it while the
    // converters run.
    vqJson parsed;
    vqJson* object = node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
    std::vector<vqJsonNode*>* entries = node->kind == vqJsonNode::kArray ? node->getArray() : nullptr;
    // Content may also arrive as JSON text. An array in it goes to the new form, anything else to
    // the old. Text that does not parse leaves both pointers null, and the record is kept without
    // resources.
    if (node->kind == vqJsonNode::kString && node->text && parsed.parse(node->text)) {
        entries = parsed.getArray(nullptr);
        object = entries ? nullptr : &parsed;
    }
    if (object && record.getInt("is_old", 0))
        ConvertOldContent(*object, record, origin);
    else if (entries)
        ConvertNewContent(*entries, origin);
    origin->retain();
    m_records.push_back(origin);
    return true;
}

void CBookKPRscFromRsc::AddBuilt(vqJson& element, int kind, int groupType, bool nameFromPath,
                                 CBookRscMainInfo* origin) {
    // The kind has to be written first, since CreateFromJson chooses the class by "medtype".
    element.setInt("medtype", kind);
    FillDefaults(element, kind);
    CBookRscBase* rsc = CBookRscBase::CreateFromJson(element, nameFromPath);
    if (!rsc)
        return;
    rsc->SetOrigin(origin);
    CBookKPRscGroup* group = FindGroup(groupType, true);
    rsc->SetKindLabel(group->name.c_str());
    // A resource whose file is already in the group is not added again.
    group->AddUnique(rsc);
}

void CBookKPRscFromRsc::ConvertOldContent(vqJson& content, vqJson& record, CBookRscMainInfo* origin) {
    // Content without "weike" is read again from the record's "summary" text. Its "video" member
    // is renamed so that the loop below treats it like any other "weike".
    if (!content.findNode("weike", false)) {
        content.parse(record.getString("summary", ""));
        if (vqJsonNode* video = content.findNode("video", false))
            video->setKey("weike");
    }
    static const struct {
        const char* word;
        int group;
    } kDocMembers[] = {{"jiaoan", Group::kPlan}, {"kejian", Group::kSlides}, {"shijuan", Group::kTest}};
    for (int i = 0; vqJsonNode* member = content.getNodeAt(i); ++i) {
        const char* word = member->key;
        vqJson* object = member->kind == vqJsonNode::kObject ? member->getObject() : nullptr;
        if (!word || !object)
            continue;
        // For these two words the member itself is the video element; the other words hold their
        // elements in a "doclist".
        if (!strcasecmp(word, "weike") || !strcasecmp(word, "liti")) {
            object->setInt("medtype", CBookRscBase::kVideo);
            FillDefaults(*object, CBookRscBase::kVideo);
            if (CBookRscBase* rsc = CBookRscBase::CreateFromJson(*object, true)) {
                rsc->SetKindLabel(GetRscString("@ctb_rsc_video", ""));
                rsc->SetOrigin(origin);
                FindGroup(Group::kVideo, true)->AddUnique(rsc);
            }
            continue;
        }
        std::vector<vqJsonNode*>* docs = object->getArray("doclist");
        if (!docs)
            continue;
        const bool sucai = !strcasecmp(word, "sucai");
        // Group types start at 1, so 0 can mean that the word is none of the three document words.
        int docGroup = 0;
        for (const auto& doc : kDocMembers) {
            if (!strcasecmp(word, doc.word))
                docGroup = doc.group;
        }
        if (!sucai && !docGroup)
            continue;
        for (vqJsonNode* node : *docs) {
            vqJson* element = node->getObject();
            const char* rsc = element ? element->getString("rsc", "") : "";
            if (!*rsc)
                continue;
            // Under "sucai" each file is placed by its own type; under the other words the member
            // decides and every file is a document.
            const Placement place =
                sucai ? SucaiPlacement(rsc) : Placement{CBookRscBase::kDocument, docGroup};
            if (place.kind)
                AddBuilt(*element, place.kind, place.group, false, origin);
        }
    }
}

void CBookKPRscFromRsc::ConvertNewContent(std::vector<vqJsonNode*>& entries, CBookRscMainInfo* origin) {
    for (vqJsonNode* node : entries) {
        vqJson* entry = node->getObject();
        // The type belongs to the entry and applies to its whole "doclist", though EntryPlacement
        // may still place two files of one entry differently.
        const int type = entry ? NumberOf(entry->findNode("type", false)) : 0;
        std::vector<vqJsonNode*>* docs = type ? entry->getArray("doclist") : nullptr;
        if (!docs)
            continue;
        for (vqJsonNode* doc : *docs) {
            vqJson* element = doc->getObject();
            if (!element)
                continue;
            const Placement place = EntryPlacement(type, element->getString("rsc", ""));
            if (place.kind)
                AddBuilt(*element, place.kind, place.group, true, origin);
        }
    }
}
