/*
 * Shows the account's devices in three fixed rows chosen by device form, and lets the main device
 * kick another one that is online. The layout is bound in init, the rows are completed on first
 * entry, and then the device list is requested; its reply fills the rows one device at a time. A
 * row's number, 1 to 3, is the key that ties these steps together: it travels as user data through
 * the kick button, the kick request and its reply. The row's device name is set only while a kick
 * is on offer.
 */
#include "features/mysetup/devices/vqMultiEquipmentScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqHttpParams.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The position in this table is the row number minus one, the same as in m_rows.
constexpr const char* kRowNames[vqMultiEquipmentScene::kRowCount] = {"Button_63", "Button_63_0", "Button_63_0_1"};
constexpr const char* kTimeLabel = "Label_29";
constexpr const char* kStatusLabel = "Label_29_0";
constexpr const char* kKickButton = "Button_135";
// Row numbers start at 1, which leaves 0 free to mean that a device has no row.
constexpr int kRowA = 1;
constexpr int kRowB = 2;
constexpr int kRowC = 3;
// A list longer than any account's devices is read no further.
constexpr size_t kMostDevicesRead = 100;
// The row title shows at most this many characters of a device name; the kick still names the whole.
constexpr int kMostTitleChars = 40;

// The row of a device form; 0 for a form that is not shown.
int rowOfForm(int64_t form) {
    // Forms 0 and 3 share row B, so when a list holds both, the later one writes over the earlier.
    switch (form) {
        case 1:
            return kRowA;
        case 0:
        case 3:
            return kRowB;
        case 2:
            return kRowC;
        default:
            return 0;
    }
}

std::string lowered(std::string text) {
    // Only ASCII letters change; the bytes of multi-byte UTF-8 characters lie outside A to Z and
    // pass through untouched.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A number member of any numeric kind; fallback for a missing member or one of another kind.
int64_t numberOf(vqJson* object, const char* key, int64_t fallback) {
    vqJsonNode* node = object->findNode(key, false);
    if (!node)
        return fallback;
    // Booleans count as numbers here, so a flag such as is_online need not arrive as an integer.
    switch (node->kind) {
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
        case vqJsonNode::kBool:
            return node->getNumberAsInt64();
        default:
            return fallback;
    }
}

std::string titleOf(const std::string& name) {
    // Length is counted in characters, and the cut falls on a character boundary so that no UTF-8
    // sequence is split. A name of 45 characters becomes its first 40 and "...", while one of
    // exactly 40 stays whole.
    const int chars = vq_utf8_char_count(name.c_str());
    if (chars <= kMostTitleChars)
        return name;
    return name.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(name.c_str(), kMostTitleChars))) + "...";
}

// "device_ids": a JSON array of the one name, escaped as JSON text.
std::string deviceIds(const std::string& name) {
    std::string ids = "[";
    vqJsonNode::appendQuotedText(&ids, name.c_str());
    ids += "]";
    return ids;
}

void setLabel(CLCBase* label, const std::string& text) {
    // The cast gives null for a null label as well as for a control of another kind, and both are
    // left alone.
    if (auto* textControl = dynamic_cast<CLCText*>(label))
        textControl->SetText(text.c_str());
}

}  // namespace

