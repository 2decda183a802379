/*
 * Turns one official document into the draft file's JSON and back, and fills it from an element of
 * the server's lists. Both sources share readContent for the nested body text and ReadScopes for
 * the receivers, while key names and fallback values differ. The receivers in scope then feed the
 * sign and read counts and the id lists, split by whether a receiver is an institution or a user.
 */
#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

namespace {

// "rel_type" of a document that an institution passed on to its readers.
constexpr int kTransferRelation = 2;

// A std::string must not be built from a null pointer, so a null text becomes empty.
std::string StringOf(vqJson& json, const char* key) {
    const char* text = json.getString(key, "");
    return text ? text : "";
}

// Receivers from an array of {id-key, "signer", type-key} objects; other elements are skipped.
std::vector<vqOfficialDocScope> ReadScopes(vqJson& in, const char* key, const char* idKey,
                                           const char* modeKey) {
    std::vector<vqOfficialDocScope> scopes;
    const vqJsonNode* node = in.findNode(key, false);
    if (!node || node->kind != vqJsonNode::kArray || !node->elements)
        return scopes;
    for (const vqJsonNode* element : *node->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!item)
            continue;
        vqOfficialDocScope scope;
        scope.scopeId = item->getInt(idKey, 0);
        scope.signer = item->getInt("signer", 0);
        scope.scopeMode = item->getInt(modeKey, 0);
        // An element without the id key reads as id 0 and is dropped here.
        if (scope.scopeId > 0)
            scopes.push_back(scope);
    }
    return scopes;
}

}  // namespace

void vqOfficialDocInfo::reset() {
    // The assignment below resets every field, so the sender kind is carried around it.
    const int32_t keptMode = scopeMode;
    *this = vqOfficialDocInfo();
    scopeMode = keptMode;
}

bool vqOfficialDocInfo::toDraftJson(vqJson& out) const {
    out.setInt("box_id", boxId);
    out.setInt("doc_id", docId);
    out.setInt("ref_doc_id", refDocId);
    out.setInt64("in_time", inTime);
    out.setInt("signer", signer);
    out.setInt("scope_mode", scopeMode);
    out.setInt("stand_area_id", standAreaId);
    out.setStdString("title", title);
    for (const vqOfficialDocScope& receiver : scope) {
        auto* item = new vqJson();
        item->setInt("scope_id", receiver.scopeId);
        item->setInt("signer", receiver.signer);
        item->setInt("scope_mode", receiver.scopeMode);
        // Without receivers the "scope" key is not written by this loop; ReadScopes takes a
        // missing key as no receivers.
        out.appendObjectToArray("scope", item, true);
    }
    vqJson content;
    content.setStdString("prefix", prefix);
    content.setStdString("cont", cont);
    content.setStdString("attach", attach);
    content.setStdString("tag", tag);
    std::string text;
    content.toString(&text);
    // The body is stored as JSON text inside a string, which readContent parses again on loading.
    out.setStdString("doc_cont", text);
    return true;
}

bool vqOfficialDocInfo::fromDraftJson(vqJson& in) {
    // Missing numbers read as 0 here, not as the -1 of a new record.
    boxId = in.getInt("box_id", 0);
    docId = in.getInt("doc_id", 0);
    refDocId = in.getInt("ref_doc_id", 0);
    inTime = in.getInt64("in_time", 0);
    signer = in.getInt("signer", 0);
    scopeMode = in.getInt("scope_mode", 0);
    standAreaId = in.getInt("stand_area_id", 0);
    title = StringOf(in, "title");
    scope = ReadScopes(in, "scope", "scope_id", "scope_mode");
    readContent(in.getString("doc_cont", ""));
    return true;
}

void vqOfficialDocInfo::readContent(const char* text) {
    vqJson content;
    // Empty and unparsable text both end in a cleared object, so the four fields become empty
    // instead of keeping values from an earlier read.
    if (!text || !*text || !content.parse(text))
        content.clear(true);
    prefix = StringOf(content, "prefix");
    cont = StringOf(content, "cont");
    attach = StringOf(content, "attach");
    tag = StringOf(content, "tag");
}

void vqOfficialDocInfo::readDocumentFields(vqJson& in) {
    // A missing number keeps the record's present value, whereas title, content and receivers are
    // replaced in any case.
    docId = in.getInt("doc_id", docId);
    inTime = in.getInt64("create_time", inTime);
    refDocId = in.getInt("ref_doc_id", refDocId);
    title = StringOf(in, "title");
    readContent(in.getString("content", ""));
    if (vqJson* source = in.getObject("src_inst", false)) {
        scopeMode = source->getInt("type", scopeMode);
        standAreaId = source->getInt("id", standAreaId);
    }
    scope = ReadScopes(in, "dest_insts", "id", "type");
}

bool vqOfficialDocInfo::fromServerJson(vqJson& in) {
    const vqJsonNode* infoNode = in.findNode("doc_info", false);
    vqJson* info = infoNode && infoNode->kind == vqJsonNode::kObject ? infoNode->getObject() : nullptr;
    if (!info) {
        readDocumentFields(in);
        relType = 0;
        return docId > 0;
    }
    readDocumentFields(*info);
    const int relation = in.getInt("rel_type", 0);
    // Shifted by one so that 0 stays free for elements without "doc_info": rel_type 2 becomes 3,
    // kTransferred, and a missing rel_type becomes 1.
    relType = relation + 1;
    // Has to follow readDocumentFields, which sets prefix from the document's own content.
    if (relation == kTransferRelation)
        prefix = GetRscString("@officialdoc_detail_transfer", "");
    if (vqJson* check = in.getObject("doc_check", false))
        signer = check->getInt("check_user", signer);
    return docId > 0;
}

// Only receivers of the asked kind are counted, but the total covers both kinds: with one signed
// bureau, one unsigned school and one user, institutions give done 1, notDone 1 and a return value
// of 3.
int vqOfficialDocInfo::countReceivers(bool institutions, int& done, int& notDone) const {
    done = 0;
    notDone = 0;
    for (const vqOfficialDocScope& receiver : scope) {
        if (receiver.isInstitution() != institutions)
            continue;
        if (receiver.signer > 0)
            ++done;
        else
            ++notDone;
    }
    return static_cast<int>(scope.size());
}

int vqOfficialDocInfo::countInstitutionSigns(int& done, int& notDone) const {
    return countReceivers(true, done, notDone);
}

int vqOfficialDocInfo::countUserReads(int& done, int& notDone) const {
    return countReceivers(false, done, notDone);
}

std::vector<int> vqOfficialDocInfo::scopeIds(bool institutions) const {
    std::vector<int> ids;
    for (const vqOfficialDocScope& receiver : scope) {
        if (receiver.isInstitution() == institutions)
            ids.push_back(receiver.scopeId);
    }
    return ids;
}

// Ids 12 and 15 give "12,15"; no matching receiver gives an empty string.
std::string vqOfficialDocInfo::joinScopeIds(bool institutions) const {
    std::string joined;
    for (int id : scopeIds(institutions)) {
        if (!joined.empty())
            joined += ',';
        joined += std::to_string(id);
    }
    return joined;
}
