// The five vendors' providers: what each sends to initialise its recorder and to start an evaluation.
// Their ids and keys are deployment settings (section "speech"); without them the provider answers that
// it is not initialised.

#include "base/vqJson.h"
#include "features/speech/vqSoeEvaluator.h"
#include "features/speech/vqSpeechProvider.h"
#include "runtime/CPlatformInterface.h"

#include <string>

namespace {

// The recorder's side receives its configuration as JSON text, so whatever a vendor needs must be
// in config before this call.
void prepare(vqJson& config) {
    std::string text;
    config.toString(&text);
    GetPlatformInterface().PrepareSpeechEvaluator(text);
}

void prepareCompany(int company) {
    vqJson config;
    config.setInt("company", company);
    prepare(config);
}

// Writes the kind into the caller's own request before turning it into text. It has to be the
// number that was sent when preparing, which is why both sides take it from GetKind().
bool startEvaluation(vqJson& request, int company) {
    request.setInt("company", company);
    std::string text;
    request.toString(&text);
    return GetPlatformInterface().StartSpeechEvaluation(text);
}

// The id is read once in Initialise and kept, because each start sends it again as "appsign".
// Initialise must therefore run before StartVendor, and a changed setting takes effect only with
// the next Initialise.
class vqXunFeiSpeechProvider : public vqSpeechProvider {
public:
    vqXunFeiSpeechProvider() : vqSpeechProvider(vqSpeechVendor::XunFei) {}

protected:
    void Initialise() override {
        m_appId = Setting("xunfei_appid");
        // Without an id nothing is prepared; the not-initialised answer takes the place of the
        // prepare call.
        if (m_appId.empty())
            return DeliverNotInitialised();
        prepareCompany(GetKind());
    }
    bool StartVendor(vqJson& request) override {
        request.setStdString("appsign", m_appId);
        return startEvaluation(request, GetKind());
    }

private:
    std::string m_appId;
};

// The vendor has no recorder on this system: it initialises, but no evaluation starts.
class vqChishengSpeechProvider : public vqSpeechProvider {
public:
    vqChishengSpeechProvider() : vqSpeechProvider(vqSpeechVendor::Chisheng) {}

protected:
    void Initialise() override {
        // The two settings only decide whether to prepare. They are not passed on: the
        // configuration carries just the kind.
        if (Setting("chisheng_appkey").empty() || Setting("chisheng_secretkey").empty())
            return DeliverNotInitialised();
        prepareCompany(GetKind());
    }
    bool StartVendor(vqJson&) override { return false; }
};

// Scores through the cloud oral evaluator, made on the first start and kept.
class vqTencentSpeechProvider : public vqSpeechProvider {
public:
    vqTencentSpeechProvider() : vqSpeechProvider(vqSpeechVendor::Tencent) {}
    ~vqTencentSpeechProvider() override {
        // Gives back the reference taken in StartVendor; the pointer is still null if no
        // evaluation was ever started.
        if (m_pEvaluator)
            m_pEvaluator->release();
    }
    // False before the first start, as there is no evaluator yet. The evaluator reports success as
    // 0, which is turned into true here and in StartVendor.
    bool Stop() override { return m_pEvaluator && m_pEvaluator->Stop() == 0; }

protected:
    // Needs no settings, so unlike the other vendors it prepares without a check.
    void Initialise() override { prepareCompany(GetKind()); }
    bool StartVendor(vqJson& request) override {
        if (!m_pEvaluator) {
            m_pEvaluator = vqSoeEvaluator::create();
            // By the cocos2d convention create() returns an autoreleased object, so without this
            // retain the kept pointer would dangle once the pool is drained. Later starts reuse
            // the same evaluator.
            m_pEvaluator->retain();
        }
        request.setInt("company", GetKind());
        std::string text;
        request.toString(&text);
        return m_pEvaluator->Start(text) == 0;
    }

private:
    vqSoeEvaluator* m_pEvaluator = nullptr;  // retained
};

// The credentials travel once, with the configuration in Initialise; a start adds only the kind to
// the request.
class vqXianshengSpeechProvider : public vqSpeechProvider {
public:
    vqXianshengSpeechProvider() : vqSpeechProvider(vqSpeechVendor::Xiansheng) {}

protected:
    void Initialise() override {
        const std::string appKey = Setting("xiansheng_appkey");
        const std::string secretKey = Setting("xiansheng_secretkey");
        const std::string userId = Setting("xiansheng_userid");
        const std::string server = Setting("xiansheng_server");
        // All four settings are required; a single empty one stops the preparation.
        if (appKey.empty() || secretKey.empty() || userId.empty() || server.empty())
            return DeliverNotInitialised();
        vqJson config;
        config.setInt("company", GetKind());
        config.setStdString("secertKey", secretKey);
        config.setStdString("userId", userId);
        config.setStdString("appsign", appKey);
        config.setStdString("server", server);
        prepare(config);
    }
    bool StartVendor(vqJson& request) override { return startEvaluation(request, GetKind()); }
};

// The scoring service's address carries its scheme: "wss://" unless plain "ws://" is allowed by name.
class vqUnisongSpeechProvider : public vqSpeechProvider {
public:
    vqUnisongSpeechProvider() : vqSpeechProvider(vqSpeechVendor::Unisong) {}

protected:
    void Initialise() override {
        const std::string url = Setting("scoring_url");
        const std::string appKey = Setting("scoring_appkey");
        if (url.empty() || appKey.empty())
            return DeliverNotInitialised();
        vqJson config;
        config.setInt("company", GetKind());
        config.setStdString("url", url);
        config.setStdString("appkey", appKey);
        // Only the exact text "1" allows it; an unset setting or "true" gives false.
        config.setBool("allowPlain", Setting("scoring_allow_plain") == "1");
        prepare(config);
    }
    bool StartVendor(vqJson& request) override { return startEvaluation(request, GetKind()); }
};

// A new object starts with one reference, which autorelease() hands to the pool. A caller that
// keeps the provider beyond the current pool must retain it.
template <class Provider>
vqSpeechProvider* made() {
    auto* provider = new Provider();
    provider->autorelease();
    return provider;
}

}  // namespace

vqSpeechProvider* vqSpeechProvider::create(int kind) {
    // The numbers must stay in step with vqSpeechVendor, as each constructor stores its enum value
    // as the kind: create(3) gives a provider whose GetKind() is 3.
    switch (kind) {
        case 0:
            return made<vqXunFeiSpeechProvider>();
        case 1:
            return made<vqChishengSpeechProvider>();
        case 2:
            return made<vqTencentSpeechProvider>();
        case 3:
            return made<vqXianshengSpeechProvider>();
        case 4:
            return made<vqUnisongSpeechProvider>();
        default:
            return nullptr;
    }
}
