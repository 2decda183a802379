#include "apps/common/vqClientComposition.h"
#include "apps/student/StudentAppDelegate.h"
#include "base/vqEdition.h"

int main(int argc, char** argv) {
    vqEdition::Set(Edition::Student);
    vqClientComposition parts;
    return vqRunComposedProgram(argc, argv, parts, StudentAppDelegate::kIdentifier,
                                [] { return new StudentAppDelegate(); });
}
