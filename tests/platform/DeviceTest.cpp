/*
 * Builds Device objects over temporary folders to check that an identifier is stored in a file
 * there, read back by later objects and replaced when damaged. Construction loads or makes the
 * identifier, so building a second Device over the same folder plays the part of a restart. The
 * last test compares the model and platform with the running system.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DeviceTest, IdentifierIsMadeOnceAndKept) {
  tests::TempFolder temp;
  Log log;
  Device first(log, temp.Path(), "1.2.3");
  EXPECT_TRUE(Device::IsIdentifier(first.Identifier())) << first.Identifier();
  EXPECT_EQ(ReadWholeFile(temp.Path() / "device_id"), first.Identifier());
  Device second(log, temp.Path(), "1.2.3");
  EXPECT_EQ(second.Identifier(), first.Identifier());
}

TEST(DeviceTest, IdentifiersDifferBetweenDevices) {
  tests::TempFolder a, b;
  Log log;
  // Both are built on one machine, so the identifier cannot come from the hardware alone.
  EXPECT_NE(Device(log, a.Path(), "1").Identifier(), Device(log, b.Path(), "1").Identifier());
}

TEST(DeviceTest, DamagedIdentifierIsSetAsideAndReplaced) {
  tests::TempFolder temp;
  std::ofstream(temp.Path() / "device_id") << "NOT-HEX";
  Log log;
  LogCapture capture(log);
  Device device(log, temp.Path(), "1");
  EXPECT_TRUE(Device::IsIdentifier(device.Identifier()));
  EXPECT_TRUE(capture.Contains("device_id is damaged; moved aside to device_id.corrupt-"));
  // A further start gets the same value, so the replacement was written to disk and not just held
  // in memory.
  EXPECT_EQ(Device(log, temp.Path(), "1").Identifier(), device.Identifier());
}

TEST(DeviceTest, HandEditedLineBreakIsTolerated) {
  tests::TempFolder temp;
  const std::string id = "0123456789abcdef0123456789abcdef";
  std::ofstream(temp.Path() / "device_id") << id << "\n";
  Log log;
  EXPECT_EQ(Device(log, temp.Path(), "1").Identifier(), id);
}

TEST(DeviceTest, UnwritableFolderStillGivesAnIdentifier) {
  tests::TempFolder temp;
  Log log;
  LogCapture capture(log);
  // The folder does not exist, so the identifier cannot be stored; that costs one Error entry, not
  // the start.
  Device device(log, temp.Path() / "missing", "1");
  EXPECT_TRUE(Device::IsIdentifier(device.Identifier()));
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
}

TEST(DeviceTest, ReportsModelVersionAndPlatform) {
  tests::TempFolder temp;
  Log log;
  Device device(log, temp.Path(), "1.2.3");
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  EXPECT_EQ(device.Model(), std::string(names.machine) + " " + names.sysname);
  EXPECT_EQ(device.AppVersion(), "1.2.3");
  EXPECT_EQ(device.PlatformName(), "linux");
}

}  // namespace
}  // namespace engine
