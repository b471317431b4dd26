#pragma once
// Publishes the menu handlers of the import and export commands. Called once
// by the program (and the test driver) before the first handler runs; an
// explicit call, because the initialisers of a static library's unused
// objects never run.
namespace vt {

void registerexchangehandlers();

}  // namespace vt
