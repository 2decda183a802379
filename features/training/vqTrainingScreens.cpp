#include "features/training/vqTrainingScreens.h"

vqTrainingScreens& vqTrainingScreens::Get() {
    static vqTrainingScreens screens;
    return screens;
}
