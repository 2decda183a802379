/*
 * Gives engine code and its callers a shared shorthand for namespaces, reference counting,
 * accessors and callbacks. The macros expand where they are used, so the names they mention, such
 * as the SEL_ types, must be declared by then. Several evaluate their argument more than once, so
 * pass a plain variable and not an expression with side effects.
 */
#pragma once

// Macros the program's code uses with the engine: namespaces, the create idiom, safe retain/release
// helpers and the selector casts.

#include <cassert>
#include <climits>
#include <cmath>

#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d
#define NS_CC_EXT_BEGIN namespace cocos2d { namespace extension {
// Closes both namespaces opened by NS_CC_EXT_BEGIN, so the two must be used as a pair.
#define NS_CC_EXT_END } }
#define USING_NS_CC_EXT using namespace cocos2d::extension

#define CC_DLL

#ifndef NULL
#define NULL nullptr
#endif

// With NDEBUG defined, assert drops the condition unevaluated, so it must not do work the program
// needs. Joining msg with && makes the text appear in the failure output.
#define CCAssert(cond, msg) assert((cond) && (msg))
#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)
// Left without the do/while wrapper used below, because break would then leave that wrapper and
// not the caller's loop.
#define CC_BREAK_IF(cond) \
    if (cond) break

// The do/while (0) form makes the macro a single statement that takes a semicolon, even between if
// and else. Setting the pointer to null makes a second use harmless, since deleting null does
// nothing.
#define CC_SAFE_DELETE(p) \
    do {                  \
        delete (p);       \
        (p) = nullptr;    \
    } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
    do {                        \
        delete[] (p);           \
        (p) = nullptr;          \
    } while (0)
#define CC_SAFE_FREE(p)    \
    do {                   \
        if (p) {           \
            free(p);       \
            (p) = nullptr; \
        }                  \
    } while (0)
// Leaves the pointer unchanged, so it may dangle afterwards; use this in destructors or just
// before assigning a new value.
#define CC_SAFE_RELEASE(p) \
    do {                   \
        if (p) {           \
            (p)->release();\
        }                  \
    } while (0)
// For pointers that live on after the release: once null, a later release or null check on them
// works as expected.
#define CC_SAFE_RELEASE_NULL(p) \
    do {                        \
        if (p) {                \
            (p)->release();     \
            (p) = nullptr;      \
        }                       \
    } while (0)
#define CC_SAFE_RETAIN(p) \
    do {                  \
        if (p) {          \
            (p)->retain();\
        }                 \
    } while (0)

// static create(): new, virtual init; autoreleased on success, deleted and null on failure.
#define CREATE_FUNC(__TYPE__)             \
    static __TYPE__* create()             \
    {                                     \
        __TYPE__* pRet = new __TYPE__();  \
        if (pRet && pRet->init()) {       \
            pRet->autorelease();          \
            return pRet;                  \
        }                                 \
        delete pRet;                      \
        return nullptr;                   \
    }

// The setter is a plain assignment and does not retain, so object pointers stored this way are not
// kept alive. The expansion ends in a public section, which also applies to members declared after
// it.
#define CC_SYNTHESIZE(varType, varName, funName)                  \
protected:                                                        \
    varType varName;                                              \
                                                                  \
public:                                                           \
    virtual varType get##funName(void) const { return varName; }  \
    virtual void set##funName(varType var) { varName = var; }

#define CC_SYNTHESIZE_READONLY(varType, varName, funName)         \
protected:                                                        \
    varType varName;                                              \
                                                                  \
public:                                                           \
    virtual varType get##funName(void) const { return varName; }

// Multiplies by pi/180, so 180 gives about 3.14159.
#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__) * 57.29577951f)

// One below UINT_MAX, so adding 1 to it still does not wrap to 0.
#define CC_REPEAT_FOREVER (UINT_MAX - 1)
#define kCCRepeatForever CC_REPEAT_FOREVER

// Selector casts: member-function pointers of any CCObject subclass.
#define schedule_selector(_SELECTOR) (cocos2d::SEL_SCHEDULE)(&_SELECTOR)
// The C-style cast turns a subclass member pointer into one of the base type and also silences
// signature mismatches. The method's parameters must match the macro chosen, and the object it is
// called on must really be of the named class.
#define callfunc_selector(_SELECTOR) (cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (cocos2d::SEL_MenuHandler)(&_SELECTOR)
