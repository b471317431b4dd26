#pragma once
// Scripted mode of the forms layer: modal forms, message boxes, input boxes
// and file dialogs take their answers from one queue of responders instead of
// a person, and everything shown is written to one transcript. An unanswered
// modal form throws enoresponder instead of waiting.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::forms {

class tform;

// A script that does not fit the forms it meets: an unknown or disabled
// control, a value a control cannot take, a bad answers file.
class escript : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A modal form was shown in scripted mode and no responder answers it.
class enoresponder : public escript {
 public:
  enoresponder(const std::string& formclass, const std::string& what) : escript(what), formclass(formclass) {}
  std::string formclass;
};

// Sets controls of the form it receives and returns a modal result; mrnone
// leaves the showing open for the next responder (a refused OK, a browse).
using formanswer = std::function<int(tform&)>;

struct responder {
  enum class kind { form, message, dialog };
  kind what = kind::form;
  // form: the class it expects (empty: any class) and the answer.
  std::string formclass;
  formanswer answer;
  // form: the rest of a showing that is already open; a new showing refuses it.
  bool continuation = false;
  // message: the button's name ("OK", "Yes", ...) or "default".
  // dialog: "file" (also folders), "input", "color", "font", "printer" or
  // "cancel", with the values (file names; the text; the colour; font name,
  // size, styles; printer name or PDF file, then orientation and copies).
  std::string keyword;
  std::vector<std::string> values;
  int line = 0;  // line of the answers file, 0 when built in code
};

responder answerform(const std::string& formclass, formanswer f);
responder answermessage(const std::string& button);  // "OK", "Cancel", "Yes", ..., "default"
responder answerfile(const std::string& name);       // also the folder of a folder dialog
responder answerfiles(const std::vector<std::string>& names);
responder answerinput(const std::string& text);
// The printer set-up: a name from printers(), or a PDF file (one ending in
// ".pdf" or with a folder); options "portrait", "landscape", a copy count.
responder answerprinter(const std::string& nameorfile, const std::vector<std::string>& options = {});
responder answercancel();  // a file, input, colour, font or printer dialog

void queue(responder r);
void queue(std::vector<responder> rs);
std::size_t pendinganswers();
const responder* nextanswer();  // the front of the queue, nullptr when empty

// The answers-file format of the test driver, one instruction a line:
//   form TSomeDialog              the next showing of this form class
//   set "Input dataset:" = camp   a control by caption (or its label's) or name
//   press OK                      a button (or menu item) by caption or name
//   close                         closes the form from its title bar
//   message Yes                   the next message box (default: its default)
//   file camp  |  file "a b" "c"  the next open, save or folder dialog
//   input some text               the next input box
//   color $00FF0000 | #0000FF     the next colour dialog (class-library or web order)
//   font "Courier New" 10 bold    the next font dialog
//   printer out.pdf landscape 2   the next printer set-up: a printer's name or
//                                 a PDF file, then orientation and copies
//   cancel                        cancels the next file, input, colour, font
//                                 or printer dialog
// Blank lines and text from a "#" at a line's start or after a blank are
// ignored. Values may be given in double quotes with \" \\ \n escapes.
// A form's lines run until the next "form"; a message or dialog answer among
// them answers what the lines before it opened, and the lines after it go on
// with the same showing.
std::vector<responder> parseanswers(const std::string& text);
void queueanswers(const std::string& text);

// The transcript: every form shown, message, input box, file dialog, print and
// program or document start (from the platform's start records), in order.
const std::vector<std::string>& transcript();
std::string transcripttext();  // one entry a line
void record(const std::string& entry);
std::string quotetext(const std::string& s);  // "..." with \ " and line ends escaped

// Empties the queue, the transcript and the platform's start records.
void resetscript();

// Class-library names of modal results ("OK", "Cancel", ...; "None" for 0).
std::string modalresultname(int mr);
int modalresultfromname(const std::string& name);  // -1 when unknown

namespace detail {
// The front responder when it is of kind k and accepted by ok; it is removed.
bool takeanswer(responder::kind k, responder& out, const std::function<bool(const responder&)>& ok = {});
}  // namespace detail

}  // namespace vt::forms
