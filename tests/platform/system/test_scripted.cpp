#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

using namespace vt::sys;

TEST(Messages, ScriptedHandlerRecordsAndAnswers) {
  auto& h = scriptedhandler();
  h.clear();
  h.answers.push_back(mrno);
  messagerequest r;
  r.kind = msgkind::confirmation;
  r.text = "Delete?";
  r.buttons = mbyes | mbno;
  r.defaultresult = mryes;
  EXPECT_EQ(messagebox(r), mrno);   // queued answer
  EXPECT_EQ(messagebox(r), mryes);  // then the default
  ASSERT_EQ(h.shown.size(), 2u);
  EXPECT_EQ(h.shown[0].text, "Delete?");
}

TEST(Messages, HeldErrorsKeepErrorBoxesAndPassTheOthersOn) {
  auto& h = scriptedhandler();
  h.clear();
  {
    helderrors outer;
    {
      helderrors held;
      messagebox(msgkind::error, "ERROR: first");
      EXPECT_EQ(messagebox(msgkind::confirmation, "Go on?", mbyes | mbno, mrno), mrno);
      messagebox(msgkind::error, "ERROR: second");
      EXPECT_EQ(held.texts, (std::vector<std::string>{"ERROR: first", "ERROR: second"}));
      EXPECT_TRUE(outer.texts.empty());
    }
    messagebox(msgkind::error, "ERROR: after the inner one");
    EXPECT_EQ(outer.texts, std::vector<std::string>{"ERROR: after the inner one"});
  }
  messagebox(msgkind::error, "ERROR: shown");
  ASSERT_EQ(h.shown.size(), 2u);
  EXPECT_EQ(h.shown[0].text, "Go on?");
  EXPECT_EQ(h.shown[1].text, "ERROR: shown");
}

TEST(Clock, FixedClockAndDayOfWeek) {
  datetime t;
  t.year = 2026;
  t.month = 12;
  t.day = 16;
  EXPECT_EQ(t.dayofweek(), 4);  // a Wednesday
  setfixedclock(t);
  EXPECT_EQ(now().day, 16);
  EXPECT_EQ(tickcount(), tickcount());
  clearfixedclock();
  EXPECT_FALSE(fixedclock().has_value());
}
