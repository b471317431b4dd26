/*
 * Derives the names of a dataset's files from one name by removing quotes and extension, keeping
 * the folder and adding a suffix.
 */
#include "core/ufilenames.h"

namespace vt {

namespace {
std::string unquote(const std::string& s) {
  std::string r = s;
  if (!r.empty() && r.front() == '"') r.erase(0, 1);
  // find gives the first quote left, so a closing quote goes only when no other stands before it.
  if (!r.empty() && r.find('"') == r.size() - 1) r.pop_back();
  return r;
}
}  // namespace

std::string stripext(const std::string& name) {
  std::string s = unquote(name);
  std::size_t slash = s.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = s.rfind('.');
  // A dot before the last separator belongs to a folder: "data.v2/net" stays whole,
  // "data.v2/net.txt" loses ".txt".
  if (dot != std::string::npos && dot >= start) s.erase(dot);
  return s;
}

std::string headerfilename(const std::string& name) {
  return name.empty() ? std::string() : stripext(name) + ".##h";
}

std::string datafilename(const std::string& name) {
  return name.empty() ? std::string("SCRATCH.##D") : stripext(name) + ".##d";
}

std::string dbfilename(const std::string& name) {
  return name.empty() ? std::string() : stripext(name) + ".vtrdb";
}

}  // namespace vt
