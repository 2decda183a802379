#pragma once

#include "app/powers/vqPowerRecord.h"

#include <memory>
#include <vector>

// The apps the user may manage, each for a list of areas (area 0: everywhere). Holding app 11, the lobby,
// stands for holding every app.
class vqAppPrivilegeInfo : public vqPowerRecord {
public:
    static constexpr int kLobbyAppId = 11;

    struct vqAppPrivilegeItem {
        virtual ~vqAppPrivilegeItem() = default;
        // False when "area" is neither empty nor an array holding an area id: such an item grants nothing.
        bool ParseJson(vqJson* json);
        int appId = 0;
        int role = 0;
        std::vector<int> areas;
    };

    explicit vqAppPrivilegeInfo(std::shared_ptr<const vqSessionStoreHost> host);

    // Appends the items of "data"; does not clear first.
    bool ParseJson(vqJson* json) override;
    void Clear() override;
    // The lobby item for any app when there is one; else the first item (appId -1) or that of the app.
    const vqAppPrivilegeItem* FindEntry(int appId) const;
    // Whether an item was found; its areas are appended to out as stored.
    bool GetZonesOfApp(int appId, std::vector<int>* out) const;

private:
    std::vector<std::unique_ptr<vqAppPrivilegeItem>> m_items;
};