vqMultiEquipmentScene* vqMultiEquipmentScene::create() {
    auto* page = new vqMultiEquipmentScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMultiEquipmentScene::scene(bool isMainDevice) {
    vqMultiEquipmentScene* page = create();
    if (!page)
        return nullptr;
    // Set after create because init does not need it, but it has to be in place before the list
    // reply, where showDevice reads it to decide about kicks.
    page->isMainDevice = isMainDevice;
    return SceneHolding(page);
}

bool vqMultiEquipmentScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_back"))
        return false;
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = m_rows[i];
        row.button = dynamic_cast<CLCButton*>(CLCBase::AsControl(FindControl(kRowNames[i])));
        if (!row.button)
            return false;
        row.button->setTouchEnabled(false);
        // The layout's title is kept because a kickable device's name replaces it, and showDevice
        // has to be able to put it back.
        row.layoutTitle = row.button->title;
        row.time = row.button->FindByName(kTimeLabel);
        // Row A may come without a kick button in the layout; kickButtonOf makes one when it is
        // first needed. The other two rows must have theirs, or init fails.
        if (i + 1 == kRowA)
            continue;
        row.kick = FindChildAs<CLCButton>(row.button, kKickButton);
        if (!row.kick)
            return false;
        row.kick->setVisible(false);
        row.kick->SetDisabled(true);
        // The user data is the row number, not the array index: i = 1 gives 2, which is row B.
        row.kick->event.SetHandler(this, event_selector(vqMultiEquipmentScene::onKickClicked),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
    }
    // Row A's status label is required because the labels of the other rows are cloned from it.
    m_rows[0].status = m_rows[0].button->FindByName(kStatusLabel);
    if (!m_rows[0].status)
        return false;
    m_rows[0].status->setVisible(false);
    return true;
}

void vqMultiEquipmentScene::onEnter() {
    // The rows are prepared once; a second run would add another status label to rows B and C.
    if (IsFirstEnter())
        prepareRows();
    CEasyScene::onEnter();
}

// Rows B and C get copies of row A's status label; every time label starts empty.
void vqMultiEquipmentScene::prepareRows() {
    for (int i = 1; i < kRowCount; ++i) {
        CLCBase* status = CLCBase::Clone(m_rows[0].status);
        if (!status)
            continue;
        status->name = kStatusLabel;
        status->setVisible(false);
        // As a child the label is kept alive by the row's button, and m_rows just points to it.
        m_rows[i].button->addChild(status);
        m_rows[i].status = status;
    }
    for (Row& row : m_rows)
        setLabel(row.time, "");
    // The list is requested last, so the reply finds the rows already prepared.
    if (CVQHttpClient* api = vqApp::GetApiClient())
        api->PostForm("/platform/userdevice/getuserdevicelist", this,
                      httpresponse_selector(vqMultiEquipmentScene::onDeviceListReply), nullptr);
}

void vqMultiEquipmentScene::onDeviceListReply(int status, vqHttpResponse* response, void*) {
    // Set before the reply is checked, so it tells that an answer came, even a failed one.
    m_bListed = true;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* devices = data ? data->getArray("devices") : nullptr;
    if (!devices)
        return;
    // Lowered once here, as each device is compared with it regardless of ASCII case.
    const std::string own = lowered(vqApp::GetDeviceName());
    for (size_t i = 0; i < devices->size() && i < kMostDevicesRead; ++i) {
        vqJsonNode* element = (*devices)[i];
        if (element && element->kind == vqJsonNode::kObject && element->getObject())
            showDevice(element->getObject(), own);
    }
}

void vqMultiEquipmentScene::showDevice(vqJson* device, const std::string& ownName) {
    // A missing form reads as -1, which has no row; a fallback of 0 would put the device in row B.
    const int number = rowOfForm(numberOf(device, "device_form", -1));
    Row* row = rowOf(number);
    if (!row)
        return;
    const std::string name = device->getString("device_name", "");
    const bool online = numberOf(device, "is_online", 0) == 1;
    // Starts the row afresh: an empty device name means there is nothing to kick, and the layout
    // title replaces a name shown earlier.
    row->device.clear();
    row->button->SetText(row->layoutTitle.c_str());
    // The device in use is never offered for a kick. An empty own name matches nothing, so an
    // unnamed device in the list is not mistaken for it.
    if (!ownName.empty() && lowered(name) == ownName) {
        offerKick(number, false);
        if (number != kRowA) {
            // The own device's row trades heights with row A to take its place. If A is at 300 and
            // B at 200, B moves to 300 and A to 200; the row numbers do not change.
            const float y = row->button->getPositionY();
            row->button->setPositionY(m_rows[0].button->getPositionY());
            m_rows[0].button->setPositionY(y);
        }
        // Row A's label is shown with the text it already has, while the other rows are given
        // theirs.
        if (number == kRowA)
            row->status->setVisible(true);
        else
            showStatus(*row, "@mysetup_myself_device");
    } else if (isMainDevice && online && !name.empty()) {
        // The full name is stored for the kick request, since the title may be shortened.
        row->device = name;
        row->button->SetText(titleOf(name).c_str());
        row->status->setVisible(false);
        offerKick(number, true);
    } else {
        // Reached by a device that is offline or unnamed, or when this is not the main device;
        // such a row shows its state and no button.
        offerKick(number, false);
        showStatus(*row, online ? "@mysetup_online" : "@mysetup_outline");
    }
    const int64_t loginTime = numberOf(device, "login_time", 0);
    char text[kVqDateTextSize] = {};
    vq_format_date_time(text, &loginTime, true);
    setLabel(row->time, text);
    row->time->setVisible(true);
}

