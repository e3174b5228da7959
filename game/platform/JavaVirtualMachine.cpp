/*
 * Loads the Java library at run time, starts or adopts the process's one machine, and gives
 * threads their interface to it. Start() holds a lock while it tries the library candidates,
 * creates the machine and publishes it in a shared pointer that Running() reads. Env() then
 * attaches the calling thread on demand and leaves a thread-local record that detaches it at
 * thread end. Machine output arrives through a hook on whichever thread prints, so the kept text
 * has its own lock.
 */
#include "game/platform/JavaVirtualMachine.h"

#include "engine/core/Log.h"

#include <dlfcn.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace game {
namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVms = jint (*)(JavaVM**, jsize, jsize*);

// Guards the pointer below and is held through the whole of Start(), so two threads starting at
// once cannot both create a machine.
std::mutex startLock;
JavaVirtualMachine* running = nullptr;

/// Detaches, when its thread ends, a thread that Env() attached.
struct Attachment {
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};
// One per thread. Its pointer stays null in threads that were attached elsewhere, and those are
// left attached.
thread_local Attachment attachment;

/// The machine's own messages, kept for Messages(). The machine's threads write them until the
/// process is gone, after static objects were destroyed, so this one never is.
struct MachineOutput {
  std::mutex lock;
  std::string text;
};
MachineOutput& Output() {
  static auto* output = new MachineOutput;
  return *output;
}

/// Where the machine prints (the warnings of -Xcheck:jni, for one): stderr, and the kept text.
jint JNICALL ForwardOutput(FILE* stream, const char* format, va_list args) {
  char piece[1024];
  const int length = std::vsnprintf(piece, sizeof piece, format, args);
  if (length < 0) return length;
  // vsnprintf returns the untruncated length: a message of 3000 characters leaves 1023 in the
  // buffer, and reading 3000 would run past it. The full length is still returned, as vfprintf
  // would.
  const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(length), sizeof piece - 1);
  std::fwrite(piece, 1, size, stream != nullptr ? stream : stderr);
  MachineOutput& output = Output();
  const std::lock_guard<std::mutex> guard(output.lock);
  output.text.append(piece, size);
  return length;
}

std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

void* LoadLibrary(const std::string& given) {
  std::vector<std::string> failures;
  for (const std::string& path : JavaVirtualMachine::LibraryCandidates(given)) {
    if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    // dlerror() describes the latest failure, so it is read before the next dlopen replaces it.
    failures.push_back(dlerror());
  }
  engine::Log::Error("no Java virtual machine could be loaded (set JAVA_HOME to a JDK): {}",
                     failures.empty() ? std::string("no JDK is known") : Joined(failures, ';'));
  return nullptr;
}

JavaVM* CreateMachine(void* library, const JavaVirtualMachine::Options& options) {
  const auto created = reinterpret_cast<GetCreatedJavaVms>(dlsym(library, "JNI_GetCreatedJavaVMs"));
  const auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
  if (created == nullptr || create == nullptr) {
    engine::Log::Error("the Java library loaded has no JNI_CreateJavaVM");
    return nullptr;
  }
  JavaVM* vm = nullptr;
  jsize count = 0;
  // Other code in the process may already have created a machine. It is adopted as it is, and the
  // options given here have no effect on it.
  if (created(&vm, 1, &count) == JNI_OK && count > 0) return vm;

  std::vector<std::string> texts = options.options;
  texts.push_back("-Djava.class.path=" + Joined(options.classPath, ':'));
  std::vector<JavaVMOption> machineOptions;
  // The options point into these strings, so the list must be complete before this loop and
  // outlive the create call; a later push_back could move the text.
  for (std::string& text : texts) machineOptions.push_back({text.data(), nullptr});
  machineOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&ForwardOutput)});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(machineOptions.size());
  args.options = machineOptions.data();
  // An unknown option makes the start fail instead of being skipped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (result != JNI_OK) {
    engine::Log::Error("the Java virtual machine did not start (JNI error {}) with {}", result, Joined(texts, ' '));
    return nullptr;
  }
  return vm;
}

}  // namespace

JavaVirtualMachine* JavaVirtualMachine::Start(const Options& options) {
  const std::lock_guard<std::mutex> guard(startLock);
  if (running != nullptr) return running;
  void* library = LoadLibrary(options.library);
  if (library == nullptr) return nullptr;
  JavaVM* vm = CreateMachine(library, options);
  // The shared pointer is still null after a failure, so a later call tries again.
  if (vm == nullptr) return nullptr;
  engine::Log::Info("Java virtual machine started, class path {}", Joined(options.classPath, ':'));
  // Kept to the end of the process, like the machine it stands for.
  running = new JavaVirtualMachine(vm);
  return running;
}

std::string JavaVirtualMachine::Messages() {
  MachineOutput& output = Output();
  const std::lock_guard<std::mutex> guard(output.lock);
  return output.text;
}

JavaVirtualMachine* JavaVirtualMachine::Running() {
  const std::lock_guard<std::mutex> guard(startLock);
  return running;
}

std::vector<std::string> JavaVirtualMachine::LibraryCandidates(const std::string& given) {
  // An explicit path has no fallback: if it fails to load, JAVA_HOME is not tried.
  if (!given.empty()) return {given};
  std::vector<std::string> candidates;
  if (const char* home = std::getenv("JAVA_HOME"); home != nullptr && *home != '\0') {
    candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
  }
#ifdef CURIO_LIBJVM
  candidates.push_back(CURIO_LIBJVM);
#endif
  return candidates;
}

JNIEnv* JavaVirtualMachine::Env() {
  JNIEnv* env = nullptr;
  const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (state == JNI_OK) return env;
  // Only a detached thread can be helped by attaching; other states, such as an unsupported
  // version, are final.
  if (state != JNI_EDETACHED) {
    engine::Log::Error("this thread cannot reach the Java virtual machine (JNI error {})", state);
    return nullptr;
  }
  JavaVMAttachArgs args{JNI_VERSION_1_8, const_cast<char*>("curio-native"), nullptr};
  // Attached as a daemon, the thread does not hold up a shutdown of the machine.
  if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    engine::Log::Error("this thread could not be attached to the Java virtual machine");
    return nullptr;
  }
  attachment.vm = vm_;
  return env;
}

}  // namespace game
