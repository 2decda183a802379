#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class vqHttpResponse;

// The mobile numbers of the signed-in pupil's parents (friends of relation 103), read with one
// "/rest/userinfo/full/<id>" a parent while the waiting box shows. Every parent counts as answered once:
// by a reply, parsed or not, or by a request that could not be sent; the owner hears when all have.
class vqParentPhones : public cocos2d::CCObject {
public:
    static constexpr int kParentRelation = 103;

    struct Parent {
        int userId = 0;
        std::string name;
    };
    struct Phone {
        std::string name;
        std::string number;
    };

    // The pupil's parents in friend-list order.
    static std::vector<Parent> ParentsOfUser();
    static vqParentPhones* create(std::vector<Parent> parents, std::function<void()> done);

    // Sends the requests; with nobody to ask, or nothing sent, the owner hears at once.
    void Start();
    // The owner goes: late replies tell nobody.
    void Detach();
    bool IsDone() const { return m_nAnswered >= m_parents.size(); }
    // The parents whose number is a mobile number, in parent order.
    const std::vector<Phone>& GetPhones() const { return m_phones; }

    void onParentInfo(int status, vqHttpResponse* response, void* userData);

private:
    vqParentPhones() = default;
    void countAnswer();
    void finish();

    std::vector<Parent> m_parents;
    std::vector<Phone> m_phones;
    // A reply's slot among the parents keeps the numbers in parent order whatever order replies come in.
    std::vector<Phone> m_byParent;
    size_t m_nAnswered = 0;
    std::function<void()> m_done;
};
