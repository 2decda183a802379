#pragma once

#include "app/public/CAppInfo.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// The user's apps: fetched from the server, kept as "applist.json" in the user's share folder and turned
// into app records in the server's order. The lobby's record (id 11) is kept apart.
class vqAppList : public cocos2d::CCObject {
public:
    // Global event fired when a new list from the server changed the apps.

    ~vqAppList() override;

    // From the server: asks for the list (true even without an API client). Else rebuilds the records from
    // "applist.json"; false when it holds no app, the old list staying.
    bool ReadAppList(bool fromServer, bool showWaiting);
    void OnAppListReply(int status, vqHttpResponse* response, void* userData);
    // Writes the list unless the file already holds exactly its bytes; false when it could not be saved.
    bool SaveAppListIfChanged(vqJson* list, bool* changed);

    CAppInfo* FindAppInfo(int appId) const;
    // A null package stands for the client's own; the address, when given, must be the URI's.
    CAppInfo* FindAppInfoByPackage(const char* packageName, const char* address) const;
    CAppInfo* GetLobby() const { return m_pLobby; }
    const std::vector<CAppInfo*>& GetApps() const { return m_apps; }
    bool IsLoaded() const { return m_bLoaded; }
    // The next account starts from its own list; the lobby record may stay.
    void Clear();

    // After every rebuild (badges and stored notices are replayed from here).
    std::function<void()> onRebuilt;
    // The document the records were rebuilt from, before onRebuilt (its app groups are read from here).
    std::function<void(vqJson*)> onListRead;
    // Apps whose packages the server wants fetched in the background, as their entries are read.
    std::function<void(CAppInfo*)> onBackgroundApp;
    // A list from the server was kept, before the records are rebuilt from it.
    std::function<void()> onServerList;

private:
    bool Rebuild();
    vqAppRecordEnv MakeEnv() const;
    std::string FilePath() const;
    void DropChangedLogos(const std::vector<CAppInfo*>& fresh) const;
    void ShowListError() const;

    std::vector<CAppInfo*> m_apps;  // retained
    CAppInfo* m_pLobby = nullptr;   // retained
    bool m_bLoaded = false;
};
