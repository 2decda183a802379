#pragma once

#include "app/public/vqUriOrigin.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CURI;

// What the dispatcher hands the factory of an app's entry scene: which of the feature's entry scenes to
// build and its arguments. Factories read the named parameters ("special_*" and the values set around
// their call) while they build.
struct vqAppEntry {
    int appId = 0;
    // The feature's entry-scene function, e.g. "CScheduleScene::scene"; a feature with two designs or
    // several entries tells them apart by it.
    std::string entry;
    // The URI's parameters; null when the factory takes none.
    CURI* params = nullptr;
    // The entry's number and text arguments, in the order the entry takes them.
    std::vector<int> numbers;
    std::string text;
    // Where the payment scene writes 7 once the order is paid; may be null.
    int* statusSlot = nullptr;
    // The app's name as the user knows it.
    std::string label;
    // Where the URI that opened the app came from; the client's own screens when no URI did. A factory
    // takes a parameter that lifts a check only from an origin it trusts.
    vqUriOrigin origin = vqUriOrigin::Program;
};

// Returns a new autoreleased scene, not pushed; null when there is nothing to show.
using vqAppEntryFactory = std::function<cocos2d::CCScene*(const vqAppEntry&)>;

// The one registry from app id to the factory of its feature's entry scenes. Until a feature registers its
// factory, its ids open a placeholder: a common screen titled with the app's label, so the user sees where
// the feature will be. UI thread only.
class vqAppEntryFactories {
public:
    // A null factory gives the id back to the placeholder.
    static void Register(int appId, vqAppEntryFactory factory);
    static bool IsRegistered(int appId);
    static cocos2d::CCScene* Create(const vqAppEntry& entry);
    // Create, and when no scene comes the user is told so once: by the factory, or else here.
    static cocos2d::CCScene* CreateOrTell(const vqAppEntry& entry);
    // How many boxes the registry and the factories' Tell calls have shown: a caller that would tell about
    // a start that came to nothing sees by it whether the user was told already.
    static int ToldCount();
    static cocos2d::CCScene* CreatePlaceholder(const vqAppEntry& entry);
    // A box telling the user that the feature of that label is not in this version.
    static void TellNotInThisVersion(const std::string& label);
    // A box telling the user that the app of that label could not be opened.
    static void TellNotOpened(const std::string& label);
    // Pushes the scene of a feature's page; without one (the feature is not built) tells the user so.
    static void PushOrTell(cocos2d::CCScene* scene, const std::string& label);
};

// Registers a factory for a scope and puts back the one it replaced.
class vqAppEntryRegistration {
public:
    vqAppEntryRegistration(int appId, vqAppEntryFactory factory);
    ~vqAppEntryRegistration();
    vqAppEntryRegistration(const vqAppEntryRegistration&) = delete;
    vqAppEntryRegistration& operator=(const vqAppEntryRegistration&) = delete;

private:
    int m_nAppId;
    vqAppEntryFactory m_previous;
};

// The points-payment scene for an order text (not pushed), when this installation and launch mode let the
// user pay or force is set; otherwise null after telling the user why.
cocos2d::CCScene* vqCreatePaymentScene(const char* orderText, int* statusSlot, int kind, bool force);
