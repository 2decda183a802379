#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

// The form posts of the class-space file service, with their fields in the order the service reads
// them. Each returns false when no request could be sent (no API client).
class vqClassSpaceRequests {
public:
    struct Target {
        cocos2d::CCObject* object;
        SEL_HttpResponse handler;
        void* userData;
    };

    // Lists a folder; the screen's listing and search send "res_name", other listings leave it out.
    static bool ListFolder(const Target& to, int zoneId, const std::string* searchText, int role,
                           int folderId);
    static bool AddFolder(const Target& to, int zoneId, int parentFolder, const std::string& name);
    static bool RenameFolder(const Target& to, int zoneId, int folderId, const std::string& name);
    static bool RenameFile(const Target& to, int zoneId, const std::string& resId, const std::string& name,
                           int folderId);
    static bool Remove(const Target& to, int zoneId, int shownFolder, const std::vector<int>& folders,
                       const std::vector<std::string>& files);
    static bool Move(const Target& to, int zoneId, int targetFolder, int sourceFolder,
                     const std::vector<int>& folders, const std::vector<std::string>& files);
    // type 1 a folder (objId its id), 2 a file (objId its res_id).
    static bool SetRole(const Target& to, int zoneId, int folderId, int mask, const std::string& objId,
                        int type);
    static bool AddResource(const Target& to, int zoneId, int folderId, const std::string& resId,
                            const std::string& name);
    static bool RecordDownload(const Target& to, const std::string& resId);

    // Ids joined with "|".
    static std::string JoinIds(const std::vector<int>& ids);
    static std::string JoinIds(const std::vector<std::string>& ids);
};
