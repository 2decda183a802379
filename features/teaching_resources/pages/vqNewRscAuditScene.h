#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CNewRscInfo;
class vqHttpResponse;

// The auditor's page of the library: the resources waiting for audit and the rejected ones, and finding a
// resource by its number to correct it (the found resource opens with "RscIsFindError").
class vqNewRscAuditScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewRsc/shgl.json";
    static constexpr int kMaxFindChars = 70;

    static vqNewRscAuditScene* create();
    ~vqNewRscAuditScene() override;
    bool init() override;
    void onEnter() override;

    bool OnEntry(int id, void* p1, void* p2, void* userData);
    bool OnFindEntered(int id, void* p1, void* p2, void* userData);
    bool OnReturn(int id, void* p1, void* p2, void* userData);
    void OnFindReply(int status, vqHttpResponse* response, void* userData);
    // Asks for the resource of that number; false when nothing was sent.
    bool Find(std::string typed);

    // For tests.
    CLCBase* GetFindEntry() const { return m_pFindEntry; }
    CNewRscInfo* GetFound() const { return m_pFound; }

private:
    vqNewRscAuditScene() = default;
    void ShowFindBox();

    CLCBase* m_pFindEntry = nullptr;
    CNewRscInfo* m_pFound = nullptr;  // retained
    std::string m_strTyped;
    int m_nLimitType = 0;
};
