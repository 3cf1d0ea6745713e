#pragma once
// A line channel that keeps what is written to it and lends room of a fixed
// size, as the output file lends its buffer; size 0 lends none.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_channel.h"

namespace varlok::test {

class RoomChannel final : public LineChannel {
 public:
  explicit RoomChannel(std::size_t size);
  void Put(std::string_view text) override;
  void EndLine() override { Put("\r\n"); }
  // Everything written, the room committed included.
  std::string Text();

 protected:
  char* MakeRoom(std::size_t size) override;

 private:
  void TakeCommitted();

  std::vector<char> room_;
  std::string text_;
};

// What write puts into channels that lend no room, too little room for most
// lines, room for a few lines and plenty: the text of the first, with a
// failure for each of the others that differs from it.
std::string WrittenThroughEachRoom(const std::function<void(LineChannel&)>& write);

}  // namespace varlok::test