void vqMultiEquipmentScene::showStatus(Row& row, const char* text) {
    setLabel(row.status, GetRscString(text, ""));
    row.status->setVisible(true);
}

// Shows and enables the row's kick button, or hides and disables one the row has.
void vqMultiEquipmentScene::offerKick(int number, bool offered) {
    // Hiding uses the button the row already has, so that row A does not get a copy just to have
    // it hidden. The number must belong to a row, as showDevice has checked.
    CLCButton* kick = offered ? kickButtonOf(number) : rowOf(number)->kick;
    if (!kick)
        return;
    kick->setVisible(offered);
    kick->SetDisabled(!offered);
}

// Row A has no kick button of its own: it gets a copy of row B's, carrying row number 1.
CLCButton* vqMultiEquipmentScene::kickButtonOf(int number) {
    Row* row = rowOf(number);
    if (row->kick || number != kRowA)
        return row->kick;
    // Row B's button can be relied on as the source because init fails without it. The caller,
    // offerKick, sets the copy's visibility and enabled state.
    auto* kick = dynamic_cast<CLCButton*>(CLCBase::Clone(m_rows[kRowB - 1].kick));
    if (!kick)
        return nullptr;
    kick->name = kKickButton;
    kick->event.SetHandler(this, event_selector(vqMultiEquipmentScene::onKickClicked),
                           reinterpret_cast<void*>(static_cast<intptr_t>(kRowA)));
    row->button->addChild(kick);
    row->kick = kick;
    return kick;
}

vqMultiEquipmentScene::Row* vqMultiEquipmentScene::rowOf(int number) {
    // Numbers outside 1 to 3 give null, which is how a device of an unknown form is dropped.
    return number >= kRowA && number <= kRowC ? &m_rows[number - 1] : nullptr;
}

bool vqMultiEquipmentScene::onKickClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int number = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    Row* row = rowOf(number);
    // A tap on a row with no kickable device, or with a kick still under way, is taken as handled
    // but sends nothing.
    if (!row || row->device.empty() || row->kicking)
        return true;
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api)
        return true;
    vqHttpParams params;
    params.add("device_ids", deviceIds(row->device).c_str());
    // The flag follows PostForm's result, so a kick that could not be sent can be tapped again.
    // The user data goes along so that the reply finds the same row.
    row->kicking = api->PostForm("/platform/userdevice/kickdevice", this,
                                 httpresponse_selector(vqMultiEquipmentScene::onKickReply), userData, true,
                                 &params);
    return true;
}

void vqMultiEquipmentScene::onKickReply(int status, vqHttpResponse* response, void* userData) {
    Row* row = rowOf(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (!row)
        return;
    // Cleared for failures too: the name and the button then stay, and the user can try again.
    row->kicking = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !row->kick)
        return;
    // Without a name the row takes no further kick. The title and login time stay, and the status
    // label returns in place of the button.
    row->device.clear();
    row->kick->setVisible(false);
    row->kick->SetDisabled(true);
    showStatus(*row, "@mysetup_outline");
}
