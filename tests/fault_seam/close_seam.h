#pragma once
// A close that fails, for the tests that link this library (and no other
// test): the system's close is replaced in the test program by one that
// calls it, and, when armed, reports an error for the descriptor of a given
// file after closing it, as a file system that learns of a failed write only
// at close (NFS: EIO, EDQUOT) does.
//
//   FailCloseOfFileNamed(".varlok-", EIO);   // the next close of the new file fails

namespace varlok::test {

// The next close of a descriptor whose file's path holds part closes it and
// fails with error; part is kept, not copied. Closes of other files go on.
void FailCloseOfFileNamed(const char* part, int error);
// Whether an armed close has failed since it was armed.
bool CloseHasFailed();

}  // namespace varlok::test
