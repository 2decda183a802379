/*
 * Handles a page's request to bind cards to students: it updates the class's mapping on the
 * controller, sends the new pairs to the receiver and stores the changed student entries.
 * BindCards checks the request and keeps the mapping as it was next to the changed copy, so that
 * SaveStudentKeypads can write just the differences. The page is answered with 0 on success, -1
 * without a controller or parameters, -3 for unusable lists and -4 when saving fails.
 */
#include "base/vqJson.h"
#include "features/classroom/classtest/CClassKeypadSave.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerThread.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The white list's new pairs, in the order given.
struct NewPairs {
    std::vector<int> users;
    std::vector<std::string> cards;
};

// Gives each user its card, taking the card from whoever held it; pairs already bound are left out.
NewPairs Bind(CCTClassMapping& mapping, const std::vector<int>& users,
              const std::vector<const char*>& cards) {
    // Pairs apply in order, so a later one wins. With 3 on "A" and 4 on "B", the input 3 "A", 4
    // "A" skips the first pair, then frees both students and gives "A" to 4; only that second pair
    // is returned.
    NewPairs pairs;
    for (size_t i = 0; i < users.size(); ++i) {
        const std::string card = cards[i] ? cards[i] : "";
        const int cardHolder = mapping.FindUser(card);
        if (cardHolder == users[i])
            continue;
        // The student's former card goes first, so that the Add below leaves one card per student.
        mapping.RemoveUser(users[i]);
        if (cardHolder != 0)
            mapping.RemoveUser(cardHolder);
        mapping.Add({users[i], card});
        pairs.users.push_back(users[i]);
        pairs.cards.push_back(card);
    }
    return pairs;
}

void SendWhiteList(CCTControllerThread& controller, const NewPairs& pairs) {
    vqJson command;
    command.setString("cmd", "add-white-list");
    vqJson* params = command.getObject("params", true);
    // These pointers lead into the strings of pairs, which must stay unchanged until the command
    // has been filled.
    std::vector<const char*> cards;
    for (const std::string& card : pairs.cards)
        cards.push_back(card.c_str());
    // Empty lists are still sent: the receiver reads both.
    if (cards.empty()) {
        params->setEmptyArray("cards");
        params->setEmptyArray("users");
    } else {
        params->addStringVector("cards", &cards);
        params->addIntVector("users", &pairs.users);
    }
    controller.Execute(command);
}

}  // namespace

void CClassTestHome2::BindCards(vqJson* params, const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller || !params) {
        // The controller comes with a reference, so each way out of this method has to release it.
        if (controller)
            controller->release();
        return Answer(callback, -1, "bad param!");
    }
    const int classId = params->getInt("classid", -1);
    CCTClassMapping before = controller->FindClassMapping(classId).value_or(CCTClassMapping(classId));
    controller->PutClassMapping(before);
    std::vector<int> users;
    std::vector<const char*> cards;
    params->getIntVector("userids", &users);
    params->getStringVector("cardids", &cards);
    // Bind reads both lists by the same index, so their lengths must match.
    if (users.empty() || users.size() != cards.size()) {
        controller->release();
        return Answer(callback, -3, "bad params");
    }
    // Temporary cards go to the receiver with the page's own parameters; they are not entered in
    // the mapping, and no student entry is written.
    if (params->getBool("istemp", false)) {
        SendToController("add-temp-card", params);
        controller->release();
        return Answer(callback, 0, nullptr);
    }
    CCTClassMapping after = before;
    const NewPairs pairs = Bind(after, users, cards);
    controller->PutClassMapping(after);
    SendWhiteList(*controller, pairs);
    controller->release();
    SaveStudentKeypads(before, after, callback);
}

void CClassTestHome2::SaveStudentKeypads(const CCTClassMapping& before, const CCTClassMapping& after,
                                         const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return Answer(callback, -4, "save fail!");
    // The answer may come after the home has gone: it keeps only what it needs to reach the page.
    CClassTestPlaces places = m_places;
    const int64_t browserId = m_nBrowserId;
    // The text is copied because the pointer is only known to be good during this call. Null
    // becomes an empty string, for which AnswerPage sends nothing.
    const std::string callbackId = callback ? callback : "";
    CClassKeypadSave::StudentKeypads(*controller, before, after,
                                     [places, browserId, callbackId](bool stored) {
                                         AnswerPage(places, browserId, callbackId.c_str(), stored ? 0 : -4,
                                                    stored ? nullptr : "save fail!");
                                     });
    // Can be released without waiting for the answers, since the callback above does not use the
    // controller.
    controller->release();
}
