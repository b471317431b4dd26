#pragma once
// Message boxes without a window system. The forms layer installs a handler
// that shows real dialogs; headless, the scripted handler records every text
// and answers from its queue, or with the box's default button.
#include <deque>
#include <string>
#include <vector>

namespace vt::sys {

enum class msgkind { information, warning, error, confirmation, plain };

// Buttons as a bit set; results use the class library's modal-result numbers.
enum msgbutton : unsigned {
  mbok = 1u << 0,
  mbcancel = 1u << 1,
  mbyes = 1u << 2,
  mbno = 1u << 3,
  mbabort = 1u << 4,
  mbretry = 1u << 5,
  mbignore = 1u << 6,
  mball = 1u << 7,
  mbyestoall = 1u << 8,
  mbnotoall = 1u << 9
};
enum modalresult : int {
  mrnone = 0,
  mrok = 1,
  mrcancel = 2,
  mrabort = 3,
  mrretry = 4,
  mrignore = 5,
  mryes = 6,
  mrno = 7,
  mrall = 8,
  mrnotoall = 9,
  mryestoall = 10
};

struct messagerequest {
  msgkind kind = msgkind::information;
  std::string text;
  std::string caption;
  unsigned buttons = mbok;
  int defaultresult = mrok;  // what the box answers when nobody chooses
};

class messagehandler {
 public:
  virtual ~messagehandler() = default;
  virtual int show(const messagerequest& r) = 0;
};

// Records each request; answers with the next queued result, else the default.
class scriptedmessages : public messagehandler {
 public:
  int show(const messagerequest& r) override;
  std::vector<messagerequest> shown;
  std::deque<int> answers;
  void clear() {
    shown.clear();
    answers.clear();
  }
};

// While it lives, error boxes are held instead of shown (their texts kept in
// order), so that a caller can give the reason once, in a box of its own;
// every other box goes on to the handler that was in use.
class helderrors : public messagehandler {
 public:
  helderrors();
  ~helderrors() override;
  helderrors(const helderrors&) = delete;
  helderrors& operator=(const helderrors&) = delete;
  int show(const messagerequest& r) override;
  std::vector<std::string> texts;

 private:
  messagehandler* previous_;
};

// The handler in use; the scripted one unless another is installed.
messagehandler& currentmessagehandler();
void setmessagehandler(messagehandler* h);  // nullptr restores the scripted one
scriptedmessages& scriptedhandler();

int messagebox(const messagerequest& r);
// The same for a box without a caption.
int messagebox(msgkind kind, const std::string& text, unsigned buttons = mbok, int defaultresult = mrok);

}  // namespace vt::sys
