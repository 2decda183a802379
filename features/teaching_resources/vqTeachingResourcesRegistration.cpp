/*
 * Connects the teaching resources to the app for as long as the registration object lives. The
 * constructor ties app ids to the functions that open their scenes, fills the table of older
 * screens shared through vqOlderRscScreens::Get() and registers a check for each of its slots. The
 * destructor empties the thirteen slots filled here. The service providers and app entries are
 * members, so they come and go with the object.
 */
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"

#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/older/CRscCenterScene.h"
#include "features/teaching_resources/older/CRscShow.h"
#include "features/teaching_resources/older/edit/CRscEdit.h"
#include "features/teaching_resources/older/history/CRscHistroy.h"
#include "features/teaching_resources/older/lesson/CBeiKeCenter.h"
#include "features/teaching_resources/older/lesson/CBeiKeEdit.h"
#include "features/teaching_resources/older/lesson/CBeiKeRun.h"
#include "features/teaching_resources/older/survey/CRscRshEdit.h"
#include "features/teaching_resources/older/survey/CRscRshShow.h"
#include "features/teaching_resources/older/test/CTestEdit.h"
#include "features/teaching_resources/older/test/CTestShow.h"
#include "features/teaching_resources/older/vqOlderHomeworkComposer.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"
#include "features/teaching_resources/older/weike/CWeiKeShow.h"
#include "features/teaching_resources/review/vqReviewToolsScene.h"

#include <utility>

namespace {

// App 1062 opens the older centre while the user's "old_rsc" is set.
cocos2d::CCScene* OpenLibrary(const vqAppEntry& entry) {
    // Two app entries share this function, and the entry's text, not its app id, chooses the
    // scene. This lets one id open either design.
    if (entry.entry == "CRscCenterScene::scene")
        return CRscCenterScene::scene();
    // A text that names neither scene gets the placeholder, so a new scene name must be added here
    // before an entry can use it.
    if (entry.entry != "vqNewRscScene::scene")
        return vqAppEntryFactories::CreatePlaceholder(entry);
    return vqNewRscScene::scene();
}

}  // namespace

