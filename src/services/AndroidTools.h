// AndroidTools: the one way out to the hosting activity's Java side and back. Outbound calls go
// to the installed JavaActivity by method name with their arguments; a static method of a named
// Java class goes the same way. What the Java side answers comes back as text messages to a
// scene object by name and method, queued and delivered on the main thread between frames (the
// object "AndroidSDKManager" pumps the queue each frame), never inside the call that caused it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CallBack.h"

namespace tl {

// One call into the Java side: the class ("" for the current activity), the method, the
// arguments.
struct JavaCall {
  std::string mClass;
  std::string mMethod;
  BoxList mArgs;
};

// The hosting activity. A call may throw (as a Java exception reaches the game); the callers
// that guard their calls catch it.
class JavaActivity {
 public:
  virtual ~JavaActivity() = default;
  virtual void call(std::string_view method, const BoxList& args) = 0;
  virtual void callStatic(std::string_view javaClass, std::string_view method,
                          const BoxList& args) = 0;
};

class AndroidTools {
 public:
  // The activity in use; the desktop activity until another is installed.
  static JavaActivity& activity();
  // Installs an activity (not owned); nullptr puts the desktop activity back.
  static void setActivity(JavaActivity* activity);

  static void call(std::string_view method, const BoxList& args = {});
  static void callStatic(std::string_view javaClass, std::string_view method,
                         const BoxList& args = {});

  // A message from the Java side: method of the object named target, with one text argument.
  struct Message {
    std::string mTarget;
    std::string mMethod;
    std::string mText;
  };
  // Queues a message for the next delivery.
  static void sendMessage(std::string_view target, std::string_view method, std::string_view text);
  // Queues something the platform does later on the main thread (a desktop stand-in's answer).
  static void post(std::function<void()> action);
  // Runs what was queued before this call, oldest first: each message goes to deliver, each
  // posted action runs. What they queue in turn waits for the next pump.
  static void pump(const std::function<void(const Message&)>& deliver);
  // Forgets everything queued (a new game starts).
  static void clearQueue();

 private:
  struct Pending {
    Message mMessage;
    std::function<void()> mAction;
  };
  static inline std::deque<Pending> mQueue;
};

}  // namespace tl
