#pragma once
// Publishes the data editors' commands: Data > Data editors > Matrix editor
// (and the toolbar's spreadsheet button) and Data > Browse.
namespace vt {

void registereditorhandlers();
// What the two commands do: show the window, made once, without blocking.
void showmatrixeditor();
void showmatrixbrowser();

}  // namespace vt
