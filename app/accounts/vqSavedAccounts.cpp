/*
 * Keeps a short most-recent-first list of accounts as numbered keys in the user-default store.
 * Nothing is cached: each getter reads the whole slot again through ReadSlot, and the reordering
 * methods take a snapshot of all slots before they write. Passwords pass through vqSealedText on
 * the way in and out, so a Slot holds only sealed text. ClearAll, RenameAccount and SetNickName
 * flush the store themselves; the other writers do not.
 */
#include "app/accounts/vqSavedAccounts.h"

#include "app/accounts/vqSealedText.h"
#include "engine/core/CCUserDefault.h"

#include <strings.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The format must hold exactly one %d: "UserName%d" with slot 3 gives "UserName3". Even the
// longest int fits the buffer with the prefixes used here.
std::string keyOf(const char* format, int slot) {
    char key[32];
    std::snprintf(key, sizeof(key), format, slot);
    return key;
}

// Ignores ASCII case, so "Anna" and "anna" count as one account when saving or forgetting, while
// FindSlot tells them apart. The second name must not be null.
bool sameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

vqSavedAccounts::vqSavedAccounts(cocos2d::CCUserDefault* store, os::DataProtection* protector)
    : m_pStore(store), m_pProtector(protector) {}

vqSavedAccounts::Slot vqSavedAccounts::ReadSlot(int slot) {
    Slot values;
    values.name = m_pStore->getStringForKey(keyOf("UserName%d", slot).c_str());
    values.nick = m_pStore->getStringForKey(keyOf("NickName%d", slot).c_str());
    values.sealed = m_pStore->getStringForKey(keyOf("Pass%d", slot).c_str());
    values.externalId = m_pStore->getStringForKey(keyOf("3tpID%d", slot).c_str());
    values.userId = m_pStore->getIntegerForKey(keyOf("UserID%d", slot).c_str(), 0);
    // The default is true, so a slot without this key reads as one whose password is to be
    // remembered.
    values.savePwd = m_pStore->getBoolForKey(keyOf("SavePwd%d", slot).c_str(), true);
    return values;
}

// Writes the four string keys only; the user id and the SavePwd flag of the slot stay as they are.
void vqSavedAccounts::WriteTexts(int slot, const Slot& values) {
    m_pStore->setStringForKey(keyOf("UserName%d", slot).c_str(), values.name);
    m_pStore->setStringForKey(keyOf("NickName%d", slot).c_str(), values.nick);
    m_pStore->setStringForKey(keyOf("Pass%d", slot).c_str(), values.sealed);
    m_pStore->setStringForKey(keyOf("3tpID%d", slot).c_str(), values.externalId);
}

void vqSavedAccounts::ClearTexts(int slot) {
    WriteTexts(slot, Slot());
}

bool vqSavedAccounts::SaveAccount(const char* loginName, const char* nickName, const char* password,
                                  const char* externalId, int userId) {
    std::string plain = password ? password : "";
    // The limit counts bytes, not characters: 100 bytes pass and 101 are refused. This and the
    // sealing come before the first write, which is what leaves the store unchanged on failure.
    if (plain.size() > kMaxPasswordBytes || !loginName)
        return false;
    std::optional<std::string> sealed = vqSealedText(m_pProtector).Seal(plain);
    // A password that cannot be sealed is never written in the clear.
    if (!sealed)
        return false;
    Slot first;
    first.sealed = *sealed;
    first.name = loginName;
    first.nick = nickName ? nickName : "";
    first.externalId = externalId ? externalId : "";
    first.userId = userId;

    // All slots are read before any is written, because the writes below overwrite slots whose old
    // contents are still to be moved down.
    std::vector<Slot> old;
    for (int slot = 0; slot < kSlotCount; ++slot)
        old.push_back(ReadSlot(slot));
    // Sealing gives an empty text only for an empty password. The remembered sealed text is then
    // copied as it is, without being opened, and the stored external id replaces the one passed
    // in.
    if (first.sealed.empty()) {
        for (const Slot& slot : old) {
            if (sameName(slot.name, loginName)) {
                first.sealed = slot.sealed;
                first.externalId = slot.externalId;
                break;
            }
        }
    }
    WriteTexts(0, first);
    m_pStore->setIntegerForKey("UserID0", userId);
    int next = 1;
    // Moves the others down behind slot 0, skipping empty slots and the account's former entry.
    // With A, B, C, D, E stored, saving C gives C, A, B, D, E; saving a new F gives F, A, B, C, D,
    // and E drops out.
    for (const Slot& slot : old) {
        if (next >= kSlotCount)
            break;
        if (slot.name.empty() || sameName(slot.name, loginName))
            continue;
        WriteTexts(next, slot);
        m_pStore->setIntegerForKey(keyOf("UserID%d", next).c_str(), slot.userId);
        m_pStore->setBoolForKey(keyOf("SavePwd%d", next).c_str(), slot.savePwd);
        ++next;
    }
    for (; next < kSlotCount; ++next)
        ClearTexts(next);
    return true;
}

