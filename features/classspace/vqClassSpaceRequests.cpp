/*
 * Turns calls on the class space into form posts and hands them to the API client together with
 * the caller's target. Most methods start from ZoneField, append their own fields and finish in
 * Post, while AddResource and RecordDownload call PostForm themselves. No state is kept between
 * calls. The returned bool says whether the request was taken; the service's answer goes to the
 * target's handler.
 */
#include "features/classspace/vqClassSpaceRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"

namespace {

bool Post(const char* path, const vqClassSpaceRequests::Target& to, vqHttpParams& params) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm(path, to.object, to.handler, to.userData, true, &params, 0, -1);
}

// Puts zone_id first; callers append to the returned params, so the order of their add calls is
// the order of the fields.
vqHttpParams ZoneField(int zoneId) {
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(zoneId));
    return params;
}

}  // namespace

// The ids 3, 7 and 12 give "3|7|12", and an empty list gives an empty text. A number never prints
// as nothing, so an empty text can only mean the first id.
std::string vqClassSpaceRequests::JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : "|") + std::to_string(id);
    return text;
}

// Goes by index because an id here may itself be empty: "" and "a" give "|a", where a test on the
// text would lose the separator. An id holding "|" is not escaped; vqClassSpaceSelection::Of keeps
// such ids out beforehand.
std::string vqClassSpaceRequests::JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i == 0 ? "" : "|") + ids[i];
    return text;
}

bool vqClassSpaceRequests::ListFolder(const Target& to, int zoneId, const std::string* searchText, int role,
                                      int folderId) {
    vqHttpParams params = ZoneField(zoneId);
    // Null leaves the field out, while a pointer to an empty string still sends it, with an empty
    // value.
    if (searchText)
        params.add("res_name", searchText->c_str());
    params.addInt("role", role);
    params.addInt("folder_id", folderId);
    return Post("/rest/skydrive/getrsc.ashx", to, params);
}

bool vqClassSpaceRequests::AddFolder(const Target& to, int zoneId, int parentFolder,
                                     const std::string& name) {
    vqHttpParams params = ZoneField(zoneId);
    params.addInt("pfolder", parentFolder);
    params.add("folder_name", name.c_str());
    return Post("/rest/skydrive/addfolder.ashx", to, params);
}

bool vqClassSpaceRequests::RenameFolder(const Target& to, int zoneId, int folderId, const std::string& name) {
    vqHttpParams params = ZoneField(zoneId);
    params.addInt("folder_id", folderId);
    params.add("folder_name", name.c_str());
    return Post("/rest/skydrive/modifyfolder.ashx", to, params);
}

bool vqClassSpaceRequests::RenameFile(const Target& to, int zoneId, const std::string& resId,
                                      const std::string& name, int folderId) {
    vqHttpParams params = ZoneField(zoneId);
    params.add("res_id", resId.c_str());
    params.add("res_name", name.c_str());
    params.addInt("folder_id", folderId);
    return Post("/rest/skydrive/modifyrsc.ashx", to, params);
}

bool vqClassSpaceRequests::Remove(const Target& to, int zoneId, int shownFolder,
                                  const std::vector<int>& folders, const std::vector<std::string>& files) {
    vqHttpParams params = ZoneField(zoneId);
    params.addInt("folder", shownFolder);
    // Both lists are sent even when empty, unlike in Move, which leaves an empty list out.
    params.add("folders", JoinIds(folders).c_str());
    params.add("rscs", JoinIds(files).c_str());
    return Post("/rest/skydrive/removersc.ashx", to, params);
}

bool vqClassSpaceRequests::Move(const Target& to, int zoneId, int targetFolder, int sourceFolder,
                                const std::vector<int>& folders, const std::vector<std::string>& files) {
    vqHttpParams params = ZoneField(zoneId);
    params.addInt("target", targetFolder);
    params.addInt("folder_id", sourceFolder);
    if (!folders.empty())
        params.add("folders", JoinIds(folders).c_str());
    if (!files.empty())
        params.add("rscs", JoinIds(files).c_str());
    return Post("/rest/skydrive/moversc.ashx", to, params);
}

// folder_id and obj_id are separate fields: to set the role of folder 12, objId is "12" and type
// is 1, and folderId is still sent beside them.
bool vqClassSpaceRequests::SetRole(const Target& to, int zoneId, int folderId, int mask,
                                   const std::string& objId, int type) {
    vqHttpParams params = ZoneField(zoneId);
    params.addInt("folder_id", folderId);
    params.addInt("user_role", 1);
    params.addInt("role", mask);
    params.add("obj_id", objId.c_str());
    params.addInt("type", type);
    return Post("/rest/skydrive/setrole.ashx", to, params);
}

bool vqClassSpaceRequests::AddResource(const Target& to, int zoneId, int folderId, const std::string& resId,
                                       const std::string& name) {
    vqHttpParams params;
    params.addInt("zone_id", zoneId);
    params.addInt("folder_id", folderId);
    params.add("res_id", resId.c_str());
    params.add("res_name", name.c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    return client &&
           client->PostForm("/rest/skydrive/addrsc.ashx", to.object, to.handler, to.userData, true, &params);
}

bool vqClassSpaceRequests::RecordDownload(const Target& to, const std::string& resId) {
    vqHttpParams params;
    // The field takes a list elsewhere; here it carries a single id, so nothing is joined.
    params.add("rscs", resId.c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm("/rest/skydrive/recorddl.ashx", to.object, to.handler, to.userData,
                                      true, &params);
}
