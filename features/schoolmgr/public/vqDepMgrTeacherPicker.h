#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "runtime/CVQEvent.h"
#include "ui/scene/vqPickerDelegate.h"

#include <map>
#include <string>
#include <vector>

class vqSchoolMgrInfo;
class vqSchoolMgrTeacherInfo;
class vqUserInfo;

// The picker's source of several people at once: the members of the user's school (kind 2) or bureau
// (kind 1), the colleagues, or the user's friends, narrowed by an id list. The choice is fired on `event`
// as id 0 with the address of the chosen ids' vector as first parameter. UI thread only.
class vqDepMgrTeacherPicker : public cocos2d::CCObject, public vqPickerDelegate, public CVQEvent {
public:
    static constexpr int kMembers = 0;
    static constexpr int kColleaguesOrFriends = 1;

    static vqDepMgrTeacherPicker* create(int kind, int source, bool fromFriends);
    ~vqDepMgrTeacherPicker() override;

    // Asks for the people of the source; the open picker is refreshed once when they are in.
    bool load();

    bool isSingleSelect() override { return false; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;
    void onListLoaded(int status, void* data);

    // The picker's own copy: people listed here are left out, or with onlyListed the only ones offered.
    std::vector<int> filterIds;
    bool onlyListed = false;
    // The login names of the people of the last item load, by user id.
    std::map<int, std::string> loginNames;

private:
    vqDepMgrTeacherPicker(int kind, int source, bool fromFriends);
    // The list of the active source, or null while it has not come.
    const vqSchoolMgrList<vqUserInfo>* People() const;
    void SortPeople();
    bool Offered(int userId) const;

    int kind;
    int source;
    bool fromFriends;
    vqSchoolMgrInfo* mgrInfo = nullptr;             // retained, but for the colleagues
    vqSchoolMgrTeacherInfo* teacherInfo = nullptr;  // retained, only for the colleagues
    vqPickerScene* pickerScene = nullptr;           // not retained: until it reports or goes
    bool refreshed = false;
};
