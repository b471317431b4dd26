#pragma once
// The one Qt application of a program. Forms and dialogs create it on first
// use; a program's main starts it with its arguments. Creating it installs the
// message boxes of the forms layer and keeps numbers in the "C" locale.
#include <functional>
#include <string>

class QWidget;

namespace vt::forms {

class application {
 public:
  // Later calls do nothing. In scripted mode without QT_QPA_PLATFORM set,
  // Qt's offscreen platform is used, so no display is needed.
  static void start(int& argc, char** argv);
  static void ensure();  // start() with the program name alone
  // Fills the font database on a helper thread while the program goes on
  // with its start (reading the font configuration is most of the cost of
  // the first text laid out); the first use of a font waits for it under
  // the database's own lock. For programs that lay out text soon after the
  // start; the process end waits for the thread.
  static void prefillfonts();
  static bool started();
  static int run();  // the message loop, until terminate() or the last window closes
  static void terminate();
  // Handles the events waiting in the queue and returns (ProcessMessages).
  static void processmessages();
  // The same while a long computation runs: windows repaint and timers run,
  // but the person's input reaches only `allowed` and what it contains (a
  // stop button; nullptr: nothing), and Esc pressed anywhere calls onescape.
  // Held-back input is dropped, as a modal window drops it, so no command
  // starts inside another and no window closes under the computation.
  static void processpaintonly(QWidget* allowed, const std::function<void()>& onescape);
  // True once the process is ending (main has returned or exit was called).
  // Forms kept in statics are destroyed after Qt's own per-thread data, so
  // they leave their windows to the operating system then.
  static bool exiting();
  static std::string title();
  static void settitle(const std::string& t);
  // The icon of every window of the program, from a Qt resource (":/...").
  static void seticon(const std::string& resource);
};

}  // namespace vt::forms
