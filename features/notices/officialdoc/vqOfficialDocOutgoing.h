#pragma once

#include "features/notices/officialdoc/vqOfficialDocData.h"

#include <string>
#include <vector>

class vqJson;
namespace cocos2d {
class CCObject;
}

// What leaves the detail scene: a forward or a transfer prepared as the store's document being composed,
// the checks a document passes before it is sent, and the bodies of the send requests.
class vqOfficialDocOutgoing {
public:
    // A forward of doc in the store's `current` (false, with the message key, when there is nobody to
    // forward to); with a note the note becomes its tag.
    static bool PrepareForward(vqOfficialDocData& store, const vqOfficialDocInfo& doc, const std::string* note,
                               const char** message);
    // A transfer to readers of the own institution (false, with the message key, without members).
    static bool PrepareTransfer(vqOfficialDocData& store, const vqOfficialDocInfo& doc, const char** message);
    // The first check the document fails in that mode, as a message key; null when it may be sent.
    // initial: the receivers the scene opened with (the supplement modes send only new ones).
    static const char* SendCheck(int mode, const vqOfficialDocInfo& doc,
                                 const std::vector<vqOfficialDocScope>& initial);
    // Receivers of the kind (institutions or users) that were not among initial.
    static std::vector<int> NewReceiverIds(const vqOfficialDocInfo& doc,
                                           const std::vector<vqOfficialDocScope>& initial, bool institutions);
    // The content object sent as text: {"cont", "attach", "tag", "prefix"}, with video items' "local"
    // emptied so no path of this machine leaves it, and the attachments without their marks of files still
    // to upload.
    static std::string ContentText(const vqOfficialDocInfo& doc);
    // Adds to the upload batch the files of this machine that the user's own document names in its content
    // and attachments; false when one cannot be added.
    static bool CollectUploads(const vqOfficialDocInfo& doc, cocos2d::CCObject* batch);
    // "/doc/createdoc": title, the document forwarded (0 for none), content and institution receivers.
    static void CreateBody(const vqOfficialDocInfo& doc, bool forward, vqJson& body);
    // "/doc/sendtoread": the received document and its readers.
    static void SendToReadBody(const vqOfficialDocInfo& doc, vqJson& body);
};
