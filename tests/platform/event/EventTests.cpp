/*
 * Checks the order in which an Event calls its handlers and what happens when handlers change the
 * subscriptions during a raise. Every handler appends a letter to one shared trace, so a single
 * string shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/event/Event.h"

using engine::Event;

namespace {

// Global because a free function has no object to write to; tests clear it before the raise they
// check.
std::string g_trace;
void FreeHandler() { g_trace += "F"; }

struct Listener {
  Event* event = nullptr;
  Listener* other = nullptr;
  std::string name;
  void Hear() { g_trace += name; }
  void UnsubscribeOther() {
    g_trace += name;
    event->Unsubscribe<&Listener::Hear>(other);
  }
  void SubscribeOther() {
    g_trace += name;
    event->Subscribe<&Listener::Hear>(other);
  }
};

TEST(Event, RaiseCallsSubscribersInOrderAndChangesDuringARaiseWaitForTheNext) {
  Event e;
  Listener a{&e, nullptr, "a"}, b{&e, nullptr, "b"}, c{&e, nullptr, "c"};
  a.other = &b;
  c.other = &c;
  g_trace.clear();
  e.Raise();
  EXPECT_EQ(g_trace, "") << "no subscriber: nothing happens";

  e.Subscribe<&Listener::UnsubscribeOther>(&a);  // removes b during the raise
  e.Subscribe<&Listener::Hear>(&b);
  e.Subscribe<&FreeHandler>();
  e.Subscribe<&Listener::SubscribeOther>(&c);  // adds c.Hear during the raise
  e.Raise();
  EXPECT_EQ(g_trace, "abFc") << "b still hears the raise that removed it; c's new handler does not";
  g_trace.clear();
  e.Raise();
  // b is gone now, and the c.Hear added last time follows c. This raise adds another c.Hear, which
  // again has to wait.
  EXPECT_EQ(g_trace, "aFcc");
}

// The handlers stand as a, b, a. Removing the latest a leaves "ab"; removing the first would leave
// "ba".
TEST(Event, UnsubscribeIsByHandlerIdentityAndRemovesTheLatestOnly) {
  Event e;
  Listener a{&e, nullptr, "a"}, b{&e, nullptr, "b"};
  e.Subscribe<&Listener::Hear>(&a);
  e.Subscribe<&Listener::Hear>(&b);
  e.Subscribe<&Listener::Hear>(&a);
  e.Unsubscribe<&Listener::Hear>(&a);
  e.Unsubscribe<&Listener::UnsubscribeOther>(&b);  // never subscribed: no change
  e.Unsubscribe<&FreeHandler>();
  g_trace.clear();
  e.Raise();
  EXPECT_EQ(g_trace, "ab");
}

}  // namespace
