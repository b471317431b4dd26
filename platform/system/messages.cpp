/*
 * Routes each message box to one process-wide handler and returns that handler's answer. While
 * installedhandler is null, the scripted handler takes the requests, so code that asks a question
 * gets an answer without a window. A helderrors object puts itself in front of the handler in use
 * and passes on what it does not hold.
 */
#include "platform/system/messages.h"

#include "platform/system/failures.h"

namespace vt::sys {

int scriptedmessages::show(const messagerequest& r) {
  shown.push_back(r);
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  return r.defaultresult;
}

namespace {
messagehandler* installedhandler = nullptr;
}

scriptedmessages& scriptedhandler() {
  static scriptedmessages h;
  return h;
}

messagehandler& currentmessagehandler() { return installedhandler ? *installedhandler : scriptedhandler(); }

void setmessagehandler(messagehandler* h) { installedhandler = h; }

helderrors::helderrors() : previous_(installedhandler) { installedhandler = this; }

// Nested holders must end in reverse order of their making, since each puts back the handler it
// found. A setmessagehandler call made meanwhile is undone here.
helderrors::~helderrors() { installedhandler = previous_; }

int helderrors::show(const messagerequest& r) {
  if (r.kind != msgkind::error) {
    return previous_ ? previous_->show(r) : scriptedhandler().show(r);
  }
  texts.push_back(r.text);
  return r.defaultresult;
}

int messagebox(const messagerequest& r) {
  if (r.kind != msgkind::error || !r.caption.empty()) return currentmessagehandler().show(r);
  messagerequest titled = r;
  titled.caption = commandtitle();
  return currentmessagehandler().show(titled);
}

int messagebox(msgkind kind, const std::string& text, unsigned buttons, int defaultresult) {
  messagerequest r;
  r.kind = kind;
  r.text = text;
  r.buttons = buttons;
  r.defaultresult = defaultresult;
  return messagebox(r);
}

}  // namespace vt::sys
