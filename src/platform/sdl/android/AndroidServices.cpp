// The Android side of sharing, store links and the safe area: the game's activity
// (com.corvanta.game.CorvantaActivity) carries small Java helpers, reached through JNI on
// the game's thread, which SDL attached to the Java VM. Built only for Android, in place of
// the desktop Share.cpp and OpenURL.cpp.

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <string>

#include "platform/Debug.h"
#include "platform/OpenURL.h"
#include "platform/Share.h"
#include "platform/sdl/SdlContext.h"

namespace {

// The activity and its JNI environment for one call, released when it ends.
class ActivityCall {
  public:
    ActivityCall() : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
        if (env_) activity_ = static_cast<jobject>(SDL_AndroidGetActivity());
        if (activity_) cls_ = env_->GetObjectClass(activity_);
    }
    ~ActivityCall() {
        if (!env_) return;
        if (cls_) env_->DeleteLocalRef(cls_);
        if (activity_) env_->DeleteLocalRef(activity_);
    }
    ActivityCall(const ActivityCall&) = delete;
    ActivityCall& operator=(const ActivityCall&) = delete;

    JNIEnv* env() const { return env_; }
    // The activity's method, or nullptr (logged) when this build's Java side lacks it.
    jmethodID Method(const char* name, const char* signature) const {
        if (!cls_) return nullptr;
        jmethodID m = env_->GetMethodID(cls_, name, signature);
        if (!m) {
            env_->ExceptionClear();
            Debug::Log(std::string("Android: the activity has no ") + name + signature);
        }
        return m;
    }
    jobject activity() const { return activity_; }
    jstring String(const std::string& s) const { return env_->NewStringUTF(s.c_str()); }
    // A Java exception must not travel on into the next JNI call.
    bool Failed(const char* what) const {
        if (!env_->ExceptionCheck()) return false;
        env_->ExceptionClear();
        Debug::Log(std::string("Android: ") + what + " threw");
        return true;
    }

  private:
    JNIEnv* env_ = nullptr;
    jobject activity_ = nullptr;
    jclass cls_ = nullptr;
};

// The game's title, the share sheet's subject line.
constexpr const char* kTitle = "Corvanta";

}  // namespace

namespace Share {

void ShareText(const std::string& text) {
    ActivityCall call;
    jmethodID share = call.Method("shareText", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!share) return;
    jstring subject = call.String(kTitle);
    jstring body = call.String(text);
    call.env()->CallVoidMethod(call.activity(), share, subject, body);
    call.Failed("shareText");
    call.env()->DeleteLocalRef(body);
    call.env()->DeleteLocalRef(subject);
    std::string oneLine = text;
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    Debug::Log("Share : " + oneLine);
}

std::string ClipboardText() {
    char* s = SDL_GetClipboardText();
    if (!s) return {};
    std::string text = s;
    SDL_free(s);
    return text;
}

}  // namespace Share

namespace OpenURL {

void Open(const std::string& url) {
    ActivityCall call;
    jmethodID open = call.Method("openLink", "(Ljava/lang/String;)Z");
    if (!open) return;
    jstring address = call.String(url);
    const jboolean opened = call.env()->CallBooleanMethod(call.activity(), open, address);
    const bool failed = call.Failed("openLink");
    call.env()->DeleteLocalRef(address);
    Debug::Log(std::string("OpenURL : ") + (opened && !failed ? "" : "cannot open ") + url);
}

}  // namespace OpenURL

namespace SdlContext {

AndroidInsets AndroidSafeInsets() {
    AndroidInsets out;
    ActivityCall call;
    jmethodID insets = call.Method("safeInsets", "()[I");
    if (!insets) return out;
    auto values = static_cast<jintArray>(call.env()->CallObjectMethod(call.activity(), insets));
    if (call.Failed("safeInsets") || !values) return out;
    if (call.env()->GetArrayLength(values) == 4) {
        jint v[4] = {0, 0, 0, 0};
        call.env()->GetIntArrayRegion(values, 0, 4, v);
        out = {v[0], v[1], v[2], v[3]};
    }
    call.env()->DeleteLocalRef(values);
    return out;
}

}  // namespace SdlContext