std::string vqSavedAccounts::GetSavedUserName(int slot) {
    return ReadSlot(slot).name;
}

std::string vqSavedAccounts::GetSavedNickName(int slot) {
    return ReadSlot(slot).nick;
}

std::string vqSavedAccounts::GetSavedExternalId(int slot) {
    return ReadSlot(slot).externalId;
}

int vqSavedAccounts::GetSavedUserId(int slot) {
    return ReadSlot(slot).userId;
}

bool vqSavedAccounts::GetSavePwd(int slot) {
    return ReadSlot(slot).savePwd;
}

void vqSavedAccounts::SetSavePwd(int slot, bool remember) {
    m_pStore->setBoolForKey(keyOf("SavePwd%d", slot).c_str(), remember);
}

std::string vqSavedAccounts::GetSavedPassword(int slot) {
    std::optional<std::string> plain = vqSealedText(m_pProtector).Open(ReadSlot(slot).sealed);
    // Going through c_str() ends the password at its first zero byte, should the opened text
    // contain one.
    return plain ? std::string(plain->c_str()) : std::string();
}

int vqSavedAccounts::FindSlot(const std::string& loginName) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // An empty name must never match, or it would find the first unused slot, whose stored
        // name is empty too.
        if (!loginName.empty() && GetSavedUserName(slot) == loginName)
            return slot;
    }
    return -1;
}

bool vqSavedAccounts::ClearAll() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ClearTexts(slot);
        m_pStore->setIntegerForKey(keyOf("UserID%d", slot).c_str(), 0);
        m_pStore->setBoolForKey(keyOf("SavePwd%d", slot).c_str(), true);
    }
    return m_pStore->flush();
}

bool vqSavedAccounts::RenameAccount(const std::string& oldName, const std::string& newName) {
    const int slot = FindSlot(oldName);
    if (slot < 0 || newName.empty())
        return false;
    m_pStore->setStringForKey(keyOf("UserName%d", slot).c_str(), newName);
    return m_pStore->flush();
}

bool vqSavedAccounts::SetNickName(const std::string& loginName, const std::string& nickName) {
    const int slot = FindSlot(loginName);
    if (slot < 0)
        return false;
    m_pStore->setStringForKey(keyOf("NickName%d", slot).c_str(), nickName);
    return m_pStore->flush();
}

// Works by name, so an empty slot is left alone and the slots are compacted as a side effect. The
// external id handed back is discarded.
void vqSavedAccounts::ForgetSlotPassword(int slot) {
    const std::string name = GetSavedUserName(slot);
    std::string externalId;
    if (!name.empty())
        ForgetSavedPassword(name.c_str(), &externalId);
}

// A null login name matches no account, so only the compaction takes place. The answer is true
// whether or not the name was found, and outExternalId is left untouched when it was not.
bool vqSavedAccounts::ForgetSavedPassword(const char* loginName, std::string* outExternalId) {
    std::vector<Slot> old;
    for (int slot = 0; slot < kSlotCount; ++slot)
        old.push_back(ReadSlot(slot));
    int next = 0;
    for (Slot& slot : old) {
        if (slot.name.empty())
            continue;
        if (loginName && sameName(slot.name, loginName)) {
            slot.sealed.clear();
            if (outExternalId)
                *outExternalId = slot.externalId;
        }
        WriteTexts(next++, slot);
    }
    for (; next < kSlotCount; ++next)
        ClearTexts(next);
    return true;
}
