#pragma once
// Node scores of reach over the displayed network's arcs (available nodes
// and links, tail to head): Zintrel's alpha attenuation and fragmentation
// potential, and prospects and levers of adoption. Each writes node
// attributes through the list's row map (hidden nodes "-999", undefined
// scores missing), sizes the nodes by the measure chosen for it, and returns
// the messages a window would show; none paints anything.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::drawing {

class TGraph;

struct zintrelsettings {
  bool attenuation = true, fragmentation = true, shortening = true;
  std::string weightattribute;  // empty: every node weighs 1
  std::string alpha = "0.5";    // as typed; not a number reads 0.5
  std::string sizeby;           // one of zintrelmeasures: nodes sized 2 to 20 by what it wrote
};
// The measures as the dialog lists them.
extern const char* const zintrelmeasures[3];
// "Alpha_Attenuation_" + the alpha text: the sum over the nodes reached of
// alpha^distance times their weight. "Fragmentation": for each node, the
// fragmentation of the network without it less that of the whole, the
// fragmentation 1 - sum s(s - 1) / (N (N - 1)) over the components the
// search along the arcs finds (missing for fewer than two rows). A weight
// that is missing or no number is refused as in prospectsandlevers.
std::vector<std::string> zintrelmetrics(TGraph& g, const zintrelsettings& s);
extern const char* const alphawarning;
extern const char* const shorteningmessage;

struct prospectsettings {
  bool prospects = true, levers = true, alphalevers = true;
  bool inward = true;  // "i <-- j": the arcs reversed
  std::string alpha = "0.5";
  std::string adoption;     // required
  std::string nonadoption;  // empty: 1 minus adoption
  std::string importance;   // empty: every node weighs 1
  std::string sizeby;       // one of prospectmeasures: nodes sized 2 to 20 by what it wrote
};
extern const char* const prospectmeasures[3];
// "Alpha_Leverage", "Leverage", "Prospectness" (missing alpha leverage for
// an alpha of 0). Without an adoption attribute only the message comes back;
// a node whose value of an attribute used is missing or no number, only its
// refusal, naming the attribute and the node (nothing written).
std::vector<std::string> prospectsandlevers(TGraph& g, const prospectsettings& s);
extern const char* const noadoptionmessage;
extern const char* const oneminusadoption;

}  // namespace vt::drawing
