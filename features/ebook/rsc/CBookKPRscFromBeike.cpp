/*
 * Fetches lesson preparations and turns their items into resources. Load sends the query that
 * SetQuery prepared, OnList walks the records of the reply, and ConvertContent parses each
 * record's content text into a group of its own. On the way each element is rewritten into the
 * field names that CBookRscBase::CreateFromJson is given. SetQuery belongs before Load, since the
 * request is built from its ids and origin. A request that cannot be sent or read still ends in
 * FinishQueryLoad, so the listener is told either way.
 */
#include "features/ebook/rsc/CBookKPRscFromBeike.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The preparation item's element in the resource form of that kind (0 skips it).
int ElementKind(int itemType) {
    // Types 1 to 3 all become documents. Type 8 does not reach this point, because ConvertContent
    // handles tests first, and an unknown type gives 0, which drops the item's elements.
    switch (itemType) {
        case 4:
            return CBookRscBase::kVideo;
        case 5:
            return CBookRscBase::kAudio;
        case 6:
            return CBookRscBase::kImage;
        case 1:
        case 2:
        case 3:
            return CBookRscBase::kDocument;
        default:
            return 0;
    }
}

// A missing source key writes nothing, so the target form lacks the key too instead of holding an
// empty value. Whatever is not a string is carried over as a number.
void Copy(vqJson& from, const char* fromKey, vqJson& to, const char* toKey) {
    if (vqJsonNode* node = from.findNode(fromKey, false)) {
        if (node->kind == vqJsonNode::kString)
            to.setString(toKey, node->text ? node->text : "");
        else
            to.setDouble(toKey, node->getNumberAsDouble());
    }
}

// The form CBookRscBase reads, from a preparation's element.
void ToResourceForm(vqJson& element, int kind, vqJson& out) {
    out.setInt("medtype", kind);
    Copy(element, "name", out, "name");
    Copy(element, "res", out, "rsc");
    if (kind == CBookRscBase::kVideo || kind == CBookRscBase::kImage) {
        Copy(element, "width", out, "w");
        Copy(element, "height", out, "h");
    }
    if (kind == CBookRscBase::kVideo || kind == CBookRscBase::kAudio)
        Copy(element, "duration", out, "d");
    // The poster has no size of its own in the source, so it takes the video's: 1280 by 720 yields
    // w and pw 1280, h and ph 720.
    if (kind == CBookRscBase::kVideo) {
        Copy(element, "poster", out, "preview");
        Copy(element, "width", out, "pw");
        Copy(element, "height", out, "ph");
    }
}

}  // namespace

CBookKPRscFromBeike* CBookKPRscFromBeike::create() {
    auto* list = new CBookKPRscFromBeike();
    list->autorelease();
    return list;
}

CBookKPRscFromBeike::CBookKPRscFromBeike() {
    origin = kTeacherPreparation;
}

bool CBookKPRscFromBeike::CopyFrom(const CBookKPRsc* other) {
    if (!CBookKPRsc::CopyFrom(other))
        return false;
    // Another kind of list has no teacher or school to give, so the ids here then stay as they
    // were.
    if (const auto* query = dynamic_cast<const CBookKPRscFromBeike*>(other)) {
        teacherId = query->teacherId;
        schoolId = query->schoolId;
    }
    return true;
}

bool CBookKPRscFromBeike::SetQuery(uint64_t indexId, int teacher, int school) {
    // Compares whether each id is set, not the ids themselves: (5, 0) and (0, 7) pass, (0, 0) and
    // (5, 7) are refused before any field has changed.
    if ((teacher != 0) == (school != 0))
        return false;
    id = indexId;
    teacherId = teacher;
    schoolId = school;
    origin = teacher ? kTeacherPreparation : kSchoolPreparation;
    return true;
}

bool CBookKPRscFromBeike::Load() {
    // One request at a time; FinishQueryLoad clears the flag again.
    if (requested)
        return false;
    vqJson body;
    body.setInt("QueryType", origin == kTeacherPreparation ? 0 : 1);
    if (teacherId)
        body.setInt("TeacherId", teacherId);
    body.setInt("PageSize", pageSize);
    // Just the first page is asked for, so a chapter yields at most pageSize records if the server
    // keeps to it, 20 unless the field was changed.
    body.setInt("PageIndex", 1);
    body.setInt64("index_id", static_cast<int64_t>(id));
    CVQHttpClient* client = EbookApiClient();
    // Without a client or a sent request no reply will come, so the load is finished here: the
    // event fires before Load returns false, and the caller must be ready for that.
    if (!client ||
        !client->RequestJsonBody("/preparation/Resource/GetList", this,
                                 httpresponse_selector(CBookKPRscFromBeike::OnList), nullptr, true, &body)) {
        FinishQueryLoad();
        return false;
    }
    requested = true;
    return true;
}

