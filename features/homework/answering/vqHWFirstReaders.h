#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class CLCText;
class vqHomework;
class vqHttpResponse;

// The first pupils of the class who opened a homework, shown as five avatars with their names on the
// homework page. Readers are kept in the order first seen; a later list adds the new ones and keeps the
// others. Each shown name is asked for once and cut to four characters.
class vqHWFirstReaders : public cocos2d::CCObject {
public:
    static constexpr int kShown = 5;
    static constexpr int kNameChars = 4;
    static constexpr const char* kTop5Path = "/hw3/rest/hw/gettop5";
    static constexpr const char* kNamePath = "/rest/userinfo/simple/";

    static vqHWFirstReaders* create();
    ~vqHWFirstReaders() override;

    // The homework's own list, duplicates kept.
    void SetReaders(const std::vector<int>& readers) { this->readers = readers; }
    // Ids not yet among the readers are appended.
    void Merge(const std::vector<int>& ids);
    const std::vector<int>& GetReaders() const { return readers; }

    // Fills the five panels of the row; false when the row or a widget of it is missing.
    bool ShowTop5(CLCBase* row);
    // Asks the server for the list again; the row shown last is refilled with the reply.
    void RequestTop5(vqHomework* homework, int classId);

    void OnTop5Reply(int status, vqHttpResponse* response, void* userData);
    void OnTop5NameReply(int status, vqHttpResponse* response, void* userData);

private:
    vqHWFirstReaders() = default;
    void AskName(int uid, CLCText* label);
    void ReleaseRow();

    std::vector<int> readers;
    std::vector<int> named;          // per panel of the shown row, the reader whose name it asked for
    CLCBase* row = nullptr;          // retained, the row shown last
    vqHomework* homework = nullptr;  // retained while its list is asked for
    std::vector<CLCText*> labels;    // retained until their name arrives; null once it did
};
