/*
 * Checks that a later SingleInstance with the same root hands its file names to the one already
 * listening, that another root finds no listener, and that the channel name follows from the root.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/single_instance.h"

namespace {

// Lets the listening side take what arrived.
void ProcessEventsUntil(const std::function<bool()>& done) {
  // The limit of 5000 ms keeps a hand-over that never arrives from hanging the run: the loop ends
  // and the caller's comparison fails instead.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

TEST(SingleInstanceTest, ALaterStartWithTheSameRootHandsItsFilesOver) {
  SingleInstance first("/tmp/quarvel-single-instance-root");
  std::vector<std::string> received;
  bool arrived = false;
  ASSERT_TRUE(first.Listen([&](const std::vector<std::string>& files) {
    received = files;
    arrived = true;
  }));
  SingleInstance second("/tmp/quarvel-single-instance-root");
  // The blank in the second name shows that a name arrives whole and is not split at blanks.
  EXPECT_TRUE(second.HandOver({"/tmp/a.cir", "/tmp/my amp.cir"}));
  ProcessEventsUntil([&] { return arrived; });
  EXPECT_EQ(received, (std::vector<std::string>{"/tmp/a.cir", "/tmp/my amp.cir"}));

  SingleInstance other("/tmp/quarvel-single-instance-other-root");
  EXPECT_FALSE(other.HandOver({"/tmp/b.cir"})) << "another root runs beside the first";
}

TEST(SingleInstanceTest, TheChannelIsNamedAfterUserAndRoot) {
  EXPECT_EQ(SingleInstance::ServerName("/a"), SingleInstance::ServerName("/a"));
  EXPECT_NE(SingleInstance::ServerName("/a"), SingleInstance::ServerName("/b"));
  EXPECT_TRUE(SingleInstance::ServerName("/a").startsWith("quarvel-"));
}
