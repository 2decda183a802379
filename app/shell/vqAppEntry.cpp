/*
 * Keeps a table from app id to the factory that builds the app's entry scene, with a placeholder
 * scene for ids that have none. A registration object takes the present factory out of the table,
 * puts in its own and restores the old one when destroyed, so nested registrations for one id have
 * to end in reverse order. The message boxes shown here pass through one counter, which lets
 * CreateOrTell see whether a factory that gave no scene has already told the user.
 */
#include "app/public/vqAppEntry.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <map>
#include <utility>

namespace {

const cocos2d::ccColor4B kPlaceholderGround = {242, 242, 242, 255};
const cocos2d::ccColor3B kPlaceholderText = {102, 102, 102};

// Built on first use, so a registration object with static storage can use the table whatever the
// order of initialisation. As the table is complete before that object's constructor ends, it is
// also destroyed after it.
std::map<int, vqAppEntryFactory>& factories() {
    static std::map<int, vqAppEntryFactory> table;
    return table;
}

// Null when the id has no factory; Register reads that null as an erase, so restoring "nothing"
// works too.
vqAppEntryFactory take(int appId) {
    auto found = factories().find(appId);
    if (found == factories().end())
        return nullptr;
    vqAppEntryFactory factory = std::move(found->second);
    factories().erase(found);
    return factory;
}

// How many boxes the registry has shown, so that an entry is told about once.
int& toldCount() {
    static int count = 0;
    return count;
}

// A box with the exclamation icon whose text names the app.
void tellAbout(const char* key, const std::string& label) {
    ++toldCount();
    std::string text;
    FormatMsgString(&text, key, label.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
}

// The placeholder's main area says why it stays empty, on the pages' light ground.
void SayNotInThisVersion(CCommonScene* screen, const std::string& label) {
    // The font size is the area's width divided by this: an area 540 wide gives size 20, with
    // lines wrapped at 432 (0.8 of the width). The height of 0 lets the label grow with its text.
    constexpr float kWidthsPerLetter = 27;
    const cocos2d::CCSize area = screen->mainSize;
    auto* ground = cocos2d::CCLayerColor::create(kPlaceholderGround, area.width, area.height);
    std::string text;
    FormatMsgString(&text, "@msg_feature_not_in_version", label.c_str());
    auto* message =
        cocos2d::CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, area.width / kWidthsPerLetter,
                                    cocos2d::CCSize(area.width * 0.8f, 0), cocos2d::kCCTextAlignmentCenter);
    // Checked before either node is attached, so a failure leaves the screen with its title alone.
    if (!ground || !message)
        return;
    ground->setPosition(screen->mainPosition);
    message->setColor(kPlaceholderText);
    message->setPosition(cocos2d::CCPoint(area.width / 2, area.height / 2));
    ground->addChild(message);
    screen->addChild(ground);
}

}  // namespace

void vqAppEntryFactories::Register(int appId, vqAppEntryFactory factory) {
    // An empty factory removes the entry instead of being stored, so an id found in the table has
    // something to call.
    if (factory)
        factories()[appId] = std::move(factory);
    else
        factories().erase(appId);
}

bool vqAppEntryFactories::IsRegistered(int appId) {
    return factories().count(appId) != 0;
}

cocos2d::CCScene* vqAppEntryFactories::Create(const vqAppEntry& entry) {
    auto found = factories().find(entry.appId);
    if (found == factories().end())
        return CreatePlaceholder(entry);
    // A factory may register another while it runs; call a copy.
    vqAppEntryFactory factory = found->second;
    return factory(entry);
}

int vqAppEntryFactories::ToldCount() {
    return toldCount();
}

cocos2d::CCScene* vqAppEntryFactories::CreateOrTell(const vqAppEntry& entry) {
    // Compares the count around the call. If it is 3 before and the factory shows a box through
    // this registry, it is 4 after, and a null scene gets no second box; if it is still 3, the
    // general one is shown. A factory that explains itself by other means is not noticed here.
    const int told = toldCount();
    cocos2d::CCScene* scene = Create(entry);
    if (!scene && toldCount() == told)
        TellNotOpened(entry.label);
    return scene;
}

cocos2d::CCScene* vqAppEntryFactories::CreatePlaceholder(const vqAppEntry& entry) {
    CCommonScene* screen = CCommonScene::create();
    if (screen) {
        screen->SetTitle(entry.label.c_str());
        SayNotInThisVersion(screen, entry.label);
    }
    cocos2d::CCScene* scene = screen ? cocos2d::CCScene::create() : nullptr;
    if (scene)
        scene->addChild(screen);
    return scene;
}

void vqAppEntryFactories::TellNotInThisVersion(const std::string& label) {
    tellAbout("@msg_feature_not_in_version", label);
}

void vqAppEntryFactories::TellNotOpened(const std::string& label) {
    tellAbout("@app_no_launched", label);
}

// A null scene here means the app is not in this version, whereas CreateOrTell takes it as an
// entry that failed to open.
void vqAppEntryFactories::PushOrTell(cocos2d::CCScene* scene, const std::string& label) {
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    else
        TellNotInThisVersion(label);
}

// The old factory has to be taken in the initialiser list, before the body stores the new one
// under the same id and overwrites it.
vqAppEntryRegistration::vqAppEntryRegistration(int appId, vqAppEntryFactory factory)
    : m_nAppId(appId), m_previous(take(appId)) {
    vqAppEntryFactories::Register(appId, std::move(factory));
}

vqAppEntryRegistration::~vqAppEntryRegistration() {
    vqAppEntryFactories::Register(m_nAppId, std::move(m_previous));
}
