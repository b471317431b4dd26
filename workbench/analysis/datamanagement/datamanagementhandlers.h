#pragma once
// Publishes the menu handlers of the data-management forms. Called once by
// the program (and the test driver) before the first handler runs; an
// explicit call, because the initialisers of a static library's unused
// objects never run.
namespace vt {

void registerdatamanagementhandlers();

}  // namespace vt
