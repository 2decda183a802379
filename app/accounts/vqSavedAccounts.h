#pragma once

#include <string>

namespace cocos2d {
class CCUserDefault;
}
namespace os {
class DataProtection;
}

// The accounts that logged in on this computer, most recent first, in five slots of the user-default
// store. Passwords are kept only in the protector's sealed form, written as upper-case hex pairs.
// Main thread only.
class vqSavedAccounts {
public:
    static constexpr int kSlotCount = 5;
    static constexpr size_t kMaxPasswordBytes = 100;

    // Neither is owned; both outlive this object.
    vqSavedAccounts(cocos2d::CCUserDefault* store, os::DataProtection* protector);

    // Puts the account in slot 0 and the other accounts after it in their order. An empty password keeps
    // the one remembered for the same login name (and its external id). False, with nothing changed, for
    // a password longer than 100 bytes or one the protector cannot seal.
    bool SaveAccount(const char* loginName, const char* nickName, const char* password,
                     const char* externalId, int userId);
    std::string GetSavedUserName(int slot);
    std::string GetSavedNickName(int slot);
    std::string GetSavedExternalId(int slot);
    // The readable password; empty when none is remembered or the sealed text is not ours.
    std::string GetSavedPassword(int slot);
    int GetSavedUserId(int slot);
    // Whether the user asked to remember the password (true for a slot never written).
    bool GetSavePwd(int slot);
    void SetSavePwd(int slot, bool remember);
    // The slot holding the login name exactly, or -1.
    int FindSlot(const std::string& loginName);
    // Compacts the slots and forgets the password of loginName's slot only. Its external id is given back
    // through outExternalId when that slot exists.
    bool ForgetSavedPassword(const char* loginName, std::string* outExternalId);
    // Empties the saved password of a slot.
    void ForgetSlotPassword(int slot);
    // The slot holding oldName exactly takes newName as its login name, keeping the rest; false (nothing
    // written) when no slot holds oldName or the new name is empty.
    bool RenameAccount(const std::string& oldName, const std::string& newName);
    // The slot holding loginName exactly takes the nickname; false when no slot holds it.
    bool SetNickName(const std::string& loginName, const std::string& nickName);
    // Empties all five slots and writes the store; false when it cannot be written.
    bool ClearAll();

private:
    struct Slot {
        std::string name;
        std::string nick;
        std::string sealed;
        std::string externalId;
        int userId = 0;
        bool savePwd = true;
    };
    Slot ReadSlot(int slot);
    void WriteTexts(int slot, const Slot& values);
    void ClearTexts(int slot);

    cocos2d::CCUserDefault* m_pStore;
    os::DataProtection* m_pProtector;
};
