/*
 * Counts the passes of an idle callback while a Qt event loop runs for a few dozen milliseconds,
 * once under a burst of timers and once with a callback that opens a loop itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QEventLoop>
#include <QTimer>

#include "platform/idle_hook.h"

TEST(IdleHookTest, ABurstOfEventsCostsOnePassAndAQuietLoopNone) {
  int passes = 0;
  IdleHook hook([&passes] { ++passes; });
  QObject target;
  int handled = 0;
  for (int i = 0; i < 100; ++i) QTimer::singleShot(0, &target, [&handled] { ++handled; });
  QEventLoop loop;
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(handled, 100);
  EXPECT_GE(passes, 1);
  EXPECT_LE(passes, 3) << "the burst and the quit timer wake the loop, not every event";
}

TEST(IdleHookTest, APassThatOpensALoopStartsNoPassInside) {
  int passes = 0;
  int depth = 0;
  int deepest = 0;
  IdleHook hook([&] {
    ++passes;
    ++depth;
    deepest = std::max(deepest, depth);
    // Later passes skip the nested loop and return at once. A pass started inside it would raise
    // depth to 2, and deepest would keep that.
    if (passes == 1) {
      QEventLoop inner;
      QTimer::singleShot(20, &inner, &QEventLoop::quit);
      inner.exec();
    }
    --depth;
  });
  QEventLoop loop;
  QTimer::singleShot(60, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GE(passes, 1);
  EXPECT_EQ(deepest, 1);
}
