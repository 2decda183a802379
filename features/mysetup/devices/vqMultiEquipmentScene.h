#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class vqHttpResponse;
class vqJson;

// The devices the account is signed in on, in three rows by the device's form: row A phones (form 1), row B
// computers and unknown devices (0 and 3), row C tablets (2). The client's own device moves to row A's place.
// On the main device another online device can be signed out. A row shows one device: a later device of the
// same row takes its title, status, time and kick button.
class vqMultiEquipmentScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_shebeianquan.json";
    static constexpr int kRowCount = 3;

    static vqMultiEquipmentScene* create();
    // The page in a new scene for a user who is (or is not) on the account's main device; null when the
    // layout does not load.
    static cocos2d::CCScene* scene(bool isMainDevice);
    bool init() override;
    void onEnter() override;

    void onDeviceListReply(int status, vqHttpResponse* response, void* userData);
    // Every kick button's tap (2001); userData holds the row number, 1 to 3.
    bool onKickClicked(int id, void* p1, void* p2, void* userData);
    void onKickReply(int status, vqHttpResponse* response, void* userData);

    // A device list has answered (whatever it held).
    bool HasListed() const { return m_bListed; }

    bool isMainDevice = false;

private:
    struct Row {
        CLCButton* button = nullptr;
        CLCBase* time = nullptr;
        CLCBase* status = nullptr;
        // Row A's is made from row B's when row A first offers a kick.
        CLCButton* kick = nullptr;
        // What the layout names the row, shown while the row offers no kick.
        std::string layoutTitle;
        // The name the kick sends: the device the row shows.
        std::string device;
        bool kicking = false;
    };

    vqMultiEquipmentScene() = default;
    void prepareRows();
    void showDevice(vqJson* device, const std::string& ownName);
    void showStatus(Row& row, const char* text);
    void offerKick(int number, bool offered);
    CLCButton* kickButtonOf(int number);
    Row* rowOf(int number);

    Row m_rows[kRowCount];
    bool m_bListed = false;
};
