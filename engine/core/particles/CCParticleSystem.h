/*
 * Declares a scene node that stores particle settings and an active flag without simulating
 * anything, plus a file-based variant and a set of presets. Creation leads to
 * initWithTotalParticles, which records the particle count and marks the system active. After that
 * the setters simply store values, and stopping or resetting only flips the flag.
 */
#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCTexture2D.h"

namespace cocos2d {

// Particle effects keep their settings and their running state but emit nothing visible: the
// program only starts them, tunes them and stops them.
class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    ~CCParticleSystem() override;

    // Goes through the virtual initWithTotalParticles, so a subclass that overrides that one is
    // also reached from here; 150 is the count when none is given.
    bool init() override { return initWithTotalParticles(150); }
    virtual bool initWithTotalParticles(unsigned int count);

    // Returns a borrowed pointer, null until a texture is set; retain it to keep it beyond this
    // node or the next setTexture.
    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;

    // Clears the flag and nothing else: the node stays in the scene and its settings are kept, so
    // resetSystem can turn it on again.
    void stopSystem() { m_bIsActive = false; }
    void resetSystem() { m_bIsActive = true; }
    bool isActive() const { return m_bIsActive; }
    void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }
    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }

    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    void setTotalParticles(unsigned int count) { m_uTotalParticles = count; }
    float getDuration() const { return m_fDuration; }
    void setDuration(float seconds) { m_fDuration = seconds; }
    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    float getLife() const { return m_fLife; }
    void setLife(float seconds) { m_fLife = seconds; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSize(float size) { m_fStartSize = size; }
    // Refers to the member itself, so it shows later changes and must not outlive the node.
    const CCPoint& getGravity() const { return m_tGravity; }
    void setGravity(const CCPoint& gravity) { m_tGravity = gravity; }

protected:
    // Holds one reference, taken in setTexture and given up in the destructor. Assigning it
    // directly would upset that count.
    CCTexture2D* m_pTexture = nullptr;
    bool m_bIsActive = true;
    bool m_bIsAutoRemoveOnFinish = false;
    unsigned int m_uTotalParticles = 0;
    float m_fDuration = -1;  // for ever
    float m_fSpeed = 0;
    float m_fEmissionRate = 0;
    float m_fLife = 0;
    float m_fStartSize = 0;
    CCPoint m_tGravity;
};

// A system described by a particle file; made only when the file exists.
class CCParticleSystemQuad : public CCParticleSystem {
public:
    CREATE_FUNC(CCParticleSystemQuad);
    // Null when the name is null or the file is missing; otherwise the same object as the plain
    // create gives, since the file's contents are not read.
    static CCParticleSystemQuad* create(const char* plistFile);
};

// The preset effects.
#define CC_PARTICLE_PRESET(name)                                                      \
    class name : public CCParticleSystemQuad {                                        \
    public:                                                                           \
        CREATE_FUNC(name);                                                            \
        static name* createWithTotalParticles(unsigned int count) {                   \
            name* system = new name();                                                \
            if (system->initWithTotalParticles(count)) {                              \
                system->autorelease();                                                \
                return system;                                                        \
            }                                                                         \
            delete system;                                                            \
            return nullptr;                                                           \
        }                                                                             \
    }

// Each preset gets its own create, which hides the inherited overload taking a file name.
// createWithTotalParticles(40) starts with 40 particles instead of the default 150 and returns an
// autoreleased object, so the caller must retain it or add it to a parent.
CC_PARTICLE_PRESET(CCParticleExplosion);
CC_PARTICLE_PRESET(CCParticleFire);
CC_PARTICLE_PRESET(CCParticleFlower);
CC_PARTICLE_PRESET(CCParticleFireworks);
CC_PARTICLE_PRESET(CCParticleGalaxy);
CC_PARTICLE_PRESET(CCParticleMeteor);
CC_PARTICLE_PRESET(CCParticleRain);
CC_PARTICLE_PRESET(CCParticleSmoke);
CC_PARTICLE_PRESET(CCParticleSnow);
CC_PARTICLE_PRESET(CCParticleSpiral);
CC_PARTICLE_PRESET(CCParticleSun);

#undef CC_PARTICLE_PRESET

}  // namespace cocos2d
