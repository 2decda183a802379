#include "apps/common/vqClientComposition.h"
#include "apps/parent/ParentAppDelegate.h"
#include "app/shell/vqChatRecordStore.h"
#include "base/vqEdition.h"
#include "runtime/vqServiceSlot.h"

int main(int argc, char** argv) {
    vqEdition::Set(Edition::Parent);
    vqClientComposition parts;
    // The parent edition's own lines.
    vqRegisteredProvider<vqChatRecordStore, vqChatRecordServices> chatRecords;
    return vqRunComposedProgram(argc, argv, parts, ParentAppDelegate::kIdentifier,
                                [] { return new ParentAppDelegate(); });
}
