#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <vector>

class vqHttpResponse;

// A school's evaluation configuration: the action flags and the months (1 to 12) in which parents (role 2)
// and teachers (role 3) evaluate, with the settings post that changes them.
class vqEvalutionConfigMgrData : public cocos2d::CCObject {
public:
    // The settings post with these months and flags; done(200 or 400) runs on the reply with the target kept
    // alive until then. False when nothing was sent.
    bool SetConfigs(const std::vector<int>& parents, const std::vector<int>& teachers, bool canStu, bool canPar,
                    bool canTec, cocos2d::CCObject* target, std::function<void(int)> done);

    bool canStuInvalid = false;
    bool canParInvalid = true;
    bool canTecInvalid = true;
    std::vector<int> parentMonths;
    std::vector<int> teacherMonths;
    int schoolId = 0;
};
