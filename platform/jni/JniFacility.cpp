/*
 * Calls static Java methods from C++ through JNI, on whichever thread asks. findStaticMethod
 * resolves a class and method and wraps them in a JniStaticMethod, whose typed calls share one
 * helper that converts arguments, invokes, clears exceptions and frees temporary strings. Lookups,
 * calls and the final release each get their environment from currentEnv, because a JNIEnv belongs
 * to one thread and must not be stored. setJavaVM has to run before makeHostBridge, which reads
 * the stored VM once; with a null VM every lookup returns null.
 */
#include "JniFacility.h"

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace jni {
namespace {

std::atomic<JavaVM*> _vm{nullptr};

// A thread the facility attached is detached again when it ends, as the VM requires.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its vm is set only when currentEnv did the attaching, so a thread that was already attached is
// not detached here.
thread_local AttachedThread _attached;

/// Java text from UTF-8: built from UTF-16 units, so that characters beyond the basic plane
/// (which JNI's own "modified UTF-8" cannot take) arrive intact. Malformed bytes become U+FFFD.
jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (char32_t c : engine::utf8::decode(utf8)) {
        if (c >= 0x10000) {
            // A surrogate pair carries the 20 bits left after the subtraction: U+1F600 leaves
            // 0xF600, whose high bits 0x3D give 0xD83D and low bits 0x200 give 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

class JniStaticMethod : public JavaStaticMethod {
public:
    JniStaticMethod(JavaVM* vm, jclass cls, jmethodID method) : _vm(vm), _class(cls), _method(method) {}
    ~JniStaticMethod() override {
        // A global reference may be deleted from any attached thread, so this need not be the
        // thread that looked the method up.
        if (JNIEnv* env = currentEnv(_vm)) env->DeleteGlobalRef(_class);
    }

    void callVoid(const std::vector<JavaArg>& args) override {
        call(args, [&](JNIEnv* env, const jvalue* v) {
            env->CallStaticVoidMethodA(_class, _method, v);
            return 0;
        });
    }
    int callInt(const std::vector<JavaArg>& args) override {
        return call(args, [&](JNIEnv* env, const jvalue* v) {
            return static_cast<int>(env->CallStaticIntMethodA(_class, _method, v));
        });
    }
    bool callBoolean(const std::vector<JavaArg>& args) override {
        return call(args, [&](JNIEnv* env, const jvalue* v) {
                   return env->CallStaticBooleanMethodA(_class, _method, v) == JNI_TRUE ? 1 : 0;
               }) != 0;
    }

private:
    // Shared path of the three calls: invoke returns an int whatever the Java type, so 0 serves as
    // the answer (false for a boolean) when there is no environment or Java throws.
    template <typename Invoke>
    int call(const std::vector<JavaArg>& args, Invoke invoke) {
        JNIEnv* env = currentEnv(_vm);
        if (!env) return 0;
        std::vector<jvalue> values(args.size());
        std::vector<jobject> locals;
        for (size_t i = 0; i < args.size(); ++i) {
            if (const int* n = std::get_if<int>(&args[i])) {
                values[i].i = *n;
            } else {
                jstring s = newJavaString(env, std::get<std::string>(args[i]));
                values[i].l = s;
                locals.push_back(s);
            }
        }
        int result = invoke(env, values.data());
        // The host's exceptions are not the game's business, but one left pending would make
        // every later JNI call undefined.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            result = 0;
        }
        // A native thread may never return to Java, which is when local references would be freed,
        // so each call releases its own strings.
        for (jobject o : locals) env->DeleteLocalRef(o);
        return result;
    }

    JavaVM* _vm;
    jclass _class;
    jmethodID _method;
};

}  // namespace

JavaVM* javaVM() { return _vm.load(); }
void setJavaVM(JavaVM* vm) { _vm.store(vm); }

JNIEnv* currentEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    // Recorded only after a successful attach; later calls on this thread take the JNI_OK path
    // above.
    _attached.vm = vm;
    return attached;
}

std::unique_ptr<JavaStaticMethod> JniFacility::findStaticMethod(const std::string& className,
                                                                const std::string& name,
                                                                const std::string& signature) {
    JNIEnv* env = currentEnv(_vm);
    if (!env) return nullptr;
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        env->ExceptionClear();  // NoClassDefFoundError: the host simply lacks the class
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(local, name.c_str(), signature.c_str());
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError: the host lacks this method
        env->DeleteLocalRef(local);
        return nullptr;
    }
    // The local reference is valid only on this thread and for a limited time. The global one
    // outlives it and keeps the class loaded, which keeps the method ID valid.
    auto cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!cls) return nullptr;
    return std::make_unique<JniStaticMethod>(_vm, cls, method);
}

std::unique_ptr<Bridge> makeHostBridge() {
    return std::make_unique<Tovira_android>(std::make_shared<JniFacility>(javaVM()));
}

}  // namespace jni
