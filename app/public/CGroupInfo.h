#pragma once

#include "app/public/vqCallBackParam.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGroupUserInfo;
class CVQHttpClient;
struct vqSessionStoreHost;
class vqWeChatBannaUseInfo;
class vqHttpResponse;
class vqJson;

// One zone of the logged-in user (a class, school, group or organisation unit) as the server sends it,
// with the role questions screens ask about it.
class CGroupInfo : public cocos2d::CCObject {
public:
    // host: how the zone reaches the server and the group folder for its members; null for a zone that
    // never loads members.
    explicit CGroupInfo(std::shared_ptr<const vqSessionStoreHost> host = nullptr);
    // Requests still aimed at the zone are cancelled.
    ~CGroupInfo() override;

    // False without a zone id or a zone name; the fields read before the failing one keep their values.
    // userRole: the logged-in user's platform role, which sets the edu role in organisation zones.
    virtual bool ParseJson(vqJson* json, int userRole);

    bool IsOrganisationForm() const { return m_nModeForm >= 601 && m_nModeForm <= 799; }
    bool IsForm101Or102() const { return m_nModeForm == 101 || m_nModeForm == 102; }
    // hasGlobalLobbyPower: the user holds the lobby power everywhere, which makes every zone managed.
    bool IsManager(bool hasGlobalLobbyPower) const;
    bool IsTeacherMember(bool hasGlobalLobbyPower) const;
    // The school year of an organisation zone from the grade id its comment carries (0: none).
    static int YearOfGradeId(int gradeId, bool sixYearPrimary);

    // True when the members are loaded, already or now from a cache saved for the zone's version.
    bool LoadMembersFromCache();
    // False (nobody called) while a members read is in flight. Without force the cache answers when it
    // can; the callback hears 0 once the members are loaded, else -1.
    bool ReadMembers(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData, char mark,
                     bool showWaiting, bool force);
    // Hears the end of the members read in flight as its own caller does (0 once the members are loaded,
    // else -1, also when the read is dropped); false, nobody called, when no read is in flight.
    bool JoinMembersRead(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData);
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void ClearMembers();
    // Drops the reads in flight; their callers hear -1.
    virtual void CancelReads();
    CGroupUserInfo* FindMember(int userId) const;
    // Takes the users out of the loaded members (the server removed them); false when none was there.
    bool RemoveMembers(const std::vector<int>& userIds);
    // The logged-in user is a head teacher (edu role 0x20) among the loaded members.
    bool IsMyEduRoleMaster() const;
    // Adds the members whose edu role has bit 1, 2 or 4; false when the members are not loaded.
    bool CollectMembersByRoleMask(int ignored, std::vector<CGroupUserInfo*>* out);
    int CountMembersOfRole1();
    // The zone name; for a zone without one the names of its first members, or "#(G<id>)" while they are
    // being read.
    std::string GetDisplayName();
    // False (nobody called) while a muted read is in flight; the callback hears 0 once the muted list is
    // rebuilt, else -1, with userData.
    bool ReadMuted(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData, bool showWaiting,
                   int ignored2);
    void OnMutedReply(int status, vqHttpResponse* response, void* userData);
    // The members muted now, from the loaded members, sorted by the initials of their names; false when
    // the members are not loaded.
    bool BuildMutedList();
    void ClearMutedList();
    const std::vector<vqWeChatBannaUseInfo*>& MutedMembers() const { return m_muted; }
    bool MutedReading() const { return m_bMutedReading; }
    // A muted read of this zone has been answered by the server.
    bool MutedFetched() const { return m_bMutedFetched; }
    const std::vector<CGroupUserInfo*>& Members() const { return m_members; }
    bool MembersLoaded() const { return m_bMembersLoaded; }
    bool MembersReading() const { return m_bMembersReading; }
    char CallerMark() const { return m_cMark; }

    int m_nZoneId = 0;
    int m_nParentZoneId = 0;
    std::string m_strZoneName;
    std::string m_strComment;
    int m_nModeForm = 0;
    int m_nStatus = 0;
    int m_nEduRole = 0;
    int m_nRole = 0;
    int m_nVersion = 0;
    int m_nSchoolId = 0;
    int m_nSchoolMode = 0;
    // The zone came with its class facts ("ext_info"), which place it in a school year.
    bool m_bHasExtInfo = false;
    int m_nBornYear = 0;
    int m_nClassNum = 0;
    bool m_bSixYearPrimary = false;
    int m_nYearNum = 0;
    int m_nClassStudyYear = 0;
    int m_nSchoolStudyYear = 0;
    std::string m_strGradeName;
    int m_nProvince = 0;
    int m_nCity = 0;
    int m_nCounty = 0;
    int m_nModeOpen = 1;
    // 1: the group's conversation shows only the messages of its staff (the group's settings switch it).
    int m_nTeacherOnly = 0;
    std::string m_strOpenSetting;

    std::string m_strDisplayName;

private:
    struct MembersRead;
    static void FireAndDelete(MembersRead* read, int result);
    CVQHttpClient* ApiClient() const;
    int64_t Now() const;
    std::string CacheFile(const char* suffix) const;
    void ParseExtInfo(vqJson* ext);
    std::string MembersCacheFile() const;
    void InstallMembers(std::vector<CGroupUserInfo*> members);
    void NoteMembersReadFailed();

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::vector<CGroupUserInfo*> m_members;  // retained
    bool m_bMembersLoaded = false;
    bool m_bMembersReading = false;
    MembersRead* m_pMembersRead = nullptr;       // the read in flight
    std::vector<vqWeChatBannaUseInfo*> m_muted;  // retained
    bool m_bMutedReading = false;
    bool m_bMutedFetched = false;
    MembersRead* m_pMutedRead = nullptr;
    char m_cMark = 0;
    // Reads started for a display name wait this long after a failure before they run again.
    int64_t m_nMembersRetryAt = 0;
    int64_t m_nMembersRetryDelay = 0;
};