void CBookKPRscFromBeike::OnList(int status, vqHttpResponse* response, void*) {
    // A failed check gives null, which passes down through data and records, so each kind of
    // failure ends in the same finish without a record.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* records = data ? data->getArray("Data") : nullptr;
    if (records) {
        // The cap bounds the work even if the reply holds more records than the page size asked
        // for.
        for (size_t i = 0; i < records->size() && i < kMaxRecords; ++i) {
            vqJson* record = (*records)[i]->getObject();
            const char* content = record ? record->getString("content", "") : "";
            if (!*content)
                continue;
            CBookRscMainInfo* from = CBookRscMainInfo::create();
            // A record whose details cannot be read still has its content converted; its resources
            // then get a null origin and its group the general name.
            ConvertContent(content, from->ParseJson(*record, true) ? from : nullptr);
        }
    }
    FinishQueryLoad();
}

// Names the group after the author and the day in the device's time zone, or by a general text
// when the author or time is missing.
std::string CBookKPRscFromBeike::GroupName(const CBookRscMainInfo* from) const {
    if (!from || !from->authorId || !from->recordTime)
        return GetRscString("@ctb_rsc_beike", "");
    const time_t when = static_cast<time_t>(from->recordTime);
    struct tm local = {};
    localtime_r(&when, &local);
    char date[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03.
    std::snprintf(date, sizeof(date), "(%04d-%02d-%02d)", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return GetNameServices().GetDisplayName(from->authorId, false, true, nullptr) + date;
}

void CBookKPRscFromBeike::ConvertContent(const char* text, CBookRscMainInfo* from) {
    vqJson parsed;
    // The null key asks for the root itself, as the text is an array and not an object with
    // members.
    std::vector<vqJsonNode*>* items = text && parsed.parse(text) ? parsed.getArray(nullptr) : nullptr;
    if (!items)
        return;
    // Each preparation is a group of its own, joining the list only once it holds a resource.
    CBookKPRscGroup* group = CBookKPRscGroup::create(CBookKPRscGroup::kPreparation);
    // Named before the loop, because each resource takes its kind label from this name.
    group->name = GroupName(from);
    for (vqJsonNode* node : *items) {
        vqJson* item = node->getObject();
        std::vector<vqJsonNode*>* content = item ? item->getArray("content") : nullptr;
        if (!content || content->empty())
            continue;
        int type = item->getInt("type", 0);
        // A test's content is a list of numeric ids, not of objects, and the whole item becomes
        // one resource: 11, 12 and 13 give one test with three ids, where a video item with three
        // elements gives three videos.
        if (type == 8) {
            vqJson form;
            form.setInt("medtype", CBookRscBase::kTest);
            form.setString("note", GetRscString("@ctb_rsc_test", ""));
            std::vector<int64_t> ids;
            for (vqJsonNode* id : *content)
                ids.push_back(id->getNumberAsInt64());
            form.addInt64Vector("list", &ids);
            if (CBookRscBase* test = CBookRscBase::CreateFromJson(form, false)) {
                test->SetOrigin(from);
                group->AddUnique(test);
            }
            continue;
        }
        // A type 1 item marked "pic" holds pictures, so it is moved to type 6 and its elements
        // become images rather than documents.
        if (type == 1 && std::strcmp(item->getString("subType", ""), "pic") == 0)
            type = 6;
        const int kind = ElementKind(type);
        for (vqJsonNode* elementNode : *content) {
            // With kind 0 the element is left null, so an item of unknown type passes through
            // without adding anything.
            vqJson* element = kind ? elementNode->getObject() : nullptr;
            if (!element)
                continue;
            vqJson form;
            ToResourceForm(*element, kind, form);
            CBookRscBase* rsc = CBookRscBase::CreateFromJson(form, false);
            if (!rsc)
                continue;
            rsc->SetKindLabel(group->name.c_str());
            rsc->SetOrigin(from);
            group->AddUnique(rsc);
        }
    }
    if (group->GetResources().empty())
        return;
    // Added directly and not through FindGroup, which would return the first preparation's group
    // and merge them all into it.
    AddGroup(group);
}
