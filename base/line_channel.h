#pragma once
// Where whole lines of text go: the output file or the console. Each channel
// ends a line its own way (the file with CR LF; the console with its line end).
//
// A channel that keeps its text in a buffer and ends its lines with CR LF may
// also lend the free end of that buffer, so that a writer lays out whole lines,
// their CR LF included, in place; every other channel takes its lines through
// Put and EndLine alone:
//
//   if (char* room = channel.Room(kLongestLine)) {
//     char* end = ...lay out the line and its CR LF from room...;
//     channel.Commit(end);
//   } else {
//     channel.Put(line);
//     channel.EndLine();
//   }

#include <cstddef>
#include <string_view>

namespace varlok {

class LineChannel {
 public:
  virtual ~LineChannel() = default;
  virtual void Put(std::string_view text) = 0;
  virtual void EndLine() = 0;

  // At least size free bytes to lay out lines in, or null when the channel
  // lends no room. What is laid out counts once Commit takes it.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(roomEnd_ - roomNext_) >= size) return roomNext_;
    return MakeRoom(size);
  }
  // Takes the text laid out from the last Room up to end.
  void Commit(char* end) { roomNext_ = end; }

 protected:
  // Called when the room lent is too small: frees at least size bytes and gives
  // their start, or null for a channel that lends no room.
  virtual char* MakeRoom(std::size_t /*size*/) { return nullptr; }

  // The free part of the channel's buffer.
  void SetRoom(char* next, char* end) {
    roomNext_ = next;
    roomEnd_ = end;
  }
  char* roomNext() const { return roomNext_; }
  char* roomEnd() const { return roomEnd_; }

 private:
  char* roomNext_ = nullptr;
  char* roomEnd_ = nullptr;
};

}  // namespace varlok
