#include "workbench/analysis/centrality/vt_hubsauthoritiesform.h"

#include <exception>
#include <functional>
#include <string>

#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// A failure inside a run gets the box naming the command, then the form closes.
void runreporting(tform& form, tbutton* cancel, const std::function<void()>& run) {
  {
    formrun running(form, nullptr, cancel);
    try {
      run();
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  form.modalresult = mrok;
}

}  // namespace

THubsAndAuthorities::THubsAndAuthorities() : tform("THubsAndAuthorities", "Hubs and Authorities") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  ifn = labeledrow(*files, "Input network:", "ifn", "inputfnspeedbutton", inputfnspeedbutton, browsekind::datasetin);
  ofn = labeledrow(*files, "Output scores:", "ofn", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  dimensions = files->add<tlabelededit>("dimensions", "No. of dimensions: ", "1");
  files->add<tlabel>("Spacer1", "");
  LabeledEdit2 = files->add<tlabelededit>("LabeledEdit2", "Output scores:");
  LabeledEdit2->setvisible(false);
  addokcancelhelp(*this);
  activecontrol = ifn;
  ifn->onchange = [this] { ofn->settext(suffixedname(ifn->text(), "-HubAuth")); };
  OKBtn->onclick = [this] {
    if (!wholeboxok(*this, *dimensions, 1, INT32_MAX, true)) return;
    runreporting(*this, CancelBtn, [this] { runhubsauthorities(settings()); });
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

hubsauthoritiessettings THubsAndAuthorities::settings() const {
  hubsauthoritiessettings s;
  s.inputfn = ifn->text();
  s.outputfn = ofn->text();
  s.dimensions = dimensions->text();
  return s;
}

THubsAndAuthorities& hubsauthoritiesform() { return keptform<THubsAndAuthorities>(); }

TProximalBetweenness::TProximalBetweenness() : tform("TProximalBetweenness", "Proximal Betweenness Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  Inputfn =
      labeledrow(*files, "Input Network Dataset:", "Inputfn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Dataset:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  IncludeOutdegree = add<tcheckbox>("IncludeOutdegree", "Include out-degree?", true);
  addokcancelhelp(*this);
  BitBtn1 = OKBtn;
  BitBtn2 = CancelBtn;
  BitBtn3 = HelpBtn;
  activecontrol = Inputfn;
  Inputfn->onchange = [this] { OutputFn->settext(stripext(Inputfn->text()) + "-ProxBet"); };
  BitBtn1->onclick = [this] {
    if (!dsexists(Inputfn->text())) {
      showerror("Input file does not exist.");
      modalresult = mrnone;
      return;
    }
    runreporting(*this, BitBtn2, [this] { runproximalbetweenness(settings()); });
  };
  BitBtn3->onclick = [] { showhelpcontext(0); };
}

proximalbetweennesssettings TProximalBetweenness::settings() const {
  proximalbetweennesssettings s;
  s.inputfn = Inputfn->text();
  s.outputfn = OutputFn->text();
  s.outdegree = IncludeOutdegree->checked();
  return s;
}

TProximalBetweenness& proximalbetweennessform() { return keptform<TProximalBetweenness>(); }

}  // namespace vt
