#pragma once
/// The Java-call facility over JNI: static methods of the host's classes, found and called on
/// the calling thread, which is attached to the VM for as long as it lives if it was not yet.
#include <jni.h>

#include <memory>

#include "Classes/shell/JavaCall.h"
#include "Classes/shell/Tovira_android.h"

namespace jni {

/// The VM that loaded the game (recorded by JNI_OnLoad); null before.
JavaVM* javaVM();
void setJavaVM(JavaVM* vm);

/// The JNI environment of the calling thread, attaching the thread when needed; null without
/// a VM or when the VM refuses.
JNIEnv* currentEnv(JavaVM* vm);

class JniFacility : public JavaCallFacility {
public:
    /// Calls go to `vm`, which must stay alive while this facility and its methods are used.
    explicit JniFacility(JavaVM* vm) : _vm(vm) {}

    std::unique_ptr<JavaStaticMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                       const std::string& signature) override;

private:
    JavaVM* _vm;
};

/// The game's bridge to the host over the recorded VM.
std::unique_ptr<Bridge> makeHostBridge();

}  // namespace jni
