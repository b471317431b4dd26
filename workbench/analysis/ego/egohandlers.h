#pragma once
// The commands of Network > Ego Networks behind their handlers.
namespace vt {
void registeregohandlers();
}
