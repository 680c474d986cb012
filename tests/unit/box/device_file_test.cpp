// Paths that name no regular file (a FIFO, a device) are refused where files
// are opened for reading: such a file could block or never end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/box_archive.h"
#include "box_test_support.h"
#include "checksum/crc32.h"
#include "platform/file_read.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxtest {
namespace {

class SpecialFileTest : public PackageTest {};

// Each is refused by the open itself, so neither a checksum nor a package
// ever waits for it or reads without end.
void ExpectRefused(const std::string& path) {
    SCOPED_TRACE(path);
    const platform::FileHandle file = platform::OpenExistingForRead(
        path.c_str(), platform::ShareMode::OthersReadWrite, platform::AccessHint::Sequential);
    platform::CloseFile(file);
    ASSERT_EQ(file, platform::kInvalidFile);
    EXPECT_EQ(FileCrc32(path.c_str()), 0u);
    CBoxArchive archive;
    EXPECT_FALSE(archive.Load(path.c_str()));
    EXPECT_EQ(archive.firstVolume, nullptr);
}

#ifndef _WIN32
TEST_F(SpecialFileTest, AFifoAndAnEndlessDeviceAreRefused) {
    ASSERT_NO_FATAL_FAILURE(ExpectRefused("/dev/zero"));
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With a writer at the other end, an open for reading does not wait.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ExpectRefused(fifo);
    ::close(writer);
    ASSERT_FALSE(HasFatalFailure());
    ExpectRefused(fifo);  // without one, a plain open would wait for one forever
    // A regular file still opens.
    EXPECT_EQ(FileCrc32(WriteFile("digits.txt", "123456789").c_str()), 0xCBF43926u);
}
#else
TEST_F(SpecialFileTest, DevicesAreRefused) {
    for (const char* device : {"NUL", "CON"}) ExpectRefused(device);
    EXPECT_EQ(FileCrc32(WriteFile("digits.txt", "123456789").c_str()), 0xCBF43926u);
}
#endif

}  // namespace
}  // namespace boxtest
