#pragma once
// The files that are open while the run goes on. After a fatal error the
// report's closing step closes every one of them, so each holds everything
// written to it before the error; none is removed.

namespace varlok {

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Writes out what is buffered and closes; may itself end the run with an error.
  virtual void Close() = 0;
};

void RegisterOpenFile(OpenFile& file);
void UnregisterOpenFile(OpenFile& file);

// Closes the open files one after another. A file that fails to close is no
// longer open when the failure ends the run, so a second call goes on with the rest.
void CloseOpenFiles();

}  // namespace varlok
