#pragma once
// Publishes the commands whose dialogs live in the text and report library
// (Data > Display), which cannot reach the shell's registry itself.
namespace vt {

void registertextcommands();

}  // namespace vt
