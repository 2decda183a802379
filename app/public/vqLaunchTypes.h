#pragma once

class AppLaunchDelegate;
class vqLaunchScene;

// What a launch type brings: the delegate of its mode and the waiting scene it shows while it starts.
struct vqLaunchType {
    // A new delegate with its one reference, not initialised yet.
    AppLaunchDelegate* (*makeDelegate)() = nullptr;
    // A new autoreleased waiting scene, not shown yet; null when the mode has none.
    vqLaunchScene* (*makeWaitingScene)() = nullptr;

    // The mode of a delegate class (its Make()) with a waiting scene class (its create()).
    template <typename Delegate, typename WaitingScene>
    static constexpr vqLaunchType Of() {
        return {&Delegate::Make, []() -> vqLaunchScene* { return WaitingScene::create(); }};
    }
};

// The one registry from launch type to its mode. Type 1, the normal client, is built in; the types 2 to 6
// are registered by whoever provides them (the application core and the features), and a type nobody
// registered starts no mode. UI thread only.
class vqLaunchTypes {
public:
    static constexpr int kFirst = 2;
    static constexpr int kLast = 6;

    // An empty type gives the number back; numbers outside 2 to 6 are ignored.
    static void Register(int launchType, const vqLaunchType& type);
    // Empty when the type is not registered.
    static vqLaunchType Find(int launchType);
};

// Registers a launch type for a scope and puts back the one it replaced.
class vqLaunchTypeRegistration {
public:
    vqLaunchTypeRegistration(int launchType, const vqLaunchType& type);
    ~vqLaunchTypeRegistration();
    vqLaunchTypeRegistration(const vqLaunchTypeRegistration&) = delete;
    vqLaunchTypeRegistration& operator=(const vqLaunchTypeRegistration&) = delete;

private:
    int m_nLaunchType;
    vqLaunchType m_previous;
};
