#pragma once
// One run of the drawing program without its window, the one owner of its
// state: the displayed graph with its draw settings and canvas rectangle,
// the readers' file names and switches, the settings kept in memory, the
// hooks, the status of the last run and where messages go. Readers,
// writers, layouts and the batch interpreter are given it (or the part of
// it they need); the main window owns one and lends the graph its painter.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_datasetfiles.h"

namespace vt::drawing {

class tdrawsession;

// Services of the drawing program that are built elsewhere: a session starts
// with those built (defaultdrawinghooks); an empty one is not built yet, and
// its caller says so.
struct tdrawinghooks {
  // The stress layout of the command line: start from the current positions,
  // criterion, component distance, proximities (1 squared).
  std::function<void(tdrawsession& s, bool startfromcurrent, std::int32_t criterion, std::int32_t componentdistance,
                     std::int32_t proximities)>
      mdslayout;
  // A VNA file into the graph; false when the read failed (it says why).
  std::function<bool(tdrawsession& s, const std::string& fn)> loadvna;
  // The batch interpreter on a command file; false when the run failed.
  std::function<bool(tdrawsession& s, const std::string& commandfile)> runbatch;
};
// The model's layout, VNA reader and the batch interpreter on a picture of its own.
tdrawinghooks defaultdrawinghooks();

class tdrawsession {
 public:
  tdrawsession();

  TGraph graph;             // its settings hold the canvas rectangle; its canvas, the painter lent
  tnetworkfilestate files;  // network, attribute, coordinates and VNA file names, reader switches
  tlayoutsettings layout;   // the layouts' options and thresholds
  tdrawinghooks hooks = defaultdrawinghooks();

  std::int32_t canvaswidth() const { return graph.settings.imagewidth(); }
  std::int32_t canvasheight() const { return graph.settings.imageheight(); }
  void setcanvassize(std::int32_t width, std::int32_t height) { graph.settings.drawrect = {0, 0, width, height}; }

  // Kept in memory between the reads and writes of the settings.
  std::string lastfile;          // "LastFile"
  std::string defaultfolder;     // "DefaultFolder"
  std::string vantorfolder;      // the hand-over folder, "xxx" when none came
  std::string exefolder;         // the program's own folder
  std::string magepath;          // "Mage" of the shared key
  std::string opendialogfolder;  // where the open-file dialog starts
  bool firstactivation = true;

  std::string caption;          // the window's caption for the files shown; empty: keep it
  std::int32_t status = 0;      // 0 the run succeeded, 1 a failure was reported, 2 a command file unopened
  bool headless = false;        // no window: the batch log's lines go to standard error too
  bool closerequested = false;  // a command file asked the program to end after the run

  // Every message of the run; unset, messages go to the message handler.
  std::function<void(const std::string& text)> messagesink;
  void message(const std::string& text);  // an information
  void fail(const std::string& text);     // an error: status 1 too
};

// The working folder := folder when it exists (the current folder and the
// default folder both); otherwise nothing changes.
bool setdefaultfolder(tdrawsession& s, const std::string& folder);

// The file kind of a name on the command line: 2 a dataset (also no
// extension), 1 DL, 3 Pajek network, 4 Pajek partition, 5 Pajek vector,
// 6 VNA, 0 unknown.
std::int32_t filetypefromext(const std::string& fn);

// The first argument asks for a batch run: it begins with "batch" in any case.
bool startsbatch(const std::vector<std::string>& args);

// The program's arguments: a batch run, or a network with an optional
// attribute and coordinates dataset, then the graph drawn.
void runcommandline(tdrawsession& s, const std::vector<std::string>& args);

// The window's caption for a network read (with its attribute file when
// one was read too), as every way of opening a network names it.
std::string networkcaption(const tnetworkfilestate& files, bool attributes);

// The first activation without its window: the settings read, the hand-over
// taken and the working folder set (the command line runs after it).
void firstactivationsettings(tdrawsession& s);
// At close: "DefaultFolder" written (the window writes its placement first).
void closesettings(const tdrawsession& s);

extern const char* const unknownfiletypemessage;
extern const char* const batchnotbuiltmessage;

}  // namespace vt::drawing
