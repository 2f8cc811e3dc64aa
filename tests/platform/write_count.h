#pragma once
// How many write() calls platform's code has made to standard output.  platform_tests is
// linked with --wrap=write: those calls pass through a counter on their way to the real
// write.
namespace platform {

int StdoutWrites();

}  // namespace platform
