#pragma once
// Network > Centrality and Power > Freeman Betweenness: node betweenness and
// edge (line) betweenness of the first relation of a square dataset, every
// positive cell a tie, directions kept; the edge command can go on to the
// hierarchical reduction by edge betweenness.
#include <string>

namespace vt {

class logfile;
class simatrix;
class smatrix;

// The module's settings, kept from program start to exit.
struct betweennesssettings {
  std::string nodeinput;
  std::string nodeoutput = "FreemanBetweenness";
  std::string edgeinput;
  std::string edgeoutput = "EdgeBetweenness";
  std::string partitionoutput = "EdgePartition";
  bool hierarchical = false;
};
betweennesssettings& betweennessoptions();

// The runs behind the dialogs: log, load, compute, save, show the log. True
// when the main result was saved.
bool nodebetweennessrun(const betweennesssettings& s);
bool edgebetweennessrun(const betweennesssettings& s);

// Removes the ties of highest edge betweenness step after step (all ties of
// the top value at once), recording each node's weak component whenever
// their number grows; a = the last network, e = its edge betweenness. The
// diagram goes to the log and the partition (nodes x levels, 16-bit) is saved
// under s.partitionoutput. False when that save failed (said in the log).
bool edgebetweennesshierarchy(simatrix& a, smatrix& e, logfile& log, const betweennesssettings& s);

// Show the dialog, run on OK; Cancel ends the command.
void runnodebetweenness();
void runedgebetweenness();

// Fill the dialog from the settings, show it, take the answers back on OK.
bool getnodebetweennessparams(betweennesssettings& s);
bool getedgebetweennessparams(betweennesssettings& s);

void registerbetweennesshandlers();

}  // namespace vt
