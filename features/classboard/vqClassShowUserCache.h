#pragma once

#include "features/classboard/vqClassShowUserFile.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class vqClassShowObject;
class vqHttpResponse;
class vqJson;
class vqSyncFaceUserCache;

// The users of the board's school as the board keeps them: in sign-id order (deleted users too), and
// found by user id or by card (deleted users never), with their file "userinfo.dat". Kept up to date
// from the class-board API page by page, names after each page, and the users' face pictures fetched
// one by one where the board may use faces.
class vqClassShowUserCache : public cocos2d::CCObject {
public:
    using Item = std::shared_ptr<vqClassShowUserItem>;
    static constexpr const char* kFileName = "userinfo.dat";
    static constexpr int kPageSize = 100;
    // A reply holding more users than this is taken only this far; the rest come with the next page.
    static constexpr size_t kMaxPageUsers = 1000;
    static constexpr int64_t kSyncSeconds = 120;
    // After a failed request the next one follows this much later.
    static constexpr int64_t kRetrySeconds = 5;
    // A moved face mark is written to the file once it has stood still this long.
    static constexpr int64_t kFaceMarkSeconds = 20;

    // A cache without a board only keeps users and their file.
    explicit vqClassShowUserCache(vqClassShowObject* board = nullptr);
    ~vqClassShowUserCache() override;

    // Adds a user; a user already held with that sign id changes nothing. False when it replaced the
    // user of the same user id.
    bool AddItem(const vqClassShowUserItem& item);
    const vqClassShowUserItem* FindByUserId(int userId) const;
    const vqClassShowUserItem* FindByCard(const std::string& card) const;
    size_t Size() const { return m_bySign.size(); }
    int GetSchoolId() const { return m_nSchoolId; }
    void SetSchoolId(int schoolId) { m_nSchoolId = schoolId; }
    // The folder of the file and the face pictures; none: the cache stays in memory.
    void SetFolder(const std::string& folder) { m_strFolder = folder; }
    const std::string& GetFolder() const { return m_strFolder; }
    std::string GetPath() const { return m_strFolder.empty() ? std::string() : m_strFolder + "/" + kFileName; }

    // Reads the file (a missing or unusable one, another school's, one holding replaced users or
    // ending in a broken record is written anew); false when it could not be written.
    bool Load(const std::string& path);
    // The header and every user that is not deleted, readable by this user only.
    bool Save(const std::string& path) const;
    // Appends the users received since the last write, once their names are in; false while names are
    // missing or when the file could not be written.
    bool AppendNew(const std::string& path);

    // Per frame: asks for the next page or the names when due, and steps the face synchronisation.
    void Tick();
    void OnBindListReply(int status, vqHttpResponse* response, void* userData);
    void OnNamesReply(int status, vqHttpResponse* response, void* userData);

    // The next user above that sign id with a face picture; users passed without one count as handled.
    Item NextFaceUser(int signId);
    // The faces are handled up to this sign id.
    void SetFaceMark(int signId);
    // The face engine named a user: the board hears of it with the picture taken.
    void OnFaceResult(int userId, const std::string& picturePath);
    // Made when the board may use faces.
    void StartFaceSync();
    vqSyncFaceUserCache* GetFaceSync() const { return m_pFaceSync; }
    vqClassShowObject* GetBoard() const { return m_pBoard; }

    int GetFaceMark() const { return m_nFaceMark; }
    int GetStoredMark() const { return m_nStoredMark; }
    int GetKnownMark() const { return m_nKnownMark; }
    int GetNamedMark() const { return m_nNamedMark; }
    bool IsRequestInFlight() const { return m_bRequestInFlight; }

private:
    void Clear();
    void Forget(const Item& item);
    void FetchBindList();
    void FetchNames();
    // Sends a request of the sync; a request that could not be sent is tried again soon.
    void Post(const char* path, SEL_HttpResponse callback, vqJson* body, void* userData);
    void RetrySoon();
    void WriteFaceMark();

    vqClassShowObject* m_pBoard;           // not owned: the board owns the cache
    vqSyncFaceUserCache* m_pFaceSync = nullptr;  // retained
    std::string m_strFolder;
    int m_nSchoolId = 0;
    int m_nFaceMark = 0;
    int m_nStoredMark = 0;
    int m_nKnownMark = 0;
    int m_nNamedMark = 0;
    int64_t m_tLastRequest = 0;
    int64_t m_tFaceMarkChanged = 0;
    bool m_bRequestInFlight = false;
    std::map<int, Item> m_bySign;
    std::map<int, Item> m_byUser;
    std::map<std::pair<int, std::string>, Item> m_byCard;
};
