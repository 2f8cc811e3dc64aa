#pragma once
// close() failing as on a network file system or over a quota, where a full disk is
// reported only when the file is closed.  ide_editor_tests is linked with --wrap=close:
// every close() passes through close_failure.cpp on its way to the real one.
namespace ide::editor::testing {

// While on, closing a regular file opened for writing closes it and then fails with EIO.
void FailClosingWrittenFiles(bool on);

}  // namespace ide::editor::testing
