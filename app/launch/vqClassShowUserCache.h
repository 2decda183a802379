#pragma once

#include "app/launch/vqClassShowUserFile.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

// The users of the board's school as the board keeps them: in sign-id order (deleted users too), and
// found by user id or by card (deleted users never), with their file "userinfo.dat".
class vqClassShowUserCache {
public:
    // Adds a user; a user already held with that sign id changes nothing. False when it replaced the
    // user of the same user id.
    bool AddItem(const vqClassShowUserItem& item);
    const vqClassShowUserItem* FindByUserId(int userId) const;
    const vqClassShowUserItem* FindByCard(const std::string& card) const;
    size_t Size() const { return m_bySign.size(); }
    int GetSchoolId() const { return m_nSchoolId; }
    void SetSchoolId(int schoolId) { m_nSchoolId = schoolId; }

    // Reads the file (a missing or unusable one, another school's, one holding replaced users or
    // ending in a broken record is written anew); false when it could not be written.
    bool Load(const std::string& path);
    // The header and every user that is not deleted, readable by this user only.
    bool Save(const std::string& path) const;

private:
    using Item = std::shared_ptr<vqClassShowUserItem>;
    void Clear();
    void Forget(const Item& item);

    int m_nSchoolId = 0;
    int m_nFaceMark = 0;
    std::map<int, Item> m_bySign;
    std::map<int, Item> m_byUser;
    std::map<std::pair<int, std::string>, Item> m_byCard;
};
