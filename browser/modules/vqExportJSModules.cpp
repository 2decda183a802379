#include "browser/modules/vqExportJSModules.h"

#include "browser/modules/vqExportJSADInfo.h"
#include "browser/modules/vqExportJSAppObject.h"
#include "browser/modules/vqExportJSAudioPlayer.h"
#include "browser/modules/vqExportJSAudioRecord.h"
#include "browser/modules/vqExportJSDepartmentInfo.h"
#include "browser/modules/vqExportJSDigitalPen.h"
#include "browser/modules/vqExportJSGifObject.h"
#include "browser/modules/vqExportJSHttpInfo.h"
#include "browser/modules/vqExportJSMathProblem.h"
#include "browser/modules/vqExportJSSpeechInfo.h"
#include "browser/modules/vqExportJSSpeechSynthesizer.h"
#include "browser/modules/vqExportJSTaobaoObject.h"
#include "browser/modules/vqExportJSUserInfo.h"

namespace {

template <class Module>
vqExportJSBaseObject* create(vqWebViewContext* context) {
    return new Module(context);
}

}  // namespace

bool vqRegisterModuleClasses() {
    static const bool registered = [] {
        const struct {
            const char* name;
            vqExportCreateFunction create;
        } classes[] = {
            {"vqExportJSADInfo", create<vqExportJSADInfo>},
            {"vqExportJSAppObject", vqExportJSAppObject::create},
            {"vqExportJSAudioPlayer", create<vqExportJSAudioPlayer>},
            {"vqExportJSAudioRecord", create<vqExportJSAudioRecord>},
            {"vqExportJSDepartmentInfo", create<vqExportJSDepartmentInfo>},
            {"vqExportJSDigitalPen", create<vqExportJSDigitalPen>},
            {"vqExportJSGifObject", create<vqExportJSGifObject>},
            {"vqExportJSHttpInfo", create<vqExportJSHttpInfo>},
            {"vqExportJSMathProblem", create<vqExportJSMathProblem>},
            {"vqExportJSSpeechInfo", create<vqExportJSSpeechInfo>},
            {"vqExportJSSpeechSynthesizer", create<vqExportJSSpeechSynthesizer>},
            {"vqExportJSTaobaoObject", create<vqExportJSTaobaoObject>},
            {"vqExportJSUserInfo", create<vqExportJSUserInfo>},
        };
        bool all = true;
        for (const auto& exported : classes)
            all = vqRegisterExportClass(exported.name, exported.create) && all;
        return all;
    }();
    return registered;
}
