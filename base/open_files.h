#pragma once
// The files that are open while the run goes on. After a fatal error the
// report's closing step closes every one of them after the failure: a file
// that was to replace another is removed, so the other stays as it was; one
// written in place writes out what it buffered and keeps it.

namespace varlok {

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Ends the file after a fatal error; may itself end the run with an error.
  virtual void CloseAfterFailure() = 0;
};

void RegisterOpenFile(OpenFile& file);
void UnregisterOpenFile(OpenFile& file);

// Closes the open files after a failure, one after another. A file that fails
// to close is no longer open when the failure ends the run, so a second call
// goes on with the rest.
void CloseOpenFilesAfterFailure();

}  // namespace varlok
