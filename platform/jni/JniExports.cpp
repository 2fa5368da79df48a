// The native entry points the host's Java side looks up by name.
#include <jni.h>

#include "Classes/shell/Tovira_android.h"
#include "JniFacility.h"

/// The VM loads the game: remember it for the Java-call facility.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

/// `com.tovira.Fad.cshowtv(int amount, int kind)`: the host's reward for a watched video. The
/// host may call it on any thread; the reward waits for the game loop (see Tovira_android).
extern "C" JNIEXPORT void JNICALL Java_com_tovira_Fad_cshowtv(JNIEnv* /*env*/, jobject /*caller*/,
                                                              jint amount, jint kind) {
    Tovira_android::postVideoReward(amount, kind);
}
