#pragma once
// Fills the services that the text and report windows take from the shell
// (textforms/shellservices.h): the main window's text save dialog and
// dendrogram option, the dataset browse, the default dataset, the label
// picker and the message memo, and the log viewer of the logs. createmainform calls it; the services look at MainForm
// when they run, so they stay safe once the window is gone.
namespace vt {

void installshellhooks();

}  // namespace vt
