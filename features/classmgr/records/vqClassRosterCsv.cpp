/*
 * Turns a class roster reply into entries, writes entries as CSV text and makes a file name for
 * it. ParseReply fills the list that Build later takes along with the captions; Build passes
 * captions and values alike through Field, so one quoting rule covers the whole text.
 */
#include "features/classmgr/records/vqClassRosterCsv.h"

#include "base/vqCsvField.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

namespace {

std::string StringOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

}  // namespace

bool vqClassRosterCsv::ParseReply(vqJson* reply, std::vector<vqRosterEntry>* entries) {
    // Cleared first, so a false return leaves an empty list and not an earlier roster. An empty
    // "cls_students" array still counts as success.
    entries->clear();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* pupils = data ? data->getArray("cls_students") : nullptr;
    if (!pupils)
        return false;
    for (vqJsonNode* node : *pupils) {
        if (node->kind != vqJsonNode::kObject)
            continue;
        vqJson* pupil = node->value.object;
        vqRosterEntry entry{pupil->getString("uname", ""), pupil->getString("login_name", ""), {}};
        if (std::vector<vqJsonNode*>* phones = pupil->getArray("phone_no")) {
            for (vqJsonNode* phone : *phones) {
                if (phone->kind == vqJsonNode::kString)
                    entry.phones.push_back(StringOf(phone));
            }
        }
        entries->push_back(std::move(entry));
    }
    return true;
}

std::string vqClassRosterCsv::Field(const std::string& text) {
    return vqCsvField::Of(text);
}

std::string vqClassRosterCsv::Build(const std::vector<std::string>& captions,
                                    const std::vector<vqRosterEntry>& entries) {
    std::string text = kByteOrderMark;
    // Captions are only separated by commas, while a pupil's line also ends with one: name An,
    // login a1 and phones 555 and 556 give "An,a1,555,556,".
    for (size_t i = 0; i < captions.size(); ++i)
        text += (i ? "," : "") + Field(captions[i]);
    text += kLineEnd;
    for (const vqRosterEntry& entry : entries) {
        text += Field(entry.name) + "," + Field(entry.loginName) + ",";
        for (const std::string& phone : entry.phones)
            text += Field(phone) + ",";
        text += kLineEnd;
    }
    return text;
}

std::string vqClassRosterCsv::FileName(const std::string& className) {
    std::string name = className;
    for (char& c : name) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 name are negative and would pass as
        // control characters; the unsigned value keeps them. "3/A" becomes "3_A.csv" and an empty
        // name "_.csv".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            c = '_';
    }
    return (name.empty() ? std::string("_") : name) + ".csv";
}
