#pragma once
// What the forms tests share.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/script.h"

namespace vt::test {

// Reading the answers text fails, and the error says what says holds.
inline void expectanswerserror(const std::string& text, const std::string& says) {
  try {
    forms::parseanswers(text);
    ADD_FAILURE() << text << " parsed";
  } catch (const forms::escript& e) {
    EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
  }
}

}  // namespace vt::test
