#pragma once
// Publishes the data editors' commands: Data > Data editors > Matrix editor
// (and the toolbar's spreadsheet button), Data > Browse, the DL and list
// editors, Describe, the toolbar's display and the developer forms.
namespace vt {

void registereditorhandlers();
// What the two commands do: show the window, made once, without blocking.
void showmatrixeditor();
void showmatrixbrowser();

}  // namespace vt
