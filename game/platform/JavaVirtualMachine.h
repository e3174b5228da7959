#pragma once

#include <string>
#include <vector>

struct JavaVM_;
struct JNIEnv_;

namespace game {

/// The Java virtual machine embedded in the process. Its library is loaded only when a machine
/// is asked for, so the game never needs Java otherwise. A process holds at most one machine
/// and it lives until the process ends: Java cannot start a second one, nor a new one after the
/// first was destroyed.
class JavaVirtualMachine {
 public:
  /// How to start the machine.
  struct Options {
    /// Jars and folders of classes.
    std::vector<std::string> classPath;
    /// Options as the java launcher takes them ("-Dkey=value", "-Xcheck:jni", ...).
    std::vector<std::string> options;
    /// The machine's library (libjvm.so); empty: looked for where a JDK keeps it.
    std::string library;
  };

  /// Starts the machine, or returns the one already running (whose options stay as they were);
  /// nullptr, with the reason in the log, when no machine can be started.
  static JavaVirtualMachine* Start(const Options& options);
  /// The running machine, or nullptr.
  static JavaVirtualMachine* Running();
  /// Everything the machine printed so far (it prints to stderr as well).
  static std::string Messages();
  /// Where the library is looked for: the given path alone, or else $JAVA_HOME's lib/server and
  /// then the JDK found when the game was built.
  static std::vector<std::string> LibraryCandidates(const std::string& given);

  /// The calling thread's interface to the machine. A thread not attached yet is attached (as a
  /// daemon, detached again when the thread ends); nullptr when it cannot be.
  JNIEnv_* Env();
  /// The machine itself.
  JavaVM_* vm() const { return vm_; }

 private:
  explicit JavaVirtualMachine(JavaVM_* vm) : vm_(vm) {}

  JavaVM_* vm_;
};

}  // namespace game
