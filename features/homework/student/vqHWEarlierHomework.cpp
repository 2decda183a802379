/*
 * Opens the earlier homework list through the app-entry factories, with a global parameter set
 * just while the scene is made.
 */
#include "features/homework/student/vqHWEarlierHomework.h"

#include "app/public/vqAppEntry.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

void OpenEarlierHomeworkList() {
    vqAppEntry entry;
    entry.appId = kHWEarlierAppId;
    entry.entry = kHWEarlierEntry;
    entry.label = GetRscString("@hw_txt_earlier", "");
    SetGlobalParam(kHWEarlierParam, GlobalParamInt(1));
    cocos2d::CCScene* scene = vqAppEntryFactories::Create(entry);
    // Removed before the push, so scenes made later do not find it.
    RemoveGlobalParam(kHWEarlierParam);
    vqAppEntryFactories::PushOrTell(scene, entry.label);
}