// Members are built in the order of their declaration: the three service providers first, then the
// four app entries. The older screens are filled in after that, in the body.
vqTeachingResourcesRegistration::vqTeachingResourcesRegistration()
    : vqFeatureRegistration("teaching_resources"),
      m_specialList(1034, OpenLibrary),
      m_library1062(1062, OpenLibrary),
      m_reviewTools(vqReviewToolsScene::kAppId,
                    [](const vqAppEntry&) { return vqReviewToolsScene::scene(); }),
      m_lessonCentre(CBeiKeCenter::kAppId, [](const vqAppEntry&) { return CBeiKeCenter::scene(); }) {
    // Setting a slot creates no screen; each call of the factory makes a new one. Code that opens
    // a screen through the table needs neither its class nor its header, and the casts give the
    // factories the common type CCLayer*.
    vqOlderRscScreens::Get().centre = [] {
        return static_cast<cocos2d::CCLayer*>(CRscCenterScene::create());
    };
    vqOlderRscScreens::Get().resourceViewer = [] {
        return static_cast<cocos2d::CCLayer*>(CRscShow::create());
    };
    vqOlderRscScreens::Get().resourceEditor = [] {
        return static_cast<cocos2d::CCLayer*>(CRscEdit::create());
    };
    vqOlderRscScreens::Get().history = [] { return static_cast<cocos2d::CCLayer*>(CRscHistroy::create()); };
    vqOlderRscScreens::Get().packEditor = [] { return static_cast<cocos2d::CCLayer*>(CBeiKeEdit::create()); };
    vqOlderRscScreens::Get().packRunner = [] { return static_cast<cocos2d::CCLayer*>(CBeiKeRun::create()); };
    vqOlderRscScreens::Get().surveyTemplateEditor = [] {
        return static_cast<cocos2d::CCLayer*>(CRscRshEdit::create());
    };
    vqOlderRscScreens::Get().surveyTemplateShow = [] {
        return static_cast<cocos2d::CCLayer*>(CRscRshShow::create());
    };
    vqOlderRscScreens::Get().testEditor = [] { return static_cast<cocos2d::CCLayer*>(CTestEdit::create()); };
    vqOlderRscScreens::Get().testShow = [] { return static_cast<cocos2d::CCLayer*>(CTestShow::create()); };
    vqOlderRscScreens::Get().weikeEditor = [] {
        return static_cast<cocos2d::CCLayer*>(CWeiKeEdit::create());
    };
    vqOlderRscScreens::Get().weikeShow = [] { return static_cast<cocos2d::CCLayer*>(CWeiKeShow::create()); };
    // This slot takes an existing function instead of a lambda, so Create must keep a signature
    // that fits Factory.
    vqOlderRscScreens::Get().homeworkComposer = vqOlderHomeworkComposer::Create;
    using Slot = vqOlderRscScreens::Factory vqOlderRscScreens::*;
    // Each name is paired with a pointer to a member of the table, not with the factory itself.
    // The check can thus read the slot when it is asked and sees later changes.
    const std::pair<const char*, Slot> slots[] = {
        {"older centre", &vqOlderRscScreens::centre},
        {"older resource viewer", &vqOlderRscScreens::resourceViewer},
        {"older resource editor", &vqOlderRscScreens::resourceEditor},
        {"older revision history", &vqOlderRscScreens::history},
        {"lesson pack editor", &vqOlderRscScreens::packEditor},
        {"lesson pack runner", &vqOlderRscScreens::packRunner},
        {"survey template editor", &vqOlderRscScreens::surveyTemplateEditor},
        {"survey template viewer", &vqOlderRscScreens::surveyTemplateShow},
        {"test editor", &vqOlderRscScreens::testEditor},
        {"test viewer", &vqOlderRscScreens::testShow},
        {"micro-lecture editor", &vqOlderRscScreens::weikeEditor},
        {"micro-lecture viewer", &vqOlderRscScreens::weikeShow},
        {"homework composer", &vqOlderRscScreens::homeworkComposer},
    };
    // The slot is copied into the lambda because the loop variable ends with each turn, and a
    // structured binding cannot be captured by its plain name in C++17. The cast gives false for
    // an empty slot.
    for (auto [name, slot] : slots)
        AddScreenSlot(name, [slot = slot] { return static_cast<bool>(vqOlderRscScreens::Get().*slot); });
    // These two slots are checked but not filled here, and the destructor leaves them alone as
    // well: whoever sets them also has to clear them.
    for (auto [name, slot] :
         {std::pair<const char*, Slot>{"campaign template viewer", &vqOlderRscScreens::campaignShow},
          {"campaign template editor", &vqOlderRscScreens::campaignEditor}})
        AddScreenSlot(
            name, [slot = slot] { return static_cast<bool>(vqOlderRscScreens::Get().*slot); },
            "the campaign templates");
}

// The table is not part of this object and would keep the factories after it is gone. They are
// removed in the body, thus before the app entries and providers are destroyed. A slot newly
// filled in the constructor needs its counterpart here.
vqTeachingResourcesRegistration::~vqTeachingResourcesRegistration() {
    vqOlderRscScreens::Get().centre = nullptr;
    vqOlderRscScreens::Get().resourceViewer = nullptr;
    vqOlderRscScreens::Get().resourceEditor = nullptr;
    vqOlderRscScreens::Get().history = nullptr;
    vqOlderRscScreens::Get().packEditor = nullptr;
    vqOlderRscScreens::Get().packRunner = nullptr;
    vqOlderRscScreens::Get().surveyTemplateEditor = nullptr;
    vqOlderRscScreens::Get().surveyTemplateShow = nullptr;
    vqOlderRscScreens::Get().testEditor = nullptr;
    vqOlderRscScreens::Get().testShow = nullptr;
    vqOlderRscScreens::Get().weikeEditor = nullptr;
    vqOlderRscScreens::Get().weikeShow = nullptr;
    vqOlderRscScreens::Get().homeworkComposer = nullptr;
}
